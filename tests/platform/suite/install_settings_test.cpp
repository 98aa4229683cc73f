/*
 * Checks that settings read from a configuration file supply both plain values and the key for
 * enciphering text. Tests write small files into a temporary folder, build settings from them, and
 * either query those directly or install them with a scoped object. Utilidades takes no settings
 * argument: its cipher works with whichever settings are in scope at the time of the call.
 */
#include "platform/suite/install_settings.h"
#include "platform/suite/utilidades.h"

#include "core/vb_error.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class InstallSettingsTest : public ::testing::Test {
protected:
    // Returns the path so that the call can sit inside a settings constructor. Reusing the default
    // name overwrites the earlier file, so two files needed side by side must have different
    // names.
    QString write(const QByteArray& content, const QString& name = QStringLiteral("brenvat.conf"))
    {
        const QString path = dir_.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        return path;
    }

    QTemporaryDir dir_;
};

TEST_F(InstallSettingsTest, ShippedFileCarriesTheBuiltInLoginsAndAKey)
{
    const suite::InstallSettings shipped(QStringLiteral(BRENVAT_SOURCE_DIR "/resources/brenvat.conf"));
    EXPECT_EQ(shipped.value(u"FTP", u"Usuario"), QStringLiteral("ftpkorva"));
    EXPECT_EQ(shipped.value(u"ConexionIni", u"Clave"), QStringLiteral("quembar"));
    const QString sealed = shipped.cipher().encrypt(QStringLiteral("quembar"));
    // Only the round trip is compared, not the sealed text, so the test does not depend on the
    // shipped key's value.
    EXPECT_EQ(shipped.cipher().decrypt(sealed), QStringLiteral("quembar"));
}

TEST_F(InstallSettingsTest, ValuesAreFoundWithoutRegardToCase)
{
    const suite::InstallSettings settings(write("[ftp]\r\nusuario=ana\r\n"));
    EXPECT_EQ(settings.value(u"FTP", u"Usuario"), QStringLiteral("ana"));
    EXPECT_EQ(settings.value(u"FTP", u"Clave", QStringLiteral("none")), QStringLiteral("none"));
}

TEST_F(InstallSettingsTest, CipherNeedsAValidKey)
{
    for (const QByteArray& content :
         {QByteArray(), QByteArray("[Cifrado]\nClave=\n"), QByteArray("[Cifrado]\nClave=c2hvcnQ=\n"),
          QByteArray("[Cifrado]\nClave=%%%%\n")}) {
        // Construction has to succeed even with an unusable key, or with no file at all as below;
        // the error comes only when the cipher is requested.
        const suite::InstallSettings settings(write(content));
        EXPECT_THROW(settings.cipher(), core::VbError) << content.toStdString();
    }
    const suite::InstallSettings missing(dir_.filePath(QStringLiteral("absent.conf")));
    EXPECT_THROW(missing.cipher(), core::VbError);
}

TEST_F(InstallSettingsTest, UtilidadesCipherUsesTheInstallationKey)
{
    // Each key is 32 equal bytes written as Base64, and the two differ only in the byte repeated.
    const suite::InstallSettings first(write("[Cifrado]\nClave=" + QByteArray(32, 'a').toBase64() + "\n"));
    const suite::InstallSettings second(
        write("[Cifrado]\nClave=" + QByteArray(32, 'b').toBase64() + "\n", QStringLiteral("other.conf")));
    const KorvaVinto2::Utilidades util;
    QString sealed;
    {
        suite::ScopedInstallSettings scoped(first);
        sealed = util.Encripta(QStringLiteral("señor administrador"));
        EXPECT_EQ(util.Desencripta(sealed), QStringLiteral("señor administrador"));
    }
    suite::ScopedInstallSettings scoped(second);
    // Text sealed under another key must raise an error, not come back as garbled characters.
    EXPECT_THROW(util.Desencripta(sealed), core::VbError);
}

TEST_F(InstallSettingsTest, WithoutAKeyNothingIsEnciphered)
{
    const suite::InstallSettings empty(write("[Otra]\nX=1\n"));
    suite::ScopedInstallSettings scoped(empty);
    const KorvaVinto2::Utilidades util;
    EXPECT_THROW(util.Encripta(QStringLiteral("quembar")), core::VbError);
}

} // namespace
