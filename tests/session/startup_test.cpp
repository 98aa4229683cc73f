/*
 * Takes the start-up from a command line, an ini section or the login window to an open session or
 * an ended program, and checks what it leaves in the globals, the databases, the error log and the
 * progress window. The tests on StartupTest queue the prompts they expect, then call
 * VerificaConexion, directly or through expectProgramEnd, or open the main database with
 * openMain() and call a single step. Parameterized suites cover the server address, the statistics
 * time-out and logins that do not give the stored password. The entry rows in CONTROL_ACCESO tell
 * whether a session was recorded.
 */
#include "startup_fixture.h"

#include "session/command_line.h"
#include "session/frm_acceso.h"
#include "session/lookup_settings.h"
#include "session/startup.h"
#include "session/suite_objects.h"

#include "platform/ado/connection.h"
#include "platform/sys/program_end.h"
#include "state/session_state.h"
#include "support/qt_printers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <ostream>

namespace {

using namespace ModGlobal;

// One row after a start-up means the session was recorded; none means the program ended before it
// got that far.
const QString EntryRows = QStringLiteral("SELECT COUNT(*) FROM CONTROL_ACCESO");

// Same layout as DemoLine, but with cash desk 1 and a free choice of database, user and password.
// The three-argument arg() replaces all markers in one pass, so a percent sign inside a value is
// not taken for a marker.
QString line(const QString& user, const QString& password, const QString& database = QStringLiteral("demo.db"))
{
    return QStringLiteral(" ; @server=SRV01; @dbname=%1; @usuario=%2; @Password=%3; @ParametroAdicional=; korva@ ; "
                          "@UsuarioLogeado = ; @Caja=1;")
        .arg(database, user, password);
}

struct AddressCase {
    const char16_t* server;
    const char16_t* address;
};

// GoogleTest finds this by argument lookup and names the case by its server; otherwise it would
// print the raw bytes of the two pointers.
void PrintTo(const AddressCase& c, std::ostream* os)
{
    *os << QString::fromUtf16(c.server).toStdString();
}

class AddressRule : public ::testing::TestWithParam<AddressCase> {};

TEST_P(AddressRule, KeepsTheAddressWithoutThePort)
{
    EXPECT_EQ(ObtieneIP(QString::fromUtf16(GetParam().server)), QString::fromUtf16(GetParam().address));
}

// The text up to the first slash and the port after the colon are dropped: "A/B/C:1" gives "B/C",
// so a second slash stays. A backslash cuts nothing, and an empty server gives an empty address.
INSTANTIATE_TEST_SUITE_P(Servers, AddressRule,
                         ::testing::Values(AddressCase{u"SRV01/10.1.1.5:1433", u"10.1.1.5"},
                                           AddressCase{u"SRV01\\SQLEXPRESS", u"SRV01\\SQLEXPRESS"},
                                           AddressCase{u"SRV01:1433", u"SRV01"}, AddressCase{u"A/B/C:1", u"B/C"},
                                           AddressCase{u"", u""}));

// The cut applies to the joined key, not to each name. With 30 letters for the computer and 29 for
// the user, 30 + 1 + 19 = 50, so the user name loses its last ten letters.
TEST(StationKey, UpperCaseNamesCutToFifty)
{
    FakeEnvironment environment(QStringLiteral("caja01"), QStringLiteral("operador"));
    EXPECT_EQ(ClaveEstacion(), QStringLiteral("CAJA01|OPERADOR"));
    environment.setComputerName(QString(30, u'p'));
    environment.setUserName(QString(29, u'u'));
    EXPECT_EQ(ClaveEstacion(), QString(30, u'P') + u'|' + QString(19, u'U'));
    EXPECT_EQ(ClaveEstacion().size(), 50);
}

TEST_F(StartupTest, DemoLineOpensTheSession)
{
    // VerificaConexion() is called without arguments here, so the line has to come from the
    // process's command line. The other tests pass it as the second argument.
    session::ScopedCommandLine commandLine(DemoLine);

    VerificaConexion();

    // The whole list is compared, so a missing, extra or reordered call to the progress window
    // fails the test.
    EXPECT_EQ(display.calls,
              (QStringList{QStringLiteral("CartelInicio(Conectando Base de Datos, 0)"),
                           QStringLiteral("CartelMostrar(Iniciando Aplicacion|Brenvat|Espere por favor)"),
                           QStringLiteral("CartelCerrar()")}));
    const QString folder = gUtil().AgregaBarra(programDir.path());
    EXPECT_EQ(gArchivoAyuda, folder + QStringLiteral("htmlhelp\\korvavintoplus.chm"));
    EXPECT_EQ(gImpresion().pPathSistema(), folder);
    // The ODBC string repeats the database name as login and password; ANA and her password do not
    // appear in it.
    EXPECT_EQ(gCadenaODBC, QStringLiteral("DSN=demo.db; UID=demo.db; PWD=demo.db"));
    EXPECT_EQ(gUsuarioLogeado, QStringLiteral("ANA"));
    EXPECT_EQ(gPassword, QStringLiteral("ana"));
    EXPECT_EQ(gCaja, QStringLiteral("2"));
    EXPECT_FALSE(gEsAdministrador);
    EXPECT_EQ(gPcUsuario, QStringLiteral("CAJA01|OPERADOR"));
    EXPECT_EQ(gFlatToolbars, 1);
    EXPECT_EQ(gDB().gCnn->IsolationLevel(), 256);
    EXPECT_EQ(gDB().gCnn->CommandTimeout(), 30) << "the demo keeps its statistics in its own database";
    EXPECT_EQ(gTablaConfiguracion, QStringLiteral("ta_configuracion"));
    const session::LookupSettings& lookup = session::lookupSettings();
    EXPECT_TRUE(lookup.gUsarMascarasConsultas);
    EXPECT_EQ(lookup.gConnString, gDB().gConnString);
    EXPECT_EQ(lookup.gRutaMascaraConsultas, dir.filePath(QStringLiteral("consultas.trv")));
    // QFileInfo gives size 0 for a missing file as well, so this proves both that the start-up
    // wrote the mask file and that it has content.
    EXPECT_GT(QFileInfo(lookup.gRutaMascaraConsultas).size(), 0);

    EXPECT_EQ(query(EntryRows).toInt64(), 1);
    EXPECT_EQ(query(QStringLiteral("SELECT MAQUINA || '/' || USUARIO || '/' || FORMULARIO || '/' || TAREA || '/' || "
                                   "NOMBREUSUARIO FROM CONTROL_ACCESO"))
                  .toText(),
              QStringLiteral("CAJA01/ANA/BRENVAT/REPORTES DE CAJA/ANA"));
    // The row's ID is kept in the global because the exit stamp later needs it to find this row.
    EXPECT_EQ(query(QStringLiteral("SELECT ID FROM CONTROL_ACCESO")).toInt64(), gIdControlAcceso);
    // The exit time stays Null until RegistraEgresoAcceso() runs.
    EXPECT_TRUE(query(QStringLiteral("SELECT EGRESO FROM CONTROL_ACCESO")).isNull());
    // The exact text can be compared because the fixture's clock stands still.
    EXPECT_EQ(query(QStringLiteral("SELECT INGRESO FROM CONTROL_ACCESO")).toText(),
              QStringLiteral("15/03/2024 10:30:00"));
    EXPECT_TRUE(errorLog().isEmpty());
}

TEST_F(StartupTest, PresentMaskFileIsNotTouched)
{
    // DemoLineOpensTheSession shows that the start-up writes this file when it is missing. Here it
    // exists beforehand, and its content has to survive.
    QFile masks(dir.filePath(QStringLiteral("consultas.trv")));
    ASSERT_TRUE(masks.open(QIODevice::WriteOnly));
    masks.write("mine");
    masks.close();

    VerificaConexion(false, DemoLine);

    ASSERT_TRUE(masks.open(QIODevice::ReadOnly));
    EXPECT_EQ(masks.readAll(), QByteArray("mine"));
}

TEST_F(StartupTest, ConnectionFromTheStationsIniSection)
{
    // The section is named after the station key, as ClaveEstacion() builds it, followed by
    // "BaseDeDatos". User and password are stored through Encripta. The bars inside the values
    // disappear on reading: "SRV|01" becomes "SRV01" and "LU|IS" becomes "LUIS".
    addToIni(QStringLiteral("\r\n[CAJA01|OPERADORBaseDeDatos]\r\nServidor=SRV|01\r\nDbName=demo.db\r\nUsuario=")
             + gUtil().Encripta(QStringLiteral("LU|IS")) + QStringLiteral("\r\nUserPassWord=")
             + gUtil().Encripta(QStringLiteral("luis")) + QStringLiteral("\r\n"));

    // With true and an empty line the connection data come from the ini section. No cash desk is
    // given there, so it becomes 1.
    VerificaConexion(true, {});

    EXPECT_EQ(gUsuarioLogeado, QStringLiteral("LUIS"));
    EXPECT_EQ(gDB().gServidor, QStringLiteral("SRV01"));
    EXPECT_EQ(gCaja, QStringLiteral("1"));
}

TEST_F(StartupTest, ConnectionThatDoesNotOpenEndsTheProgram)
{
    // The retry question is answered with No, and that ends the program.
    prompter.expectMsgBox(u" Error de Conexion a Base de Datos", u"Desea Intentarlo Nuevamente").answer(ui::vbNo);

    expectProgramEnd(line(QStringLiteral("ANA"), QStringLiteral("ana"), QStringLiteral("sin_base.db")));

    EXPECT_TRUE(errorLog().contains(QStringLiteral("VerificaConexion")));
}

struct TimeOutCase {
    const char* name;
    bool database;
    // nullopt means that no row is inserted, which differs from a row whose text is no number.
    std::optional<QString> stored;
    std::int16_t timeOut;
    const char16_t* storedAfter; // the key's value afterwards; nullptr: no row
};

void PrintTo(const TimeOutCase& c, std::ostream* os)
{
    *os << c.name;
}

// Uses WithParamInterface because StartupTest is already a GoogleTest fixture; TestWithParam would
// bring in a second Test base.
class StatisticsTimeOut : public StartupTest, public ::testing::WithParamInterface<TimeOutCase> {};

TEST_P(StatisticsTimeOut, FromTheStatisticsConfiguration)
{
    const TimeOutCase& c = GetParam();
    // Comes first: both `name` and createStatisticsDatabase() take the file name from the
    // installed settings.
    installSettings(QStringLiteral("[Estadisticas]\nBaseDeDatos=XQ_RUMBOLIPAVEN\n"));
    const QString name = suite::installSettings().value(u"Estadisticas", u"BaseDeDatos");
    if (c.database)
        createStatisticsDatabase();
    // Needs the table made just above, so a case with a stored value must also have `database`
    // set.
    if (c.stored) {
        ado::Connection stats;
        stats.Open(QStringLiteral("Provider=SQLite;Data Source=%1").arg(dir.filePath(name)));
        stats.Execute(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('BaseDeDatos', "
                                     "'TimeOut', ?)"),
                      {*c.stored});
    }
    openMain();

    VerificaConexionZR();

    EXPECT_EQ(gTimeOut, c.timeOut);
    // A failed connection must not leave an empty file behind, as SQLite by default creates a
    // missing database when opening it. There is no table to look into, so the case ends here.
    if (!c.database) {
        EXPECT_FALSE(QFile::exists(dir.filePath(name)));
        EXPECT_NE(gDBSecundaria().gCnn->State(), ado::adStateOpen);
        return;
    }
    EXPECT_EQ(gDBSecundaria().gCnn->DefaultDatabase(), name);
    // Read back from the file to tell a value that was left alone from one that was rewritten.
    const core::Variant after = query(
        QStringLiteral("SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = 'TimeOut' AND GRUPO = 'BaseDeDatos'"), name);
    if (c.storedAfter)
        EXPECT_EQ(after.toText(), QString::fromUtf16(c.storedAfter));
    else
        EXPECT_TRUE(after.isNull());
}

// 45 is the result whenever the stored value cannot be used. "30.5" rounds to the even 30 and
// keeps its text. "40000" is above 32767, the limit of a 16-bit integer, so 45 applies but the
// text stays. A missing key and "abc" both end up stored as "0".
INSTANTIATE_TEST_SUITE_P(
    Cases, StatisticsTimeOut,
    ::testing::Values(TimeOutCase{"missing_key_written_with_0", true, std::nullopt, 45, u"0"},
                      TimeOutCase{"stored_30", true, QStringLiteral("30"), 30, u"30"},
                      TimeOutCase{"rounded_half_to_even", true, QStringLiteral("30.5"), 30, u"30.5"},
                      TimeOutCase{"out_of_range_leaves_45", true, QStringLiteral("40000"), 45, u"40000"},
                      TimeOutCase{"not_a_number", true, QStringLiteral("abc"), 45, u"0"},
                      TimeOutCase{"no_database", false, std::nullopt, 45, nullptr}),
    [](const ::testing::TestParamInfo<TimeOutCase>& info) { return std::string(info.param.name); });

TEST_F(StartupTest, BlankStatisticsSettingsReadTheMainDatabase)
{
    openMain();
    // The statistics settings are blank here, so the secondary connection opens the main database.
    // The 25 written there is therefore what both the time-out and CfgZR return.
    execute(QStringLiteral("UPDATE TA_CONFIGURACION SET VALOR = '25' WHERE CLAVE = 'TimeOut'"));

    VerificaConexionZR();

    EXPECT_EQ(gTimeOut, 25);
    EXPECT_EQ(gDBSecundaria().gCnn->State(), ado::adStateOpen);
    EXPECT_EQ(gDBSecundaria().gCnn->DefaultDatabase(), gDB().gDBName);
    QString aux;
    EXPECT_EQ(CfgZR(QStringLiteral("TimeOut"), aux), QStringLiteral("25"));
    EXPECT_TRUE(prompter.prompts().empty());
}

TEST_F(StartupTest, AStatisticsDatabaseThatDoesNotOpenIsToldOnceByName)
{
    installSettings(QStringLiteral("[Estadisticas]\nBaseDeDatos=XQ_RUMBOLIPAVEN\n"));
    openMain();
    VerificaConexionZR();
    // Opening fails without a prompt. The notice is queued only after this point because it
    // belongs to the first access, not to the connection attempt.
    ASSERT_NE(gDBSecundaria().gCnn->State(), ado::adStateOpen);
    prompter.expectMsgBox(u"Atencion", u"No se pudo abrir la base de datos de estadísticas XQ_RUMBOLIPAVEN")
        .buttons(ui::vbExclamation)
        .answer(ui::vbOK);

    // Three rounds of one read and one write make six accesses to a closed connection, yet only
    // one notice may appear. Each read gives an empty text.
    for (int read = 0; read < 3; ++read) {
        QString aux = QStringLiteral("antes");
        EXPECT_EQ(CfgZR(QStringLiteral("FTP_CODIGOCTA"), aux), QString());
        GrabaCfgZR(QStringLiteral("FTP_CODIGOCTA"), QStringLiteral("C1"), {}, false, QStringLiteral("DATOS"), true);
    }

    EXPECT_EQ(prompter.prompts().size(), 1u) << "no lost-connection question, and the notice only once";
    // The failure concerns the secondary connection only; the main one still counts as open.
    EXPECT_TRUE(gDB().gOpenFlag);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("XQ_RUMBOLIPAVEN"))));
}

