#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace core {

// A Windows-style INI file ("[section]" lines, "key=value" lines, ";" comments) kept as its lines so
// that writing a value leaves every other line as it was. Sections and keys match without regard to case;
// when a section or key appears twice, the first one counts. Files are Windows-1252 text.
class IniFile {
public:
    IniFile() = default;
    explicit IniFile(const QString& text);

    // A missing or unreadable file gives an empty one.
    static IniFile load(const QString& path);
    // Writes the whole file, replacing it only once the new content is complete and on disk; a
    // read-only file is not replaced. Any failure throws VbError 75 and leaves the old file as it was.
    void save(const QString& path) const;

    // The trimmed value (one pair of enclosing quotes removed); nullopt when the key is missing.
    std::optional<QString> find(QStringView section, QStringView key) const;
    // The value, or `defaultValue` when the key is missing or its value is empty.
    QString value(QStringView section, QStringView key, const QString& defaultValue = {}) const;
    // Replaces the key's value in the first matching section, or adds the key at the end of that section,
    // or adds the section at the end of the file. A value with a line break, a key with "=", "[" or a
    // line break, and a section with "]" or a line break would add lines of their own: they throw
    // VbError 5 and change nothing.
    void setValue(const QString& section, const QString& key, const QString& value);

    QString text() const;

private:
    struct Range {
        qsizetype header = -1; // the section's "[...]" line
        qsizetype end = 0;     // one past its last line
    };
    std::optional<Range> findSection(QStringView section) const;
    std::optional<qsizetype> findKey(const Range& range, QStringView key) const;

    QStringList lines_;
    QString lineEnd_ = QStringLiteral("\r\n");
};

// One-call forms for reading and writing a single value of a file.
QString readIniValue(const QString& path, QStringView section, QStringView key, const QString& defaultValue = {});
// Throws as setValue and save do; the file is untouched then.
void writeIniValue(const QString& path, const QString& section, const QString& key, const QString& value);

} // namespace core
