/*
 * Checks the text handling around a connection: a string is parsed into items, and those items are
 * translated for an ODBC driver, searched by key or used to choose a login timeout. Other tests go
 * the opposite way and build login strings from typed values, then parse them again to prove
 * nothing was split. Password masking works on free text such as error messages as well as on
 * connection strings. Nothing here opens a database, and the tests share no state.
 */
#include "platform/ado/backends.h"
#include "platform/ado/connection_string.h"
#include "platform/ado/login_connection_string.h"
#include "platform/ado/odbc_connection_string.h"
#include "platform/ado/provider_map.h"

#include "support/qt_printers.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// One row of the translation table: the ADO string and the driver name go in, and odbc is the
// exact text expected back, so the order of the items and the final semicolon count too.
struct Translation {
    const char* name;
    const char16_t* ado;
    const char16_t* driver;
    const char16_t* odbc;
};

// GoogleTest finds this overload through the argument's namespace and prints the row's name in
// failures; without it the parameter would be dumped as raw bytes.
void PrintTo(const Translation& t, std::ostream* os)
{
    *os << t.name;
}

class OdbcTranslationTest : public ::testing::TestWithParam<Translation> {};

TEST_P(OdbcTranslationTest, GivesTheDriversString)
{
    const Translation& t = GetParam();
    EXPECT_EQ(ado::odbcConnectionString(ado::ConnectionString::parse(QString::fromUtf16(t.ado)),
                                        QString::fromUtf16(t.driver)),
              QString::fromUtf16(t.odbc));
}

// The rows pin down which items survive. Connect Timeout is dropped, while Port=1433 is carried
// over after the known keys. A value gets braces when it holds a semicolon, an equals sign or
// outer blanks, and a closing brace inside is doubled: a;b}c becomes {a;b}}c}. The SQLite row
// keeps only the driver and the database. A string without a provider passes through with an empty
// driver name, its blanks trimmed and a semicolon added at the end.
const Translation translations[] = {
    {"SqlServer",
     u"PROVIDER=SQLOLEDB;Server=SRV01\\KORVAVINTO;Database =Empresa;UId=Empresa;Pwd=Empresa;Connect Timeout=5;",
     u"FreeTDS", u"Driver={FreeTDS};Server=SRV01\\KORVAVINTO;Database=Empresa;UID=Empresa;PWD=Empresa;"},
    {"SqlServerWithExtension",
     u"PROVIDER=SQLOLEDB;Server=10.1.1.5;Database =Caja;UId=u;Pwd=p;Connect Timeout=5;Port=1433;",
     u"ODBC Driver 18 for SQL Server",
     u"Driver={ODBC Driver 18 for SQL Server};Server=10.1.1.5;Database=Caja;UID=u;PWD=p;Port=1433;"},
    {"SqlServerValuesThatNeedBraces",
     u"PROVIDER=SQLOLEDB;Server=SRV;Database =Caja;UId=ana;Pwd=\"a;b}c\";Connect Timeout=5;", u"FreeTDS",
     u"Driver={FreeTDS};Server=SRV;Database=Caja;UID=ana;PWD={a;b}}c};"},
    {"SqlServerOuterBlanksAndEquals", u"PROVIDER=SQLOLEDB;Server=SRV;Database =Caja;UId=ana;Pwd=' x=1 ';", u"FreeTDS",
     u"Driver={FreeTDS};Server=SRV;Database=Caja;UID=ana;PWD={ x=1 };"},
    {"SqlServerDataSourceForm", u"Provider=SQLOLEDB.1;Data Source=SRV;Initial Catalog=Caja;User ID=ana;Password=x",
     u"FreeTDS", u"Driver={FreeTDS};Server=SRV;Database=Caja;UID=ana;PWD=x;"},
    {"Oracle", u"Provider=OraOLEDB.Oracle.1;Data Source=EMPRESA;User Id=EMPRESA;Password=EMPRESA;",
     u"Oracle 21 ODBC driver", u"Driver={Oracle 21 ODBC driver};DBQ=EMPRESA;UID=EMPRESA;PWD=EMPRESA;"},
    {"JetFile",
     u"PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source =C:\\Sistemas\\Caja.mdb;User Id=admin;Password=; Jet OLEDB:Database Password=x;",
     u"MDBTools", u"Driver={MDBTools};DBQ=C:\\Sistemas\\Caja.mdb;"},
    {"SqliteDriver", u"PROVIDER=SQLOLEDB;Server=local;Database =\"/data/demo;x.db\";UId=u;Pwd=p;", u"SQLite3",
     u"Driver={SQLite3};Database={/data/demo;x.db};"},
    {"DriverNameWithBrace", u"PROVIDER=SQLOLEDB;Server=S;Database =D;", u"Odd}Driver",
     u"Driver={Odd}}Driver};Server=S;Database=D;"},
    {"PlainOdbc", u"DSN=Empresa; UID=ana; PWD={p;w}", u"", u"DSN=Empresa;UID=ana;PWD={p;w};"},
};