TEST_F(StartupTest, TwoEntryRowsAndTheExitStampClosesTheSecond)
{
    VerificaConexion(false, DemoLine);
    const std::int32_t first = gIdControlAcceso;
    // Writes a second row and moves gIdControlAcceso to it, so the exit stamp no longer reaches
    // the first row.
    RegistraIngresoTarea({});
    const std::int32_t second = gIdControlAcceso;

    EXPECT_EQ(query(EntryRows).toInt64(), 2);
    EXPECT_GT(second, first);
    EXPECT_EQ(query(QStringLiteral("SELECT MAX(ID) FROM CONTROL_ACCESO")).toInt64(), second);

    clock.setNow(QDateTime(QDate(2024, 3, 15), QTime(18, 5)));
    RegistraEgresoAcceso();
    // The marker is filled with the ID of the row to look at.
    const QString exit = QStringLiteral("SELECT EGRESO FROM CONTROL_ACCESO WHERE ID = %1");
    const core::Variant stamped = query(exit.arg(second));
    EXPECT_FALSE(stamped.isNull());
    EXPECT_TRUE(query(exit.arg(first)).isNull());

    clock.setNow(QDateTime(QDate(2024, 3, 16), QTime(9, 0)));
    // A second exit with a later clock must neither move the existing stamp nor fall back to the
    // first row, which is still open.
    RegistraEgresoAcceso();
    EXPECT_EQ(query(exit.arg(second)), stamped);
    EXPECT_TRUE(query(exit.arg(first)).isNull());
}

