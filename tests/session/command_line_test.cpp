/*
 * Checks the start-up command line in three steps: fetching the text, reading its @name=value;
 * items into login values and a session, and adjusting those values for an Oracle server. The
 * reader takes the session held before and answers a new one, so the rows state both; depending on
 * the item and how it is written, the result is the earlier value, an empty text or a default. The
 * Oracle step changes server and connection string in place.
 */
#include "session/command_line.h"

#include "support/qt_printers.h"

#include <QCoreApplication>

#include <ostream>

#include <gtest/gtest.h>

TEST(CommandLine, TheArgumentsWithoutTheProgramJoinedByBlanks)
{
    EXPECT_EQ(session::commandLine(), QCoreApplication::arguments().mid(1).join(u' '));
    {
        session::ScopedCommandLine outer(QStringLiteral("/U:ADMIN /P:x"));
        {
            // Braces keep this a variable: with round brackets the line would declare a function.
            // The empty text counts as an override of its own, and each end of scope brings back
            // the previous line.
            session::ScopedCommandLine inner{QString()};
            EXPECT_EQ(session::commandLine(), QString());
        }
        EXPECT_EQ(session::commandLine(), QStringLiteral("/U:ADMIN /P:x"));
    }
    EXPECT_EQ(session::commandLine(), QCoreApplication::arguments().mid(1).join(u' '));
}