INSTANTIATE_TEST_SUITE_P(Ado, OdbcTranslationTest, ::testing::ValuesIn(translations),
                         [](const ::testing::TestParamInfo<Translation>& info) {
                             // The name becomes part of the test's name, so it must be unique in
                             // the table and hold only letters, digits or underscores.
                             return std::string(info.param.name);
                         });

TEST(ConnectionString, FindsKeysWithoutCaseOrBlanks)
{
    // One string gathers the awkward forms: a blank before the equals sign, an empty item, a word
    // without a value, a doubled quote inside quotes and a doubled brace inside braces.
    const auto cs = ado::ConnectionString::parse(u"PROVIDER=SQLOLEDB;Server=S;Database =Caja;;junk;Pwd=\"x;\"\"y\";"
                                                 "Driver={a}}b};Extra = v "_s);
    EXPECT_EQ(cs.value(u"provider"), u"SQLOLEDB"_s);
    EXPECT_EQ(cs.value(u"DATABASE"), u"Caja"_s);
    EXPECT_EQ(cs.value(u"pwd"), u"x;\"y"_s);
    EXPECT_EQ(cs.value(u"Driver"), u"a}b"_s);
    EXPECT_EQ(cs.value(u"extra"), u"v"_s);
    EXPECT_FALSE(cs.contains(u"junk"));
    // Data Source is absent, so the search falls through to the second name in the list.
    EXPECT_EQ(cs.firstValue({u"Data Source", u"Server"}), u"S"_s);
}