TEST_F(StartupTest, ThreeWrongLoginsEndTheProgram)
{
    // Prompts are queued in the order they appear: the notice about the command line's login,
    // three windows each followed by its own message, then the final refusal.
    expectFirstLoginMessage();
    for (int attempt = 0; attempt < 3; ++attempt) {
        expectLogin(QStringLiteral("ANA"), QStringLiteral("otra"));
        prompter.expectMsgBox(u"Atencion", u"Usuario o Clave incorrecta").buttons(ui::vbInformation);
    }
    prompter
        .expectMsgBox(u"Atencion!",
                      u"Demasiados intentos para iniciar sesion!\r\nComuniquese con el administrador de sistemas")
        .buttons(ui::vbCritical);

    expectProgramEnd(line(QStringLiteral("ANA"), QStringLiteral("mal")));

    // Four logins fail in all, but only the three typed in the window are recorded; the one from
    // the command line is not among them.
    EXPECT_EQ(query(QStringLiteral("SELECT COUNT(*) FROM MV_CPTEACCIONES WHERE SYSTEMUSER = 'Intento de inicio de "
                                   "sesion fallido' AND TIPO_ACCION = 'A' AND IDCOMPLEMENTO = '0'"))
                  .toInt64(),
              3);
    EXPECT_EQ(query(EntryRows).toInt64(), 0);
    EXPECT_TRUE(errorLog().contains(QStringLiteral("Demasiados intentos")));
    // The log holds the reason for the end but not the password that was typed.
    EXPECT_FALSE(errorLog().contains(QStringLiteral("otra")));
}