namespace {

struct ReaderCase {
    const char* name;
    const char16_t* line;
    // Session held before the read; items the line leaves out or leaves unterminated may keep its
    // values.
    session::CommandLineSession before;
    // When true, a password equal to the database name, ignoring case, asks for the stored one.
    bool storedPasswordAllowed;
    session::CommandLineValues expected;
};

// Google Test finds this through the namespace of ReaderCase; without it a failing row would be
// printed as raw bytes.
void PrintTo(const ReaderCase& c, std::ostream* os)
{
    *os << c.name;
}

session::CommandLineValues values(const char16_t* server, const char16_t* database, const char16_t* user,
                                  const char16_t* password, session::CommandLineSession session, bool stored = false)
{
    return {QString::fromUtf16(server),   QString::fromUtf16(database), QString::fromUtf16(user),
            QString::fromUtf16(password), std::move(session),           stored};
}

// parametroAdicional, menu, usuarioLogeado, password, caja
session::CommandLineSession sessionOf(const char16_t* parametro, const char16_t* menu, const char16_t* logged,
                                      const char16_t* password, const char16_t* caja)
{
    return {QString::fromUtf16(parametro), QString::fromUtf16(menu), QString::fromUtf16(logged),
            QString::fromUtf16(password), QString::fromUtf16(caja)};
}

// The fields all differ and none is empty or the default cash desk 1, so an expected row shows
// whether a value was kept, cleared or replaced.
const session::CommandLineSession Before = sessionOf(u"OLD", u"OLDMENU", u"PEDRO", u"previa", u"4");
// The state at the first start, with nothing to fall back on.
const session::CommandLineSession Fresh = sessionOf(u"", u"", u"", u"", u"");

class CommandLineReader : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(CommandLineReader, ReadsTheItems)
{
    const ReaderCase& c = GetParam();
    const session::CommandLineValues read =
        session::readCommandLine(QString::fromUtf16(c.line), c.before, c.storedPasswordAllowed);
    const session::CommandLineValues& e = c.expected;
    // Compared field by field so that a failure names the item that differs.
    EXPECT_EQ(read.server, e.server);
    EXPECT_EQ(read.database, e.database);
    EXPECT_EQ(read.user, e.user);
    EXPECT_EQ(read.password, e.password);
    EXPECT_EQ(read.session.parametroAdicional, e.session.parametroAdicional);
    EXPECT_EQ(read.session.menu, e.session.menu);
    EXPECT_EQ(read.session.usuarioLogeado, e.session.usuarioLogeado);
    EXPECT_EQ(read.session.password, e.session.password);
    EXPECT_EQ(read.session.caja, e.session.caja);
    EXPECT_EQ(read.storedPassword, e.storedPassword);
}

// Missing and unterminated items behave differently. From Before, a missing @Caja gives 1, an
// empty one stays empty and an unterminated one keeps 4; a missing password keeps previa. Without
// an end, @ParametroAdicional takes 19 characters from the equals sign, and removing that sign
// leaves the 18 of CFG_ABCDEFGHIJKLMN. @usuario is also found inside @UsuarioLogeado, so the user
// becomes the rest of that item without its equals sign. A request for the stored password puts *
// * in the session and sets storedPassword, whereas a typed * * leaves the flag false.
INSTANTIATE_TEST_SUITE_P(
    Items, CommandLineReader,
    ::testing::Values(
        ReaderCase{
            "as_the_suite_writes_it",
            u" ; @server=SRV01/10.1.1.5:1433; @dbname=demo; @usuario=ANA; @Password=ana; "
            u"@ParametroAdicional=CFG_CAJA; korva@ ; @UsuarioLogeado = ana; @Caja=2;",
            Before, false,
            values(u"SRV01/10.1.1.5:1433", u"demo", u"ANA", u"ana", sessionOf(u"CFG_CAJA", u"", u"ana", u"ana", u"2"))},
        ReaderCase{"names_in_any_case", u"@SERVER=S1;@DBNAME=D1;@USUARIO=U1;@PASSWORD=P1;@caja=9;@menu=M;", Fresh,
                   false, values(u"S1", u"D1", u"U1", u"P1", sessionOf(u"", u"M", u"U1", u"P1", u"9"))},
        ReaderCase{"every_equals_sign_removed", u"@Password=a=b=c;", Before, false,
                   values(u"", u"", u"", u"abc", sessionOf(u"", u"", u"", u"abc", u"1"))},
        ReaderCase{"additional_parameter_without_end_takes_19_characters",
                   u"@Caja=3; @ParametroAdicional=CFG_ABCDEFGHIJKLMNOPQRSTUVWXYZ", Before, false,
                   values(u"", u"", u"", u"", sessionOf(u"CFG_ABCDEFGHIJKLMN", u"", u"", u"previa", u"3"))},
        ReaderCase{"empty_cash_desk", u"@Caja=;", Before, false,
                   values(u"", u"", u"", u"", sessionOf(u"", u"", u"", u"previa", u""))},
        ReaderCase{"unterminated_items_keep_what_they_held", u"@usuario=ANA; @UsuarioLogeado = LUIS @Menu=X @Caja=7",
                   Before, false, values(u"", u"", u"ANA", u"", sessionOf(u"", u"OLDMENU", u"PEDRO", u"previa", u"4"))},
        ReaderCase{"unterminated_cash_desk_at_the_first_start", u"@usuario=ANA; @Caja=7", Fresh, false,
                   values(u"", u"", u"ANA", u"", sessionOf(u"", u"", u"ANA", u"", u""))},
        ReaderCase{"unterminated_line_fields_stay_empty", u"@server=SRV01", Before, false,
                   values(u"", u"", u"", u"", sessionOf(u"", u"", u"", u"previa", u"1"))},
        ReaderCase{"user_name_found_inside_the_longer_name", u"@UsuarioLogeado = ana;", Before, false,
                   values(u"", u"", u"Logeado  ana", u"", sessionOf(u"", u"", u"ana", u"previa", u"1"))},
        ReaderCase{"blank_logged_user_takes_the_trimmed_user", u"@usuario=  LUIS  ; @UsuarioLogeado = ;", Before, false,
                   values(u"", u"", u"LUIS", u"", sessionOf(u"", u"", u"LUIS", u"previa", u"1"))},
        ReaderCase{"empty_line", u"", Before, false,
                   values(u"", u"", u"", u"", sessionOf(u"", u"", u"", u"previa", u"1"))},
        ReaderCase{"password_named_after_the_database_when_allowed", u"@dbname=Demo; @usuario=ANA; @Password=DEMO;",
                   Fresh, true, values(u"", u"Demo", u"ANA", u"DEMO", sessionOf(u"", u"", u"ANA", u"* *", u"1"), true)},
        ReaderCase{"password_named_after_the_database_is_only_a_password",
                   u"@dbname=Demo; @usuario=ANA; @Password=DEMO;", Fresh, false,
                   values(u"", u"Demo", u"ANA", u"DEMO", sessionOf(u"", u"", u"ANA", u"DEMO", u"1"))},
        ReaderCase{"two_empty_texts_are_equal", u"@usuario=ANA; @Password=;", Fresh, true,
                   values(u"", u"", u"ANA", u"", sessionOf(u"", u"", u"ANA", u"* *", u"1"), true)},
        ReaderCase{"typed_marker_is_no_request", u"@dbname=Demo; @Password=* *;", Fresh, true,
                   values(u"", u"Demo", u"", u"* *", sessionOf(u"", u"", u"", u"* *", u"1"), false)}),
    [](const ::testing::TestParamInfo<ReaderCase>& info) { return std::string(info.param.name); });

struct OracleCase {
    const char* name;
    const char16_t* server;
    const char16_t* database;
    // Empty means the string is to be built; a given string comes back unchanged.
    const char16_t* connString;
    const char16_t* expectedServer;
    const char16_t* expectedConnString;
};

void PrintTo(const OracleCase& c, std::ostream* os)
{
    *os << c.name;
}

class OracleServer : public ::testing::TestWithParam<OracleCase> {};

TEST_P(OracleServer, HashMarksTheServer)
{
    const OracleCase& c = GetParam();
    // User and password are the same in each row, so built strings differ only through the row's
    // own columns.
    session::CommandLineValues line = values(c.server, c.database, u"SCOTT", u"tiger", Fresh);
    QString connString = QString::fromUtf16(c.connString);
    session::applyOracleServer(line, connString);
    EXPECT_EQ(line.server, QString::fromUtf16(c.expectedServer));
    EXPECT_EQ(connString, QString::fromUtf16(c.expectedConnString));
    // The database name is read for the Data Source but must itself stay as typed, even where the
    // string needs braces around it.
    EXPECT_EQ(line.database, QString::fromUtf16(c.database));
}

// A leading # marks an Oracle server and is removed: #ORA1 becomes ORA1. Data Source takes the
// database, not the server. A value holding a semicolon is put in braces, so VENTAS;Provider=X
// stays one value and cannot add a second Provider item.
INSTANTIATE_TEST_SUITE_P(
    Servers, OracleServer,
    ::testing::Values(
        OracleCase{"string_built", u"#ORA1", u"VENTAS", u"", u"ORA1",
                   u"Provider=OraOLEDB.Oracle.1;Data Source=VENTAS;User Id=SCOTT;Password=tiger;"},
        OracleCase{"given_string_kept", u"#ORA1", u"VENTAS", u"Provider=Otro;", u"ORA1", u"Provider=Otro;"},
        OracleCase{"other_server_untouched", u"SRV01", u"VENTAS", u"", u"SRV01", u""},
        OracleCase{"typed_values_cannot_add_items", u"#ORA1", u"VENTAS;Provider=X", u"", u"ORA1",
                   u"Provider=OraOLEDB.Oracle.1;Data Source={VENTAS;Provider=X};User Id=SCOTT;Password=tiger;"}),
    [](const ::testing::TestParamInfo<OracleCase>& info) { return std::string(info.param.name); });

} // namespace
