/*
 * Tests OpenServerADODB from the connection string to the opened connection. The call reads its
 * values from the shared DB_Dll object, or from the login window when its first argument is true,
 * and writes back gConnString, gOpenFlag and, if asked, gEsAdmin. The tests cover the choice
 * between SQL Server and Oracle, the quoting of typed values, the administrator check and the
 * dialogs after a refused login. Prompts and simulated failures must be set up before the call,
 * since they are met while it runs.
 */
#include "db_fixture.h"

#include "platform/ado/connection_string.h"
#include "platform/ado/odbc_connection_string.h"
#include "platform/ui/prompter.h"
#include "state/session_state.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>

namespace {

using namespace Qt::StringLiterals;

// The name must be that of a QLineEdit in the window, because the pointer from findChild is used
// directly.
QString textOf(QDialog& window, const char16_t* name)
{
    return window.findChild<QLineEdit*>(QString::fromUtf16(name))->text();
}

void setText(QDialog& window, const char16_t* name, const QString& text)
{
    window.findChild<QLineEdit*>(QString::fromUtf16(name))->setText(text);
}

// Index 0 stands for SQL Server and 1 for Oracle, as the LoginPlatform rows show.
void choosePlatform(QDialog& window, int index)
{
    window.findChild<QComboBox*>(QStringLiteral("CboPlataformaDB"))->setCurrentIndex(index);
}

struct BuiltStringCase {
    const char* name;
    QString servidor;
    QString proveedor;
    QString extended;
    QString expected;
};

void PrintTo(const BuiltStringCase& c, std::ostream* os)
{
    *os << c.name;
}

// WithParamInterface adds the parameter alone; TestWithParam would bring in a second
// ::testing::Test base next to the one that DbTest already has.
class BuiltConnectionString : public DbTest, public ::testing::WithParamInterface<BuiltStringCase> {};

TEST_P(BuiltConnectionString, IsWrittenFromTheFields)
{
    DB_Dll& db = ModGlobal::gDB();
    db.gServidor = GetParam().servidor;
    db.gProveedor = GetParam().proveedor;
    db.gExtended = GetParam().extended;
    db.gDBName = QStringLiteral("DEMO");
    db.gUsuario = QStringLiteral("DEMO");
    db.gUserPassWord = QStringLiteral("s3cret");

    // The last argument turns error messages off, so the failed opening passes without a prompt
    // and the string can still be checked.
    db.OpenServerADODB(false, 3, {}, true, false);

    EXPECT_EQ(db.gConnString, GetParam().expected);
    EXPECT_FALSE(db.gOpenFlag) << "no database DEMO exists to open";
    // Most rows start with an empty provider, so the call has to fill it in from the platform it
    // chose.
    EXPECT_FALSE(db.gProveedor.isEmpty());
}

// A '#' anywhere in the server name selects Oracle, whatever gProveedor holds. The Oracle string
// then names no server, takes gDBName as its Data Source and leaves out the extended text, while
// the SQL Server string puts that text at the end.
INSTANTIATE_TEST_SUITE_P(
    Servers, BuiltConnectionString,
    ::testing::Values(
        BuiltStringCase{"Oracle",
                        QStringLiteral("#ORA1"),
                        {},
                        QStringLiteral("App=Caja;"),
                        QStringLiteral("Provider=OraOLEDB.Oracle.1;Data Source=DEMO;User Id=DEMO;Password=s3cret;")},
        BuiltStringCase{"OracleMarkInside",
                        QStringLiteral("SRV#2"),
                        {},
                        {},
                        QStringLiteral("Provider=OraOLEDB.Oracle.1;Data Source=DEMO;User Id=DEMO;Password=s3cret;")},
        BuiltStringCase{
            "SqlServer",
            QStringLiteral("SRV01"),
            {},
            {},
            QStringLiteral("PROVIDER=SQLOLEDB;Server=SRV01;Database =DEMO;UId=DEMO;Pwd=s3cret;Connect Timeout=5;")},
        BuiltStringCase{
            "SqlServerExtended",
            QStringLiteral("SRV01"),
            {},
            QStringLiteral("App=Caja;"),
            QStringLiteral(
                "PROVIDER=SQLOLEDB;Server=SRV01;Database =DEMO;UId=DEMO;Pwd=s3cret;Connect Timeout=5;App=Caja;")},
        BuiltStringCase{
            "SqlServerWhateverTheProvider",
            QStringLiteral("SRV01"),
            QStringLiteral("OraOLEDB.Oracle.1"),
            {},
            QStringLiteral("PROVIDER=SQLOLEDB;Server=SRV01;Database =DEMO;UId=DEMO;Pwd=s3cret;Connect Timeout=5;")}));

// Typed values stay one value each, in the built string and in the string the driver gets.
TEST_F(DbTest, TypedValuesCannotAddConnectionKeys)
{
    struct Row {
        const char* name;
        QString servidor, dbName, usuario, password;
    };
    // Each row has a character that could end a value early or be lost in parsing: a semicolon,
    // brace, quote, line break or outer blank. In "demo;Trusted_Connection=Yes" the part after the
    // semicolon must stay in the database name.
    const Row rows[] = {
        {"database_adds_key", u"SRV01"_s, u"demo;Trusted_Connection=Yes"_s, u"DEMO"_s, u"DEMO"_s},
        {"password_with_semicolon", u"SRV01"_s, u"DEMO"_s, u"DEMO"_s, u"se;creto=1"_s},
        {"server_with_braces", u"SRV}01;{x"_s, u"DEMO"_s, u"DEMO"_s, u"p"_s},
        {"user_with_outer_blanks", u"SRV01"_s, u"DEMO"_s, u" sa "_s, u"p"_s},
        {"apostrophes", u"SRV01"_s, u"x' OR '1'='1"_s, u"x'; DELETE FROM TA_CONFIG_FORM; --"_s, u"' ) OR 1=1 --"_s},
        {"line_break_and_quotes", u"SRV01"_s, u"a\r\nb"_s, u"[x] \"y\""_s, u"p"_s},
        {"oracle", u"#ORA"_s, u"svc;Trusted_Connection=Yes"_s, u"u=1"_s, u"p}w;d"_s},
    };
    for (const Row& r : rows) {
        // The object is shared by the rows, so the provider filled in by one row is still there
        // for the next; that does no harm, because the server name picks the platform.
        DB_Dll& db = ModGlobal::gDB();
        db.gServidor = r.servidor;
        db.gDBName = r.dbName;
        db.gUsuario = r.usuario;
        db.gUserPassWord = r.password;
        db.OpenServerADODB(false, 3, {}, true, false);

        const bool oracle = r.servidor.contains(u'#');
        const auto built = ado::ConnectionString::parse(db.gConnString);
        // Oracle strings hold provider, data source, user and password; SQL Server strings hold
        // provider, server, database, user, password and timeout. A value that broke out of its
        // quoting would change the count.
        EXPECT_EQ(built.items().size(), oracle ? 4u : 6u) << r.name << ": " << db.gConnString.toStdString();
        if (!oracle) {
            EXPECT_EQ(built.value(u"Server"), r.servidor) << r.name;
        }
        // The two platforms use different key names, so the first one present is taken.
        EXPECT_EQ(built.firstValue({u"Database", u"Data Source"}), r.dbName) << r.name;
        EXPECT_EQ(built.firstValue({u"UId", u"User Id"}), r.usuario) << r.name;
        EXPECT_EQ(built.firstValue({u"Pwd", u"Password"}), r.password) << r.name;

        // The string is translated for the ODBC driver and parsed again, because quoting that
        // survives the first step could still be lost in the second.
        const auto odbc = ado::ConnectionString::parse(
            ado::odbcConnectionString(built, oracle ? u"Oracle 21 ODBC driver"_s : u"FreeTDS"_s));
        EXPECT_FALSE(odbc.contains(u"Trusted_Connection")) << r.name;
        EXPECT_EQ(odbc.firstValue({u"Database", u"DBQ"}), r.dbName) << r.name;
        EXPECT_EQ(odbc.value(u"UID"), r.usuario) << r.name;
        EXPECT_EQ(odbc.value(u"PWD"), r.password) << r.name;
    }
}

TEST_F(DbTest, BlankProviderBecomesSqlServers)
{
    DB_Dll& db = ModGlobal::gDB();
    // Blanks count as an empty provider, not as a name to keep.
    db.gProveedor = QStringLiteral("  ");
    db.OpenServerADODB(false, 3, {}, true, false);
    EXPECT_EQ(db.gProveedor, QStringLiteral("SQLOLEDB"));
}

TEST_F(DbTest, MainConnectionOpensFromTheBuiltString)
{
    openMain();
    DB_Dll& db = ModGlobal::gDB();
    EXPECT_EQ(db.gConnString,
              QStringLiteral("PROVIDER=SQLOLEDB;Server=SRV01;Database =demo.db;UId=demo.db;Pwd=demo.db;"
                             "Connect Timeout=5;"));
    EXPECT_EQ(db.gCnn->CursorLocation(), ado::adUseClient);
    // This is the connection's own property, separate from the "Connect Timeout=5" written in the
    // string.
    EXPECT_EQ(db.gCnn->ConnectionTimeout(), 3);
    EXPECT_EQ(db.gCnn->DefaultDatabase(), DatabaseName);
}

TEST_F(DbTest, GivenConnectionStringIsUsedUnchanged)
{
    DB_Dll& db = ModGlobal::gDB();
    const QString given = QStringLiteral("Provider=SQLOLEDB;Database=demo.db");
    // The fourth argument is false, so the administrator check is left out and the string is the
    // subject of the test.
    db.OpenServerADODB(false, 3, given, false, true);
    EXPECT_EQ(db.gConnString, given);
    EXPECT_TRUE(db.gOpenFlag);
    EXPECT_EQ(db.gCnn->ConnectionString(), given);
}

TEST_F(DbTest, LoginWindowReplacesAGivenConnectionString)
{
    DB_Dll& db = ModGlobal::gDB();
    db.gDBName = QStringLiteral("OTRA");
    db.gServidor = QStringLiteral("VIEJO");
    ModGlobal::gUsuarioLogeado = QStringLiteral("ANA");
    // The handler runs while the call is waiting for the window. It checks the prefilled values
    // before overwriting them: database and server come from gDB, the user from gUsuarioLogeado.
    prompter.expectModal(u"frmAcceso").drive([](QDialog& window) {
        EXPECT_EQ(textOf(window, u"TxtDbName"), QStringLiteral("OTRA"));
        EXPECT_EQ(textOf(window, u"TxtServidor"), QStringLiteral("VIEJO"));
        EXPECT_EQ(textOf(window, u"TxtUserId"), QStringLiteral("ANA"));
        EXPECT_EQ(textOf(window, u"TxtUserPassword"), QStringLiteral("clave"));
        setText(window, u"TxtDbName", DbTest::DatabaseName);
        setText(window, u"TxtServidor", QStringLiteral("SRV01"));
        window.accept();
    });

    db.OpenServerADODB(true, 3, QStringLiteral("Provider=SQLOLEDB;Database=OTRA"), false, true);

    EXPECT_TRUE(db.gOpenFlag);
    EXPECT_EQ(db.gCnn->State(), ado::adStateOpen);
    // The connection logs in with the database name as both user and password; the "ANA" shown in
    // the window is the application's user and does not reach the string.
    EXPECT_EQ(db.gUsuario, DatabaseName);
    EXPECT_EQ(db.gUserPassWord, DatabaseName);
    EXPECT_EQ(db.gProveedor, QStringLiteral("SQLOLEDB"));
    EXPECT_EQ(db.gConnString,
              QStringLiteral("PROVIDER=SQLOLEDB;Server=SRV01;Database =demo.db;UId=demo.db;Pwd=demo.db;"
                             "Connect Timeout=5;"));
}

TEST_F(DbTest, CancelledLoginWindowOpensNothing)
{
    DB_Dll& db = ModGlobal::gDB();
    db.gDBName = DatabaseName;
    db.gServidor = QStringLiteral("SRV01");
    // Rejecting the window must end the call without an attempt to open and leave the earlier
    // fields in place.
    prompter.expectModal(u"frmAcceso").drive([](QDialog& window) { window.reject(); });

    db.OpenServerADODB(true);

    EXPECT_FALSE(db.gOpenFlag);
    EXPECT_NE(db.gCnn->State(), ado::adStateOpen);
    EXPECT_EQ(db.gDBName, DatabaseName);
}

struct PlatformCase {
    const char* name;
    int platform;
    QString typedServer;
    QString servidor;
    QString proveedor;
};

void PrintTo(const PlatformCase& c, std::ostream* os)
{
    *os << c.name;
}

class LoginPlatform : public DbTest, public ::testing::WithParamInterface<PlatformCase> {};

TEST_P(LoginPlatform, MarksOracleServersOnce)
{
    DB_Dll& db = ModGlobal::gDB();
    // GetParam is static, so the lambda can call it without capturing the test object.
    prompter.expectModal(u"frmAcceso").drive([](QDialog& window) {
        // The list starts at SQL Server here, so the Oracle rows pass only if the choice made
        // below is taken over.
        EXPECT_EQ(window.findChild<QComboBox*>(QStringLiteral("CboPlataformaDB"))->currentIndex(), 0);
        setText(window, u"TxtDbName", QStringLiteral("DEMO"));
        setText(window, u"TxtServidor", GetParam().typedServer);
        choosePlatform(window, GetParam().platform);
        window.accept();
    });

    db.OpenServerADODB(true, 3, {}, true, false);

    EXPECT_EQ(db.gServidor, GetParam().servidor);
    EXPECT_EQ(db.gProveedor, GetParam().proveedor);
    EXPECT_EQ(db.gUsuario, QStringLiteral("DEMO"));
    EXPECT_EQ(db.gUserPassWord, QStringLiteral("DEMO"));
}

// Choosing Oracle puts '#' before the server name, the mark that later selects the Oracle string.
// "ORA1" becomes "#ORA1", while a typed "#ORA1" keeps its single mark.
INSTANTIATE_TEST_SUITE_P(Platforms, LoginPlatform,
                         ::testing::Values(PlatformCase{"SqlServer", 0, QStringLiteral("SRV01"),
                                                        QStringLiteral("SRV01"), QStringLiteral("SQLOLEDB")},
                                           PlatformCase{"OracleGetsTheMark", 1, QStringLiteral("ORA1"),
                                                        QStringLiteral("#ORA1"), QStringLiteral("OraOLEDB.Oracle.1")},
                                           PlatformCase{"OracleMarkNotDoubled", 1, QStringLiteral("#ORA1"),
                                                        QStringLiteral("#ORA1"), QStringLiteral("OraOLEDB.Oracle.1")}));

struct AdminCase {
    const char* name;
    QString user;
    // Passed as the fourth argument of OpenServerADODB: whether the user's row is looked up after
    // opening.
    bool validaAdmin;
    // Passed as the fifth argument; it also changes the administrator result, as the rows below
    // show.
    bool muestraError;
    bool expected;
};

void PrintTo(const AdminCase& c, std::ostream* os)
{
    *os << c.name;
}

class AdministratorFlag : public DbTest, public ::testing::WithParamInterface<AdminCase> {};

TEST_P(AdministratorFlag, FollowsTheUsersRow)
{
    ModGlobal::gUsuarioLogeado = GetParam().user;
    DB_Dll& db = ModGlobal::gDB();
    // Starts from the opposite value, so the test passes only if the opening really writes the
    // flag.
    db.gEsAdmin = !GetParam().expected;
    db.gServidor = QStringLiteral("SRV01");
    db.gDBName = DatabaseName;
    db.gUsuario = DatabaseName;
    db.gUserPassWord = DatabaseName;

    db.OpenServerADODB(false, 3, {}, GetParam().validaAdmin, GetParam().muestraError);

    // If the opening failed there is nothing to say about the flag, so the test stops here.
    ASSERT_TRUE(db.gOpenFlag);
    EXPECT_EQ(db.gEsAdmin, GetParam().expected);
}

// The user is matched without regard to case or outer blanks, and one without a row is no
// administrator. ANA is an ordinary user in the full check, but counts as administrator when
// messages are off or the check is not asked for.
INSTANTIATE_TEST_SUITE_P(
    Users, AdministratorFlag,
    ::testing::Values(AdminCase{"Administrator", QStringLiteral("ADMIN"), true, true, true},
                      AdminCase{"AdministratorAnyCaseAndBlanks", QStringLiteral(" admin "), true, true, true},
                      AdminCase{"OrdinaryUser", QStringLiteral("ANA"), true, true, false},
                      AdminCase{"OtherOrdinaryUser", QStringLiteral("LUIS"), true, true, false},
                      AdminCase{"UserWithoutRow", QStringLiteral("NADIE"), true, true, false},
                      AdminCase{"QuietOpenTrustsTheTable", QStringLiteral("ANA"), true, false, true},
                      AdminCase{"NoCheck", QStringLiteral("ANA"), false, true, true}));

TEST_F(DbTest, AdministratorFlagKeptWithoutUsersTable)
{
    openMain();
    // The table has to be dropped while the connection is open; it is then closed so that the next
    // call opens it afresh and meets the missing table.
    execute(QStringLiteral("DROP TABLE TA_USUARIOS"));
    DB_Dll& db = ModGlobal::gDB();
    db.gCnn->Close();
    db.gEsAdmin = false;
    db.OpenServerADODB(false, 3, {}, true, true);
    // Failing to find the users table does not undo the opening, and gEsAdmin stays at the value
    // it had before the call.
    EXPECT_TRUE(db.gOpenFlag);
    EXPECT_FALSE(db.gEsAdmin);
}

// The whole question is compared, including its mix of lone \r and \r\n line ends. The native code
// 18456 and the text "Login failed." come from the failure queued in RefusedOpen, and SRV01 and
// demo.db match the fields set there.
QString refusedQuestion()
{
    return QStringLiteral(" Estado de Sql: HY000\rNumero de Error: -2147467259\rDescripcion: Login failed.\r"
                          "Codigo Nativo: 18456\r\r\nNombre de Proceso: test_db\r\r\n\r\n"
                          "1. Verifique el Usuario, contraseña y base de datos\r\n"
                          "2. Verifique el nombre del servidor, quizas necesite agregarle el nombre de la instancia, "
                          "por ejemplo : SRV01\\KORVAVINTO\r\n"
                          "3. Verifique si el inicio de sesion para el usuario demo.db existe\r\n\r\n\r\n"
                          " - Desea Intentarlo Nuevamente??? ");
}

// Prepares fields that would open the database, then makes the first attempt fail once. A second
// attempt in the same test therefore succeeds, which is how the tests tell a retry from giving up.
class RefusedOpen : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        DB_Dll& db = ModGlobal::gDB();
        db.gServidor = QStringLiteral("SRV01");
        db.gDBName = DatabaseName;
        db.gUsuario = DatabaseName;
        db.gUserPassWord = DatabaseName;
        // Queued last, so nothing in the setup can use up the single failure before the test does.
        db.gCnn->faultInjector().failNext(1, 18456, QStringLiteral("Login failed."));
    }
};