TEST_F(StartupTest, CancelEndsWithoutAMessage)
{
    expectFirstLoginMessage();
    expectLoginCancelled();

    expectProgramEnd(line(QStringLiteral("ANA"), QStringLiteral("mal")));

    // The only message is the one about the command line's login; cancelling adds none.
    EXPECT_EQ(prompter.messages().size(), 1);
    // One call fewer than in a start-up that succeeds, which makes three.
    EXPECT_EQ(display.calls.size(), 2);
    EXPECT_EQ(query(EntryRows).toInt64(), 0);
    EXPECT_FALSE(errorLog().isEmpty());
}

TEST_F(StartupTest, RightSecondAttemptGoesOn)
{
    expectFirstLoginMessage();
    expectLogin(QStringLiteral("ANA"), QStringLiteral("otra"));
    prompter.expectMsgBox(u"Atencion", u"Usuario o Clave incorrecta");
    // The password's letter case does not matter: "luis" is accepted for this user in other tests.
    // gPassword keeps it as typed.
    expectLogin(QStringLiteral("LUIS"), QStringLiteral("LUIS"));

    VerificaConexion(false, line(QStringLiteral("ANA"), QStringLiteral("mal")));

    EXPECT_EQ(gUsuarioLogeado, QStringLiteral("LUIS"));
    EXPECT_EQ(gPassword, QStringLiteral("LUIS"));
    EXPECT_EQ(query(QStringLiteral("SELECT USUARIO FROM CONTROL_ACCESO")).toText(), QStringLiteral("LUIS"));
    EXPECT_EQ(display.calls.last(), QStringLiteral("CartelCerrar()"));
}

