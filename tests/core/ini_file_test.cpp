/*
 * Checks reading and writing of INI settings, both on text in memory and on files in a temporary
 * folder. Lookups run against one shared sample, while the writing tests compare the whole
 * resulting text or the raw bytes, so a change to an unrelated line also fails. The last tests
 * cover writes that must not happen: names or values that would break the line structure, and
 * saves that the system refuses. In both cases an error is raised and the file must still hold its
 * old bytes.
 */
#include "core/ini_file.h"

#include "core/vb_error.h"
#include "core/windows1252.h"
#include "support/file_bytes.h"
#include "support/raised_error.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <functional>

#include <sys/resource.h>

#include <gtest/gtest.h>

using core::IniFile;

namespace {

// The first section appears again at the end in lower case, with a DbName that is filled in only
// there. That shows whether a lookup stops at the first match or goes on to the second.
const char16_t* const Sample = u"; settings\r\n"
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
    // The third argument comes back when the section or key is missing, and also when the key is
    // there with nothing after the equals sign.
    EXPECT_EQ(ini.value(QString::fromUtf16(c.section), QString::fromUtf16(c.key), QStringLiteral("default")),
              QString::fromUtf16(c.expected));
}

// Section and key match in any case and blanks around the section name are ignored. Blanks around
// a value are dropped, but those inside its quotes stay: the quoted sample keeps two on each side.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniRead,
    ::testing::Values(ReadCase{"exactCase", u"CAJA01|OPERADORBaseDeDatos", u"Servidor", u"SRV01\\SQL2019"},
                      ReadCase{"sectionAnyCase", u"caja01|OPERADORbasededatos", u"SERVIDOR", u"SRV01\\SQL2019"},
                      ReadCase{"emptyGivesDefault", u"CAJA01|OPERADORBaseDeDatos", u"DbName",
                               u"default"}, // first section counts
                      ReadCase{"missingKey", u"Otra", u"DbName", u"default"},
                      ReadCase{"missingSection", u"Nada", u"Servidor", u"default"},
                      ReadCase{"quotesRemoved", u"CAJA01|OPERADORBaseDeDatos", u"Usuario", u"  quoted  "},
                      ReadCase{"otherSection", u" Otra ", u"servidor", u"otro"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IniFile, CommentsAreNotKeys)
{
    // The commented line comes first and holds another value, so a reader that took it for a key
    // would answer 1.
    const IniFile ini(QStringLiteral("[S]\n;Clave=1\nClave=2\n"));
    EXPECT_EQ(ini.value(u"S", u"Clave"), QStringLiteral("2"));
}

// Shows three places a write can land. An existing key is replaced on its own line, a new key goes
// after the last key of its section and before the blank line, and a new section is added at the
// end. The first write names the section in another case, yet the header keeps its spelling.
TEST(IniFile, WritingKeepsEveryOtherLine)
{
    IniFile ini(QString::fromUtf16(Sample));
    ini.setValue(QStringLiteral("otra"), QStringLiteral("Servidor"), QStringLiteral("nuevo"));
    ini.setValue(QStringLiteral("CAJA01|OPERADORBaseDeDatos"), QStringLiteral("Nueva"), QStringLiteral("1"));
    ini.setValue(QStringLiteral("Agregada"), QStringLiteral("Clave"), QStringLiteral("x"));
    EXPECT_EQ(ini.text(),
              QStringLiteral("; settings\r\n"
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
    // Written with bare line feeds and accented letters, so the final byte comparison catches both
    // a change to CRLF and a switch to another encoding.
    writeBytes(path, core::toWindows1252(u"[Estilo]\nFuente=Año €\n"));
    EXPECT_EQ(core::readIniValue(path, u"ESTILO", u"fuente"), QStringLiteral("Año €"));
    core::writeIniValue(path, QStringLiteral("Estilo"), QStringLiteral("Tamaño"), QStringLiteral("ñ"));
    EXPECT_EQ(readBytes(path), core::toWindows1252(u"[Estilo]\nFuente=Año €\nTamaño=ñ\n"));
}

TEST(IniFile, MissingFileReadsDefaultAndIsCreatedOnWrite)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("nuevo.ini"));
    // Reading must come first: it shows that a missing file gives the default, before the write
    // creates it.
    EXPECT_EQ(core::readIniValue(path, u"S", u"K", QStringLiteral("1")), QStringLiteral("1"));
    core::writeIniValue(path, QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("2"));
    EXPECT_EQ(core::readIniValue(path, u"s", u"k"), QStringLiteral("2"));
}

// A section, key or value that would start a line of its own is refused, and the file stays as it was.
TEST(IniFile, WritesCannotAddSectionsOrKeys)
{
    struct Row {
        const char* name;
        const char16_t* section;
        const char16_t* key;
        const char16_t* value;
    };
    // Each row puts a line break, an equals sign or a bracket where it would change how the file
    // is read back. A lone carriage return counts as a line break too.
    const Row rows[] = {
        {"value_crlf", u"Conexion", u"Servidor", u"x\r\n[Seguridad]\r\nPermitirAccesoSinClave=SI"},
        {"value_lf", u"Conexion", u"Servidor", u"x\nPermitirAccesoSinClave=SI"},
        {"value_cr", u"Conexion", u"Servidor", u"x\rY=1"},
        {"key_equals", u"Conexion", u"PermitirAccesoSinClave=SI;x", u"1"},
        {"key_bracket", u"Conexion", u"[Seguridad]", u"1"},
        {"key_line_break", u"Conexion", u"a\nb", u"1"},
        {"section_bracket", u"Conexion] x=1 [y", u"Servidor", u"1"},
        {"section_line_break", u"Conexion\r\n[Seguridad", u"Servidor", u"1"},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Osmirel.INI"));
    const QByteArray before = "[Conexion]\r\nServidor=SRV\r\n";
    for (const Row& r : rows) {
        // Restored for each row, so one row's outcome cannot affect the next.
        writeBytes(path, before);
        EXPECT_EQ(raisedErrorNumber([&] {
                      core::writeIniValue(path, QString::fromUtf16(r.section), QString::fromUtf16(r.key),
                                          QString::fromUtf16(r.value));
                  }),
                  5)
            << r.name;
        // The error alone is not enough; the bytes show that nothing was written before it was
        // raised.
        EXPECT_EQ(readBytes(path), before) << r.name;
        EXPECT_FALSE(core::IniFile::load(path).find(u"Seguridad", u"PermitirAccesoSinClave")) << r.name;
    }
    // Injection texts that keep to one line are only a value.
    for (const char16_t* value : {u"x' OR '1'='1", u"[x] \"y\"", u"a=b;c=d", u"'); DELETE FROM TA_CONFIG_FORM; --"}) {
        core::writeIniValue(path, QStringLiteral("Conexion"), QStringLiteral("Servidor"), QString::fromUtf16(value));
        const IniFile ini = IniFile::load(path);
        EXPECT_EQ(ini.value(u"Conexion", u"Servidor"), QString::fromUtf16(value));
        // One line end belongs to the section and one to the key. Two therefore means the value
        // was replaced in place and added no line.
        EXPECT_EQ(ini.text().count(QStringLiteral("\r\n")), 2);
    }
}

// Lowers the process's file-size limit for one test; writes beyond it fail with EFBIG.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &old_);
        // By default SIGXFSZ ends the process. It is ignored before the limit drops, so an
        // oversized write returns an error instead.
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        // Only the soft limit changes; with the hard limit left alone, the destructor may raise it
        // again without privileges.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        // The limit goes back before the handler, so the signal's old action is not active while
        // the low limit still applies.
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

TEST(IniFile, AFailedSaveKeepsTheOldFileAndSaysSo)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Osmirel.INI"));
    const QByteArray before = "[Conexion]\r\nServidor=SRV\r\n";
    writeBytes(path, before);
    {
        // The old file has 26 bytes and fits in 64, while the new value alone needs 4096. The
        // limit ends with this block, before the checks below.
        const FileSizeLimit limit(64);
        EXPECT_EQ(raisedErrorNumber([&] {
                      core::writeIniValue(path, QStringLiteral("Conexion"), QStringLiteral("Largo"),
                                          QString(4096, u'x'));
                  }),
                  75);
    }
    EXPECT_EQ(readBytes(path), before);
    // Hidden files are listed too, so a temporary file left by the failed save would show up.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Osmirel.INI")});

    // The folder stays writable, so a save that swapped in a new file without looking at the old
    // one's permissions would succeed here.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    EXPECT_EQ(raisedErrorNumber([&] {
                  core::writeIniValue(path, QStringLiteral("Conexion"), QStringLiteral("Servidor"),
                                      QStringLiteral("otro"));
              }),
              75);
    EXPECT_EQ(readBytes(path), before);
}

} // namespace
