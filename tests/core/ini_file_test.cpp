#include "core/ini_file.h"

#include "core/windows1252.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using core::IniFile;

namespace {

const char16_t* const Sample =
    u"; settings\r\n"
    u"[CAJA01|OPERADORBaseDeDatos]\r\n"
    u"Servidor = SRV01\\SQL2019 \r\n"
    u"DbName=\r\n"
    u"Usuario=\"  quoted  \"\r\n"
    u"\r\n"
    u"[Otra]\r\n"
    u"Servidor=otro\r\n"
    u"[caja01|operadorbasededatos]\r\n"
    u"Servidor=second section\r\n"
    u"DbName=from second\r\n";

struct ReadCase {
    const char* name;
    const char16_t* section;
    const char16_t* key;
    const char16_t* expected;
    friend void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }
};

class IniRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(IniRead, FindsValues)
{
    const IniFile ini(QString::fromUtf16(Sample));
    const ReadCase& c = GetParam();
    EXPECT_EQ(ini.value(QString::fromUtf16(c.section), QString::fromUtf16(c.key), QStringLiteral("default")),
              QString::fromUtf16(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, IniRead, ::testing::Values(
    ReadCase{"exactCase", u"CAJA01|OPERADORBaseDeDatos", u"Servidor", u"SRV01\\SQL2019"},
    ReadCase{"sectionAnyCase", u"caja01|OPERADORbasededatos", u"SERVIDOR", u"SRV01\\SQL2019"},
    ReadCase{"emptyGivesDefault", u"CAJA01|OPERADORBaseDeDatos", u"DbName", u"default"}, // first section counts
    ReadCase{"missingKey", u"Otra", u"DbName", u"default"},
    ReadCase{"missingSection", u"Nada", u"Servidor", u"default"},
    ReadCase{"quotesRemoved", u"CAJA01|OPERADORBaseDeDatos", u"Usuario", u"  quoted  "},
    ReadCase{"otherSection", u" Otra ", u"servidor", u"otro"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IniFile, CommentsAreNotKeys)
{
    const IniFile ini(QStringLiteral("[S]\n;Clave=1\nClave=2\n"));
    EXPECT_EQ(ini.value(u"S", u"Clave"), QStringLiteral("2"));
}

TEST(IniFile, WritingKeepsEveryOtherLine)
{
    IniFile ini(QString::fromUtf16(Sample));
    ini.setValue(QStringLiteral("otra"), QStringLiteral("Servidor"), QStringLiteral("nuevo"));
    ini.setValue(QStringLiteral("CAJA01|OPERADORBaseDeDatos"), QStringLiteral("Nueva"), QStringLiteral("1"));
    ini.setValue(QStringLiteral("Agregada"), QStringLiteral("Clave"), QStringLiteral("x"));
    EXPECT_EQ(ini.text(), QStringLiteral(
        "; settings\r\n"
        "[CAJA01|OPERADORBaseDeDatos]\r\n"
        "Servidor = SRV01\\SQL2019 \r\n"
        "DbName=\r\n"
        "Usuario=\"  quoted  \"\r\n"
        "Nueva=1\r\n"
        "\r\n"
        "[Otra]\r\n"
        "Servidor=nuevo\r\n"
        "[caja01|operadorbasededatos]\r\n"
        "Servidor=second section\r\n"
        "DbName=from second\r\n"
        "[Agregada]\r\n"
        "Clave=x\r\n"));
}

TEST(IniFile, FilesAreWindows1252AndKeepTheirLineEnds)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Osmirel.INI"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(core::toWindows1252(u"[Estilo]\nFuente=Año €\n"));
    }
    EXPECT_EQ(core::readIniValue(path, u"ESTILO", u"fuente"), QStringLiteral("Año €"));
    ASSERT_TRUE(core::writeIniValue(path, QStringLiteral("Estilo"), QStringLiteral("Tamaño"), QStringLiteral("ñ")));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), core::toWindows1252(u"[Estilo]\nFuente=Año €\nTamaño=ñ\n"));
}

TEST(IniFile, MissingFileReadsDefaultAndIsCreatedOnWrite)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("nuevo.ini"));
    EXPECT_EQ(core::readIniValue(path, u"S", u"K", QStringLiteral("1")), QStringLiteral("1"));
    ASSERT_TRUE(core::writeIniValue(path, QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("2")));
    EXPECT_EQ(core::readIniValue(path, u"s", u"k"), QStringLiteral("2"));
}

} // namespace