TEST_F(StartupTest, AnotherDatabaseTypedInTheWindowReconnects)
{
    // The copy has the same users as the demo database, so the login can succeed there. It must
    // exist before the window names it.
    ASSERT_TRUE(QFile::copy(dir.filePath(DatabaseName), dir.filePath(QStringLiteral("otra.db"))));
    expectFirstLoginMessage();
    expectLogin(QStringLiteral("ADMIN"), QStringLiteral("admin"), QStringLiteral("otra.db"));

    VerificaConexion(false, line(QStringLiteral("ADMIN"), QStringLiteral("mal")));

    EXPECT_EQ(gDB().gDBName, QStringLiteral("otra.db"));
    EXPECT_EQ(gCadenaODBC, QStringLiteral("DSN=otra.db; UID=otra.db; PWD=otra.db"));
    EXPECT_TRUE(gEsAdministrador);
    // The entry row goes to the database chosen in the window, and the one from the command line
    // gets none.
    EXPECT_EQ(query(EntryRows, QStringLiteral("otra.db")).toInt64(), 1);
    EXPECT_EQ(query(EntryRows).toInt64(), 0);
}

// `allowed` writes the ini switch, and `passes` tells whether the login goes through without the
// window.
struct BypassCase {
    const char* name;
    const char16_t* user;
    const char16_t* password;
    bool allowed;
    bool passes;
};

