/*
 * Gives the program one shared settings object and, from it, the password cipher.
 * installSettings() follows a replaceable pointer, which ScopedInstallSettings redirects to
 * another object that must outlive the scope.
 */
#include "platform/suite/install_settings.h"

#include "core/vb_error.h"
#include "platform/sys/folders.h"

#include <QDir>

namespace suite {

namespace {

// Returns the pointer itself by reference, so that a scope can redirect it; the first call also
// reads the program's own file.
const InstallSettings*& current()
{
    static const InstallSettings program(QDir(sys::programFolder()).filePath(InstallSettings::fileName()));
    static const InstallSettings* slot = &program;
    return slot;
}

} // namespace

InstallSettings::InstallSettings(const QString& path) : path_(path), ini_(core::IniFile::load(path)) {}

QString InstallSettings::value(QStringView section, QStringView key, const QString& defaultValue) const
{
    return ini_.value(section, key, defaultValue);
}

const Cipher& InstallSettings::cipher() const
{
    if (!cipher_) {
        // A stray character makes the decoding fail instead of being skipped. A missing key
        // decodes to no bytes and is caught by the size check.
        const auto key = QByteArray::fromBase64Encoding(value(u"Cifrado", u"Clave").toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
        if (!key || key.decoded.size() != Cipher::KeySize)
            throw core::VbError(CipherErrorNumber,
                                QStringLiteral("%1 has no valid cipher key ([Cifrado] Clave)").arg(path_));
        cipher_.emplace(key.decoded);
    }
    return *cipher_;
}

const InstallSettings& installSettings()
{
    return *current();
}

ScopedInstallSettings::ScopedInstallSettings(const InstallSettings& replacement)
    : core::ScopedInstance<const InstallSettings>(current(), replacement)
{}

} // namespace suite
