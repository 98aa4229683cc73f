/*
 * Checks how a value is looked up in an INI file by file name, section and key, with a default for
 * what is missing. Each test writes small INI files into temporary program and data folders and
 * reads them back through one LeeValor call per value. Names are matched without regard to case,
 * and the data folder is searched before the program folder.
 */
#include "platform/suite/archivo_ini.h"

#include "core/windows1252.h"
#include "platform/sys/folders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class ArchivoIniTest : public ::testing::Test {
protected:
    // Writes the text as Windows-1252, so the ñ of "Año2024" is a single byte that the reader has
    // to decode. A failed ASSERT here leaves only this helper; the calling test goes on.
    void write(const QTemporaryDir& folder, const QString& name, const QString& text)
    {
        QFile file(QDir(folder.path()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(core::toWindows1252(text));
    }

    QTemporaryDir program_;
    QTemporaryDir data_;
    sys::ScopedFolders folders_{{.program = program_.path(), .data = data_.path()}};
    const KorvaVinto2::ArchivoIni ini_{};
};

TEST_F(ArchivoIniTest, StationSectionIsFoundWithoutRegardToCase)
{
    write(program_, QStringLiteral("Osmirel.INI"),
          QStringLiteral("[Otra]\r\nServidor=NO\r\n[CAJA01|OPERADORBaseDeDatos]\r\nServidor=SRV01/10.1.1.5:1433\r\n"
                         "DbName=Año2024\r\nUsuario=\r\n"));
    // The wanted section comes second in the file, so a lookup that ignored sections would return
    // NO from [Otra].
    const QString section = QStringLiteral("caja01|operadorbasededatos");
    EXPECT_EQ(ini_.LeeValor(QStringLiteral("osmirel.ini"), section, QStringLiteral("SERVIDOR"), QStringLiteral("x")),
              QStringLiteral("SRV01/10.1.1.5:1433"));
    EXPECT_EQ(ini_.LeeValor(QStringLiteral("Osmirel.INI"), section, QStringLiteral("dbname"), {}),
              QStringLiteral("Año2024"));
    EXPECT_EQ(ini_.LeeValor(QStringLiteral("Osmirel.INI"), section, QStringLiteral("Usuario"), QStringLiteral("x")),
              QString())
        << "a key that is present but empty is not missing";
}

TEST_F(ArchivoIniTest, MissingFileSectionOrKeyGivesTheDefault)
{
    write(program_, QStringLiteral("osmirel.ini"), QStringLiteral("[CAJA01_DEMOStyles]\r\nOtra=3\r\n"));
    const QString def = QStringLiteral("1");
    // Three separate misses: a key absent from an existing section, a section that exists only as
    // a key name, and a file that does not exist.
    EXPECT_EQ(ini_.LeeValor(QStringLiteral("osmirel.ini"), QStringLiteral("CAJA01_DEMOStyles"),
                            QStringLiteral("Styles"), def),
              def);
    EXPECT_EQ(ini_.LeeValor(QStringLiteral("osmirel.ini"), QStringLiteral("OTRA"), QStringLiteral("Otra"), def), def);
    EXPECT_EQ(
        ini_.LeeValor(QStringLiteral("absent.ini"), QStringLiteral("CAJA01_DEMOStyles"), QStringLiteral("Otra"), def),
        def);
}

TEST_F(ArchivoIniTest, CopyWrittenToTheDataFolderIsReadFirst)
{
    write(program_, QStringLiteral("Osmirel.INI"), QStringLiteral("[S]\r\nK=shipped\r\n"));
    EXPECT_EQ(ini_.LeeValor(QStringLiteral("Osmirel.INI"), QStringLiteral("S"), QStringLiteral("K"), {}),
              QStringLiteral("shipped"));
    // Written after the first read, so the same object must notice the new file and not keep the
    // earlier value.
    write(data_, QStringLiteral("OSMIREL.ini"), QStringLiteral("[S]\r\nK=written\r\n"));
    EXPECT_EQ(ini_.LeeValor(QStringLiteral("Osmirel.INI"), QStringLiteral("S"), QStringLiteral("K"), {}),
              QStringLiteral("written"));
}

TEST_F(ArchivoIniTest, FileWithAFolderIsReadFromThere)
{
    QTemporaryDir elsewhere;
    write(elsewhere, QStringLiteral("otro.ini"), QStringLiteral("[S]\r\nK=v\r\n"));
    // A Windows-style path with the file name in another case than on disk; the folder is neither
    // the program's nor the data folder.
    const QString path = elsewhere.path().replace(u'/', u'\\') + QStringLiteral("\\OTRO.INI");
    EXPECT_EQ(ini_.LeeValor(path, QStringLiteral("s"), QStringLiteral("k"), {}), QStringLiteral("v"));
}

} // namespace