void PrintTo(const BypassCase& c, std::ostream* os)
{
    *os << c.name;
}

class LoginWithoutPassword : public StartupTest, public ::testing::WithParamInterface<BypassCase> {};

TEST_P(LoginWithoutPassword, OnlyWhenTheInstallationAllowsIt)
{
    const BypassCase& c = GetParam();
    // Cases that are not allowed leave the key out altogether, so they also show that a missing
    // key means no.
    if (c.allowed)
        addToIni(QStringLiteral("\r\n[Seguridad]\r\nPermitirAccesoSinClave=si\r\n"));
    const QString commandLine = line(QString::fromUtf16(c.user), QString::fromUtf16(c.password));
    if (c.passes) {
        VerificaConexion(false, commandLine);
        EXPECT_EQ(query(EntryRows).toInt64(), 1);
        return;
    }
    // A refused login leads to the login window; cancelling it ends the program without an entry
    // row.
    expectFirstLoginMessage();
    expectLoginCancelled();
    expectProgramEnd(commandLine);
    EXPECT_EQ(query(EntryRows).toInt64(), 0);
}

// A user or a password equal to the database name, in whatever letter case, passes only with the
// switch on. Even then an unknown user is refused, and so is the text "* *" typed as a password.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoginWithoutPassword,
    ::testing::Values(BypassCase{"user_named_like_the_database", u"DEMO.DB", u"cualquiera", false, false},
                      BypassCase{"user_named_like_the_database_allowed", u"DEMO.DB", u"cualquiera", true, true},
                      BypassCase{"password_named_like_the_database", u"ANA", u"DEMO.DB", false, false},
                      BypassCase{"password_named_like_the_database_allowed", u"ANA", u"DEMO.DB", true, true},
                      BypassCase{"stored_password_of_an_unknown_user", u"NADIE", u"demo.db", true, false},
                      BypassCase{"typed_marker", u"ANA", u"* *", true, false}),
    [](const ::testing::TestParamInfo<BypassCase>& info) { return std::string(info.param.name); });

TEST_F(StartupTest, UserNameWithAQuoteIsRefusedCleanly)
{
    // The quote in the name leads to the same refusal as a wrong password. A database error would
    // bring a further message and break the count below.
    expectFirstLoginMessage();
    expectLoginCancelled();

    expectProgramEnd(line(QStringLiteral("O'Brien"), QStringLiteral("x")));

    EXPECT_EQ(prompter.messages().size(), 1);
}