TEST_F(RefusedOpen, NoLeavesTheFlagFalse)
{
    prompter.expectMsgBox(QStringLiteral(" Error de Conexion a Base de Datos"), refusedQuestion())
        .buttons(ui::vbYesNo + ui::vbCritical)
        .answer(ui::vbNo);

    ModGlobal::gDB().OpenServerADODB();

    ASSERT_EQ(prompter.prompts().size(), 1u);
    EXPECT_EQ(prompter.prompts()[0].text, refusedQuestion());
    EXPECT_FALSE(ModGlobal::gDB().gOpenFlag);
    // One failure was queued, so a retry would have opened the connection; a closed one proves
    // that No ends the call.
    EXPECT_NE(ModGlobal::gDB().gCnn->State(), ado::adStateOpen);
}

TEST_F(RefusedOpen, YesShowsTheLoginWindowWithTheFailingValues)
{
    ModGlobal::gUsuarioLogeado = QStringLiteral("ANA");
    prompter.expectMsgBox(QStringLiteral(" Error de Conexion a Base de Datos"), refusedQuestion()).answer(ui::vbYes);
    // Accepting without a change is enough, because the window already holds the failing values
    // and the second attempt is not refused.
    prompter.expectModal(u"frmAcceso").drive([](QDialog& window) {
        EXPECT_EQ(textOf(window, u"TxtDbName"), DbTest::DatabaseName);
        EXPECT_EQ(textOf(window, u"TxtServidor"), QStringLiteral("SRV01"));
        EXPECT_EQ(textOf(window, u"TxtUserId"), QStringLiteral("ANA"));
        window.accept();
    });

    ModGlobal::gDB().OpenServerADODB(false, 3, {}, false, true);

    EXPECT_TRUE(ModGlobal::gDB().gOpenFlag);
    EXPECT_EQ(ModGlobal::gDB().gCnn->State(), ado::adStateOpen);
    // Entries left by the first attempt must be gone, or later code could report an error for a
    // connection that works.
    EXPECT_EQ(ModGlobal::gDB().gCnn->Errors().Count(), 0);
}