TEST(ConnectionString, PasswordsAreRedacted)
{
    // Each row gives a text and the same text with its passwords masked. Key spelling, blanks and
    // separators must come back untouched. An unquoted password may itself hold semicolons: in
    // Pwd=se;creto;UId=u the piece creto has no equals sign, so it is masked too and the text
    // resumes at UId. An unclosed brace masks everything to the end, and Passport must not be
    // taken for a password key.
    const struct {
        const char16_t* in;
        const char16_t* out;
    } rows[] = {
        {u"Server=S;Pwd=secret;UId=u", u"Server=S;Pwd=***;UId=u"},
        {u"PASSWORD = {a;b}}c};x=1", u"PASSWORD = ***;x=1"},
        {u"Jet OLEDB:Database Password=x; Data Source=f", u"Jet OLEDB:Database Password=***; Data Source=f"},
        {u"DSN=x; PWD='it''s';", u"DSN=x; PWD=***;"},
        {u"no secret here", u"no secret here"},
        {u"Server=S;Pwd={se;cr}}eto};UId=u", u"Server=S;Pwd=***;UId=u"},
        {u"Server=S;Pwd=se;creto;UId=u", u"Server=S;Pwd=***;UId=u"},
        {u"Pwd=se;cre;to", u"Pwd=***"},
        {u"Login failed (Pwd=secret) for user", u"Login failed (Pwd=***) for user"},
        {u"Login failed (pwd = a;b) x", u"Login failed (pwd = ***) x"},
        {u"DRIVER=x,PWD=secret;UID=u", u"DRIVER=x,PWD=***;UID=u"},
        {u"pAsSwOrD=secret", u"pAsSwOrD=***"},
        {u"Pwd={unclosed;brace", u"Pwd=***"},
        {u"Login failed. PASSWORD: x", u"Login failed. PASSWORD: ***"},
        {u"user=u passwd=x;host=h", u"user=u passwd=***;host=h"},
        {u"PassWd : se;creto", u"PassWd : ***"},
        {u"Pwd:x;UId=u", u"Pwd:***;UId=u"},
        {u"{\"password\": \"x\", \"user\": \"u\"}", u"{\"password\": ***, \"user\": \"u\"}"},
        {u"Time: 12:30; Passport: AB1", u"Time: 12:30; Passport: AB1"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(ado::redactPasswords(QString::fromUtf16(r.in)), QString::fromUtf16(r.out))
            << QString::fromUtf16(r.in).toStdString();
    // Secrets passed in the list are masked wherever they occur, in any letter case, even with no
    // key in front.
    EXPECT_EQ(ado::redactPasswords(u"Cannot open 'SECRETO' as SecReto"_s, {u"secreto"_s}),
              u"Cannot open '***' as ***"_s);
    // A one-character secret and an empty one are skipped; replacing every 1 would turn the
    // message into nonsense.
    EXPECT_EQ(ado::redactPasswords(u"Error 12 at 1"_s, {u"1"_s, QString()}), u"Error 12 at 1"_s);
    EXPECT_EQ(ado::passwordsOf(ado::ConnectionString::parse(u"Pwd={a;b};Password=c;Jet OLEDB:Database Password=d;"_s)),
              (QStringList{u"a;b"_s, u"c"_s, u"d"_s}));
}

// Whatever a typed value holds, it reads back as itself and adds no item.
TEST(ConnectionString, LoginStringsKeepEachValueWhole)
{
    // Each value would break a plain join in its own way: separators, braces, quotes, outer
    // blanks, an equals sign, or nothing at all.
    const QStringList values{u"DEMO;TRUSTED_CONNECTION=YES;ENCRYPT=NO"_s,
                             u"{x}};Pwd=y"_s,
                             u" blanks "_s,
                             u"a=b"_s,
                             u"\"q\";Create=Yes"_s,
                             u"plain"_s,
                             u""_s};
    for (const QString& v : values) {
        const auto server = ado::ConnectionString::parse(ado::serverConnectionString(u"SQLOLEDB"_s, v, v, v, v));
        // Five items are the provider and the four typed values; a value split at its semicolon
        // would raise the count.
        ASSERT_EQ(server.items().size(), 5u) << v.toStdString();
        for (const char16_t* key : {u"Server", u"Database", u"UId", u"Pwd"})
            EXPECT_EQ(server.value(key), v) << v.toStdString();
        const auto oracle = ado::ConnectionString::parse(ado::oracleConnectionString(v, v, v));
        ASSERT_EQ(oracle.items().size(), 4u) << v.toStdString();
        for (const char16_t* key : {u"Data Source", u"User Id", u"Password"})
            EXPECT_EQ(oracle.value(key), v) << v.toStdString();
    }
    EXPECT_EQ(ado::serverConnectionString(u"SQLOLEDB"_s, u"S"_s, u"d"_s, u"u"_s, u"p"_s),
              u"PROVIDER=SQLOLEDB;Server=S;Database =d;UId=u;Pwd=p;"_s);
}

// The first server opening keeps its 3 seconds although the string carries the 5 for reconnections.
TEST(ConnectionString, LoginWaitsTheShorterTimeout)
{
    // Takes the timeout written in the string and the connection's own property, in that order of
    // arguments.
    const auto timeout = [](const char16_t* text, long property) {
        return ado::detail::loginTimeout(ado::ConnectionString::parse(QString::fromUtf16(text)), property);
    };
    EXPECT_EQ(timeout(u"Server=S;Connect Timeout=5;", 3), 3);
    EXPECT_EQ(timeout(u"Server=S;Connect Timeout=5;", 15), 5);
    EXPECT_EQ(timeout(u"Server=S;Connect Timeout=5;", 5), 5);
    EXPECT_EQ(timeout(u"Server=S;", 3), 3);
    // Zero or unreadable text in the string sets no limit, so the property decides; a property of
    // 0 likewise yields to the string's 5.
    EXPECT_EQ(timeout(u"Server=S;Connect Timeout=0;", 3), 3);
    EXPECT_EQ(timeout(u"Server=S;Connect Timeout=5;", 0), 5);
    EXPECT_EQ(timeout(u"Server=S;Connect Timeout=x;", 3), 3);
}

TEST(ProviderMap, ReadsTheAdoSectionOfTheIniFile)
{
    // The same provider also stands in another section with the value nope, which proves that only
    // the ado section is read.
    const auto map = ado::ProviderMap::fromIni(core::IniFile(
        u"[Conexion]\r\nSQLOLEDB=nope\r\n[ado]\r\nsqloledb = FreeTDS\r\nOraOLEDB.Oracle.1=Oracle 21 ODBC driver\r\n"
        "Microsoft.Jet.OLEDB.4.0=\r\n"_s));
    EXPECT_EQ(map.target(u"SQLOLEDB"_s), u"FreeTDS"_s);
    EXPECT_EQ(map.target(u" oraoledb.oracle.1 "_s), u"Oracle 21 ODBC driver"_s);
    // An entry left blank and a provider never listed give the same empty target.
    EXPECT_EQ(map.target(u"Microsoft.Jet.OLEDB.4.0"_s), QString());
    EXPECT_EQ(map.target(u"MSDAORA"_s), QString());
    // This name has a target although the text has no entry for it.
    EXPECT_EQ(map.target(u"sqlite"_s), u"SQLite"_s);
}

} // namespace