TEST_F(StartupTest, CheckMatchesTheTrimmedNameOfThisSuitesUsers)
{
    openMain();
    // Blanks around the name and letter case are ignored in the comparison, but the global keeps
    // the name exactly as typed.
    EXPECT_TRUE(UsuarioValido(QStringLiteral(" ana "), QStringLiteral("ANA")));
    EXPECT_EQ(gUsuarioLogeado, QStringLiteral(" ana "));
    EXPECT_TRUE(UsuarioValido(QStringLiteral("ADMIN"), QStringLiteral("admin")));
    EXPECT_TRUE(gEsAdministrador);
    EXPECT_TRUE(gDB().gEsAdmin);
    // A failed check also takes away the administrator flag that the previous login had set.
    EXPECT_FALSE(UsuarioValido(QStringLiteral("LUIS"), QStringLiteral("otra")));
    EXPECT_FALSE(gEsAdministrador);

    // A right password is not enough: a user assigned to another SISTEMA is refused.
    execute(QStringLiteral("UPDATE TA_USUARIOS SET SISTEMA = 'OTRO' WHERE NOMBRE = 'ANA'"));
    EXPECT_FALSE(UsuarioValido(QStringLiteral("ANA"), QStringLiteral("ana")));
    // With this key set, LUIS passes once his SISTEMA is BRENVAT, while ADMIN, whose row is
    // unchanged and who passed above, is refused.
    installSettings(QStringLiteral("[Programas]\nHermano=Brenvat\n"));
    execute(QStringLiteral("UPDATE TA_USUARIOS SET SISTEMA = 'BRENVAT' WHERE NOMBRE = 'LUIS'"));
    EXPECT_TRUE(UsuarioValido(QStringLiteral("LUIS"), QStringLiteral("luis")));
    EXPECT_FALSE(UsuarioValido(QStringLiteral("ADMIN"), QStringLiteral("admin")));
}

TEST_F(StartupTest, EntryRowFollowsTheProgramLists)
{
    // The three keys give a task another name, record it without a task, or record nothing. The
    // calls below write the names in another letter case, which makes no difference.
    installSettings(QStringLiteral("[Programas]\nRegistroComo=ZRCAJA2:BRENVAT, OTRO:X\nRegistroSinTarea=SINTAREA\n"
                                   "RegistroNinguno=NADA\n"));
    openMain();
    gUsuarioLogeado = QStringLiteral("ANA");
    // query() returns the first row only, so the descending order makes that the latest entry.
    const QString last = QStringLiteral("SELECT FORMULARIO || '/' || TAREA FROM CONTROL_ACCESO ORDER BY ID DESC");

    RegistraIngresoTarea(QStringLiteral("zrcaja2"));
    EXPECT_EQ(query(last).toText(), QStringLiteral("BRENVAT/REPORTES DE CAJA"));
    RegistraIngresoTarea(QStringLiteral("SinTarea"));
    EXPECT_EQ(query(last).toText(), QStringLiteral("SINTAREA/"));
    const std::int32_t session = gIdControlAcceso;
    // A task listed under RegistroNinguno adds no row, so the count stays at two and the session
    // keeps the number of the row before.
    RegistraIngresoTarea(QStringLiteral("nada"));
    EXPECT_EQ(query(EntryRows).toInt64(), 2);
    EXPECT_EQ(gIdControlAcceso, session);

    // Without a task the server login named after the database records the program itself.
    gUsuarioLogeado = QStringLiteral("LUIS");
    RegistraIngresoTarea({});
    EXPECT_EQ(query(last).toText(), QStringLiteral("BRENVAT/BRENVAT"));
}

TEST_F(StartupTest, EntryRowThatCannotBeWrittenKeepsTheSessionNumber)
{
    openMain();
    gUsuarioLogeado = QStringLiteral("ANA");
    RegistraIngresoTarea({});
    const std::int32_t session = gIdControlAcceso;
    // Without the table the next insert fails. The database's own text is shown to the operator,
    // and the number of the earlier row stays valid.
    execute(QStringLiteral("DROP TABLE CONTROL_ACCESO"));
    prompter.expectMsgBox(u"Aviso al Operador!", u"no such table: Control_Acceso").answer(ui::vbOK);

    RegistraIngresoTarea({});

    EXPECT_EQ(gIdControlAcceso, session);
}