TEST_F(RefusedOpen, YesThenCancelOpensNothing)
{
    prompter.expectMsgBox(QStringLiteral(" Error de Conexion a Base de Datos"), refusedQuestion()).answer(ui::vbYes);
    // Answering Yes only leads to the window; cancelling it has to clear the flag just as No does.
    prompter.expectModal(u"frmAcceso").drive([](QDialog& window) { window.reject(); });

    ModGlobal::gDB().OpenServerADODB();

    EXPECT_FALSE(ModGlobal::gDB().gOpenFlag);
    EXPECT_NE(ModGlobal::gDB().gCnn->State(), ado::adStateOpen);
}

TEST_F(DbTest, ErrorWithoutProviderEntriesShowsItsDescriptionAndKeepsTheFlag)
{
    DB_Dll& db = ModGlobal::gDB();
    // The mark selects the Oracle provider, which cannot be found here. The connection then has no
    // error entries to format, so the box shows the plain description with an OK button and offers
    // no retry.
    db.gServidor = QStringLiteral("#ORA1");
    prompter.expectMsgBox(QString(), QStringLiteral("Provider cannot be found")).buttons(ui::vbOKOnly).answer(ui::vbOK);

    db.OpenServerADODB();

    EXPECT_TRUE(db.gOpenFlag) << "the flag set at the start stands";
    // With the flag still true, it is the state that shows nothing was opened.
    EXPECT_NE(db.gCnn->State(), ado::adStateOpen);
}

TEST_F(DbTest, OpeningAnOpenConnectionClosesItAndOpensAgain)
{
    // ADO refuses to open a connection that is already open, so the call has to close it first,
    // with messages on or off. In the second round openMain itself also meets an open connection.
    for (const bool muestraError : {false, true}) {
        openMain();
        DB_Dll& db = ModGlobal::gDB();
        db.OpenServerADODB(false, 3, {}, true, muestraError);
        EXPECT_TRUE(db.gOpenFlag);
        EXPECT_EQ(db.gCnn->State(), ado::adStateOpen);
        EXPECT_TRUE(db.gEsAdmin);
    }
}

} // namespace
