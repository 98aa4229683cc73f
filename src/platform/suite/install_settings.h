#pragma once

#include "core/ini_file.h"
#include "core/scoped_instance.h"
#include "platform/suite/cipher.h"

#include <QString>

#include <optional>

namespace suite {

// The installation's settings file (INI form, beside the program, readable only by its owner): the
// logins, passwords and keys the program needs, so that none of them is a constant in the code.
class InstallSettings {
public:
    static QString fileName() { return QStringLiteral("brenvat.conf"); }

    // Reads the file; a missing file gives no values.
    explicit InstallSettings(const QString& path);

    // The value, or `defaultValue` when the key is missing or empty.
    QString value(QStringView section, QStringView key, const QString& defaultValue = {}) const;

    // The password cipher with the key in [Cifrado] Clave (32 bytes, base64). Throws VbError when
    // the file has no such key.
    const Cipher& cipher() const;

private:
    QString path_;
    core::IniFile ini_;
    mutable std::optional<Cipher> cipher_;
};

// The program's settings: brenvat.conf in the program folder, read on first use.
const InstallSettings& installSettings();

// Puts other settings in place of the program's for its lifetime (tests).
class ScopedInstallSettings : public core::ScopedInstance<const InstallSettings> {
public:
    explicit ScopedInstallSettings(const InstallSettings& replacement);
};

} // namespace suite