TEST_F(StartupTest, ErrorFiveIsPassedOver)
{
    // Error 5 in the progress window does not stop the start-up: the login, the entry row and the
    // closing call still follow. AnyOtherErrorEndsTheProgram raises 91 at the same place for
    // contrast.
    display.failAt(QStringLiteral("CartelMostrar"), core::VbError(5, QStringLiteral("Invalid procedure call")));

    VerificaConexion(false, DemoLine);

    EXPECT_EQ(gUsuarioLogeado, QStringLiteral("ANA"));
    EXPECT_EQ(query(EntryRows).toInt64(), 1);
    EXPECT_EQ(display.calls.last(), QStringLiteral("CartelCerrar()"));
}

TEST_F(StartupTest, AnyOtherErrorEndsTheProgram)
{
    display.failAt(QStringLiteral("CartelMostrar"), core::VbError(91, QStringLiteral("Object variable not set")));

    expectProgramEnd(DemoLine);

    // The progress window is closed even when the start-up fails.
    EXPECT_EQ(display.calls.last(), QStringLiteral("CartelCerrar()"));
    EXPECT_TRUE(errorLog().contains(QStringLiteral("91")));
    EXPECT_EQ(query(EntryRows).toInt64(), 0);
    // The error comes before the login, so no user has been set yet.
    EXPECT_TRUE(gUsuarioLogeado.isEmpty());
}

TEST_F(StartupTest, MaskFileThatCannotBeWrittenEndsTheProgram)
{
    // A folder that has the mask file's name makes it impossible to write the file.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("consultas.trv")));

    expectProgramEnd(DemoLine);

    EXPECT_TRUE(errorLog().contains(QStringLiteral("75")));
}

} // namespace

namespace {

TEST_F(StartupTest, EmptyLineAsksInTheLoginWindow)
{
    // SetUp leaves the login window factory empty, so this test registers the program's own
    // window.
    session::registerLoginWindow();
    prompter.expectModal(u"frmAcceso").drive([](QDialog& window) {
        const auto set = [&](const char* name, const char* text) {
            window.findChild<QLineEdit*>(QString::fromLatin1(name))->setText(QString::fromLatin1(text));
        };
        set("TxtUserId", "ANA");
        set("TxtUserPassword", "ana");
        set("TxtDbName", "demo.db");
        set("TxtServidor", "SRV01");
        // Clicks the button instead of calling accept() as expectLogin does, so the window's own
        // handling of the button runs.
        window.findChild<QPushButton*>(QStringLiteral("bcAceptar"))->click();
    });

    VerificaConexion(false, QString());

    EXPECT_EQ(gUsuarioLogeado, QStringLiteral("ANA"));
    EXPECT_EQ(gDB().gDBName, QStringLiteral("demo.db"));
    EXPECT_EQ(gCaja, QStringLiteral("1"));
    EXPECT_EQ(query(EntryRows).toInt64(), 1);
}

TEST_F(StartupTest, OpenConnectionKeepsTheSessionsUser)
{
    // The connection is already open when the start-up runs, so the user on the line is ignored:
    // ANA and cash desk 3 stay, not LUIS and 1. The ODBC string is still built and the entry row
    // still written.
    openMain();
    gUsuarioLogeado = QStringLiteral("ANA");
    gPassword = QStringLiteral("ana");
    gCaja = QStringLiteral("3");

    VerificaConexion(false, line(QStringLiteral("LUIS"), QStringLiteral("luis")));

    EXPECT_EQ(gUsuarioLogeado, QStringLiteral("ANA"));
    EXPECT_EQ(gCaja, QStringLiteral("3"));
    EXPECT_EQ(gCadenaODBC, QStringLiteral("DSN=demo.db; UID=demo.db; PWD=demo.db"));
    EXPECT_EQ(query(QStringLiteral("SELECT USUARIO FROM CONTROL_ACCESO")).toText(), QStringLiteral("ANA"));
}

} // namespace
