#pragma once

#include <QString>

namespace sending {

// A per-user settings store for one application: the file "<application>.ini" in the data folder,
// sections and keys as given. Reads fall back to the default when the file, section or key is missing.
class UserSettings {
public:
    explicit UserSettings(QString application);

    QString GetSetting(const QString& section, const QString& key, const QString& defaultValue = {}) const;
    // Throws VbError 75 when the file cannot be written (the old file stays as it was).
    void SaveSetting(const QString& section, const QString& key, const QString& value) const;

    QString filePath() const;

private:
    QString application_;
};

} // namespace sending
