/*
 * Takes a program from its command line to an open database, a checked user and, where the program
 * records one, an entry row in Control_Acceso. The line is parsed into session globals, the
 * connection is opened, services and settings are loaded and the user is checked, with a login
 * window when that check fails; naming another database or server there leads back to connecting.
 * Errors on this path end the program, apart from one number that is passed over, while the
 * statistics connection and the entry row tolerate failures. All parts share the connection
 * objects and the session globals, so the order of steps matters.
 */
#include "session/startup.h"

#include "session/command_line.h"
#include "session/config_store.h"
#include "session/lookup_masks.h"
#include "session/lookup_settings.h"
#include "session/settings_load.h"
#include "session/suite_objects.h"

#include "db/audit_rows.h"
#include "db/batch_runner.h"
#include "db/date_formats.h"
#include "db/db_dll.h"
#include "db/login_window.h"
#include "db/program_end_log.h"
#include "db/statement_builder.h"
#include "platform/suite/install_settings.h"
#include "platform/sys/clock.h"
#include "platform/sys/folders.h"
#include "platform/sys/program_end.h"
#include "platform/ui/progress_display.h"
#include "platform/ui/prompter.h"
#include "state/session_state.h"

#include "core/format.h"
#include "core/numbers.h"
#include "core/step_runner.h"
#include "core/text.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QLineEdit>

#include <memory>
#include <utility>

namespace ModGlobal {
namespace {

const QString IniName = QStringLiteral("Osmirel.INI");
const QString StoredPasswordMarker = QStringLiteral("* *");
const QString CrLf = QStringLiteral("\r\n");
constexpr std::int16_t DefaultTimeOut = 45;
// ADO's read-uncommitted level: the session's queries do not wait for other sessions' locks and
// may see rows that are not yet committed.
constexpr long ReadUncommitted = 256;
// The runtime's "invalid procedure call or argument": the start-up passes over the statement.
constexpr long InvalidProcedureCall = 5;

QString runningProgram()
{
    return QCoreApplication::applicationName();
}

QString installValue(QStringView section, QStringView key, const QString& defaultValue = {})
{
    return suite::installSettings().value(section, key, defaultValue);
}

// Whether a user named like the database, or a password named like it, may stand for a checked login.
bool accessWithoutPasswordAllowed()
{
    const QString allowed = gIni().LeeValor(IniName, QStringLiteral("Seguridad"),
                                            QStringLiteral("PermitirAccesoSinClave"), QStringLiteral("NO"));
    return core::equalsNoCase(core::trim(allowed), u"SI");
}

// The reason is noted first because endProgram does not come back.
[[noreturn]] void endStartup(const QString& reason)
{
    db::noteProgramEndReason(QStringLiteral("VerificaConexion"), reason, 0);
    sys::endProgram();
}

// Code after a step list run with this answer can count on no error other than number 5 having
// occurred. The progress display is closed before the program ends.
int startupErrorAnswer(const core::VbError& error)
{
    if (error.number() == InvalidProcedureCall)
        return core::AnswerIgnore;
    ui::progressDisplay().CartelCerrar();
    endStartup(QStringLiteral("Error %1 en el inicio: %2").arg(error.number()).arg(error.description()));
}

// For work the session can do without: the statistics connection and the entry row.
int passOver(const core::VbError&)
{
    return core::AnswerIgnore;
}

QLineEdit& box(QDialog& window, const char16_t* name)
{
    return db::loginControl<QLineEdit>(window, QString::fromUtf16(name));
}

// The session's connection and login, from the command line to the entry row.
class Startup {
public:
    // The line and the connection string are kept as references, so both must outlive the object.
    // VerificaConexion meets this by building and running it in one expression.
    Startup(bool ultimoValor, const QString& linea, QString& connString, std::int32_t lCursor)
        : ultimoValor_(ultimoValor), linea_(linea), connString_(connString), lCursor_(lCursor)
    {}

    void run();

private:
    // OtherConnection means the user was accepted but named a different database or server, so run
    // must connect again and repeat the check there.
    enum class LoginOutcome { LoggedIn, OtherConnection };

    bool step(const core::Step& statement) { return core::runSteps(startupErrorAnswer, {statement}); }
    QString lineFromIni() const;
    void readLine();
    void connect();
    void prepareServices();
    void readStoredPassword();
    bool userIsValid();
    LoginOutcome loginLoop();

    bool ultimoValor_;
    const QString& linea_;
    QString& connString_;
    std::int32_t lCursor_;
    // The program's folder with its closing bar; the help file, the printing object and the
    // settings load build on it.
    QString folder_;
    QString text_;
    // The parsed line. loginLoop overwrites its database and server before connect is called
    // again.
    session::CommandLineValues line_;
    // Good for one use: readStoredPassword clears it on its first call.
    bool storedPassword_ = false;
};

void Startup::run()
{
    core::runSteps(startupErrorAnswer,
                   {
                       [] { ui::progressDisplay().CartelInicio(QStringLiteral("Conectando Base de Datos"), false); },
                       [] {
                           bool cancelado = false;
                           ui::progressDisplay().CartelMostrar(
                               cancelado, core::Variant(QStringLiteral("Iniciando Aplicacion")),
                               core::Variant(runningProgram()), core::Variant(QStringLiteral("Espere por favor")));
                       },
                       [&] {
                           folder_ = gUtil().AgregaBarra(sys::programFolder());
                           gArchivoAyuda = folder_ + QStringLiteral("htmlhelp\\korvavintoplus.chm");
                       },
                       [] {
                           // Black letters on white, in force until CfgMasUsadas reads the
                           // configured colours.
                           gColorLetra = 0;
                           gColorFondo = 0xFFFFFF;
                       },
                       [&] {
                           // A line given by the caller wins over the process's own command line.
                           // The last values of the INI file are used only when that text is blank
                           // and the caller asked for them.
                           text_ = linea_.isEmpty() ? session::commandLine() : linea_;
                           if (core::trim(text_).isEmpty() && ultimoValor_)
                               text_ = lineFromIni();
                       },
                       [] { gPcUsuario = ClaveEstacion(); },
                       [] {
                           // gPcUsuario names the INI section, so the step before this one has to
                           // set it first.
                           gFlatToolbars = core::val(gIni().LeeValor(
                               IniName, gPcUsuario, QStringLiteral("FlatToolbars"), QStringLiteral("1")));
                       },
                   });
    // With a connection already open, the line is neither parsed nor used to connect, but the
    // services are still prepared and the user is still checked.
    if (!gDB().gOpenFlag) {
        readLine();
        connect();
    }
    // Goes round again only when the login window named another connection. Services and settings
    // are then prepared afresh, since they depend on the database, and the user is checked against
    // the new one.
    for (;;) {
        prepareServices();
        readStoredPassword();
        if (userIsValid() || loginLoop() == LoginOutcome::LoggedIn)
            break;
        connect();
    }
    // The entry is recorded only here, once a user has been accepted, whichever way the loop
    // ended.
    core::runSteps(startupErrorAnswer,
                   {
                       [] { RegistraIngresoTarea({}); },
                       [] { ui::progressDisplay().CartelCerrar(); },
                   });
}

// Builds a line in the command line's own form, so that readLine needs just one parser. The
// section joins machine, user and a fixed ending: PC1 and ana give "PC1|ANABaseDeDatos".
QString Startup::lineFromIni() const
{
    const QString section =
        gEntorno().NombrePC().toUpper() + u'|' + gEntorno().NombreUsuario().toUpper() + QStringLiteral("BaseDeDatos");
    const auto read = [&](const char16_t* key, const QString& defaultValue = {}) {
        return gIni().LeeValor(IniName, section, QString::fromUtf16(key), defaultValue);
    };
    const auto withoutBars = [](const QString& value) { return gUtil().QuitaCaracteres(value, QStringLiteral("|")); };
    const QString servidor = withoutBars(read(u"Servidor"));
    const QString dbName = withoutBars(read(u"DbName"));
    // The installation's default is enciphered before it is offered, because whatever the read
    // returns is deciphered afterwards. The same holds for the value below.
    const QString usuario =
        withoutBars(gUtil().Desencripta(read(u"Usuario", gUtil().Encripta(installValue(u"ConexionIni", u"Usuario")))));
    const QString password = withoutBars(
        gUtil().Desencripta(read(u"UserPassWord", gUtil().Encripta(installValue(u"ConexionIni", u"Clave")))));
    return QStringLiteral("@server=") + servidor + QStringLiteral("; @dbname= ") + dbName
        + QStringLiteral("; @usuario= ") + usuario + QStringLiteral("; @Password= ") + password
        + QStringLiteral("; @ParametroAdicional=; @Caja=1;korva@");
}

void Startup::readLine()
{
    core::runSteps(
        startupErrorAnswer,
        {
            [&] {
                // The parser receives the present session values and returns a full set. The
                // globals are assigned after it has finished, so an error while parsing leaves
                // them untouched.
                const session::CommandLineSession before{gParametroAdicional, gMenu, gUsuarioLogeado, gPassword, gCaja};
                line_ = session::readCommandLine(text_, before, accessWithoutPasswordAllowed());
                gParametroAdicional = line_.session.parametroAdicional;
                gMenu = line_.session.menu;
                gUsuarioLogeado = line_.session.usuarioLogeado;
                gPassword = line_.session.password;
                gCaja = line_.session.caja;
                storedPassword_ = line_.storedPassword;
            },
            [&] { session::applyOracleServer(line_, connString_); },
        });
}

// Returns only with an open connection; otherwise the program ends. It works from line_, which the
// caller must have filled by readLine or loginLoop.
void Startup::connect()
{
    DB_Dll& db = gDB();
    core::runSteps(startupErrorAnswer,
                   {
                       [&] {
                           db.gUsuario = line_.database;
                           db.gDBName = line_.database;
                           db.gUserPassWord = line_.database;
                       },
                       [&] { db.gServidor = ObtieneIP(line_.server); },
                       [&] {
                           // The first argument of the opening call is true when the line lacks a
                           // user or a server.
                           const bool ask = core::trim(line_.user).isEmpty() || core::trim(line_.server).isEmpty();
                           db.OpenServerADODB(ask, lCursor_, connString_, true, true);
                       },
                   });
    // A flag left raised over a connection that is not open would let the session go on without one.
    if (!db.gOpenFlag || !db.gCnn.exists() || db.gCnn->State() != ado::adStateOpen)
        endStartup(QStringLiteral("La conexion a la base de datos no se abrio"));
    // VerificaConexionZR has to come first, since it settles the gTimeOut that the next step gives
    // to the main connection.
    core::runSteps(startupErrorAnswer,
                   {
                       [] { VerificaConexionZR(); },
                       [&] { db.gCnn->setCommandTimeout(gTimeOut); },
                       [&] { db.gCnn->setIsolationLevel(ReadUncommitted); },
                   });
}

// Runs after every connection, so the ODBC string, the default database and the look-up settings
// follow a change made in the login window. Without a database name it does nothing.
void Startup::prepareServices()
{
    DB_Dll& db = gDB();
    if (db.gDBName.isEmpty())
        return;
    core::runSteps(startupErrorAnswer,
                   {
                       [&] {
                           gCadenaODBC = QStringLiteral("DSN=") + db.gDBName + QStringLiteral("; UID=") + db.gUsuario
                               + QStringLiteral("; PWD=") + db.gUserPassWord;
                       },
                       [&] { gImpresion().setPPathSistema(folder_); },
                       [&] { db.gCnn->setDefaultDatabase(db.gDBName); },
                       [&] {
                           // The mask path is stored here because the next step tests that very
                           // file and has the masks created when it is missing.
                           session::LookupSettings& lookup = session::lookupSettings();
                           lookup.gConnString = db.gConnString;
                           lookup.gUsarMascarasConsultas = true;
                           lookup.gRutaMascaraConsultas = RutaMascaras();
                       },
                       [] {
                           if (!QFileInfo(session::lookupSettings().gRutaMascaraConsultas).isFile())
                               CreaMascarasConsulta();
                       },
                       [&] { CfgMasUsadas(folder_); },
                   });
}

// On a second turn of run's loop the flag is already cleared, so the password typed in the login
// window stays as it is.
void Startup::readStoredPassword()
{
    // Only the marker the command line set stands for the stored password, never one typed as such.
    if (!std::exchange(storedPassword_, false) || !core::equalsNoCase(gPassword, StoredPasswordMarker))
        return;
    step([] {
        DB_Dll& db = gDB();
        ado::Recordset user;
        db.AbrirRecordset(QStringLiteral("Select * from ta_usuarios  with(nolock)  where Nombre = ")
                              + db.SQLValue(core::trim(gUsuarioLogeado)),
                          user);
        // When no such user exists the password keeps the marker, and the check that follows deals
        // with the unknown user.
        if (!user.Eof())
            gPassword = gUtil().Desencripta(gUtil().ValorCampo(user(QStringLiteral("Password")).Value()).toText());
        db.CierraRecordset(user);
    });
}

bool Startup::userIsValid()
{
    // A check that could not be made is no pass.
    bool valid = false;
    // Error number 5 is passed over by the step and leaves the result false; other errors end the
    // program before it returns.
    step([&] { valid = UsuarioValido(gUsuarioLogeado, gPassword); });
    return valid;
}

// Called after a first check has failed, so it opens with the message about it. It returns only
// with an accepted user: cancelling, or a third refusal, ends the program.
Startup::LoginOutcome Startup::loginLoop()
{
    ui::prompter().msgBox(QStringLiteral("El usuario o clave en la base de datos es incorrecto!") + CrLf
                              + QStringLiteral("Intentelo nuevamente"),
                          ui::vbCritical, QStringLiteral("Atencion!"));
    DB_Dll& db = gDB();
    const std::unique_ptr<QDialog> window = db::createLoginWindow();
    // One window serves all the attempts and is filled again from the current connection before
    // each of them.
    for (int attempt = 1; attempt <= 3; ++attempt) {
        db::fillLoginWindow(*window, db.gDBName, db.gServidor);
        if (ui::prompter().runModal(*window) != QDialog::Accepted)
            endStartup(QStringLiteral("Inicio de sesion cancelado"));
        // "Conectar" leaves the boxes' user and password in the session.
        gUsuarioLogeado = box(*window, u"TxtUserId").text();
        gPassword = box(*window, u"TxtUserPassword").text();
        // The user is checked on the connection that is open now, before the database and server
        // boxes are looked at. If those differ, run repeats the check on the new connection.
        if (userIsValid()) {
            const QString dbName = box(*window, u"TxtDbName").text();
            const QString servidor = box(*window, u"TxtServidor").text();
            if (core::equalsNoCase(dbName, db.gDBName) && core::equalsNoCase(servidor, db.gServidor))
                return LoginOutcome::LoggedIn;
            // connect takes its target from these two fields; the user and password are already in
            // the session globals.
            line_.database = dbName;
            line_.server = servidor;
            return LoginOutcome::OtherConnection;
        }
        ui::prompter().msgBox(QStringLiteral("Usuario o Clave incorrecta"), ui::vbInformation,
                              QStringLiteral("Atencion"));
        // A refused attempt is recorded, the third included; a cancelled window ends the program
        // before reaching this point.
        QString complemento = QStringLiteral("0");
        RegistraAccionCpte({}, {}, complemento, true, false, false,
                           QStringLiteral("Intento de inicio de sesion fallido"), {}, false);
    }
    ui::prompter().msgBox(QStringLiteral("Demasiados intentos para iniciar sesion!") + CrLf
                              + QStringLiteral("Comuniquese con el administrador de sistemas"),
                          ui::vbCritical, QStringLiteral("Atencion!"));
    endStartup(QStringLiteral("Demasiados intentos para iniciar sesion"));
}

// The names under which sibling programs are recorded: "NAME:RECORDED" pairs separated by commas.
QString recordedProgramName(const QString& program)
{
    const QStringList pairs = installValue(u"Programas", u"RegistroComo").split(u',', Qt::SkipEmptyParts);
    for (const QString& pair : pairs) {
        // An entry without a colon, or with nothing before it, is skipped, and the first match
        // wins. With "VENTAS:GESTION", the program "ventas" is recorded as "GESTION"; a program
        // without a pair keeps its own name.
        const qsizetype colon = pair.indexOf(u':');
        if (colon > 0 && core::equalsNoCase(core::trim(pair.left(colon)), core::trim(program)))
            return core::trim(pair.mid(colon + 1));
    }
    return program;
}

// Unlike session::runningProgramIsListed, this tests a name given by the caller, which may be a
// form or the name a program is recorded under.
bool programIsListed(QStringView key, const QString& program)
{
    QStringList names = installValue(u"Programas", key).split(u',', Qt::SkipEmptyParts);
    for (QString& name : names)
        name = core::trim(name);
    return gUtil().EstaEnLista(program, names);
}

// The entry and exit times of CONTROL_ACCESO, "dd/mm/yy hh:mm".
QString accessTime()
{
    // Date and time come from a single reading of the clock, so an entry made at midnight cannot
    // pair one day's date with the next day's time.
    const QDateTime now = sys::clock().now();
    return core::format(now, FmtFecha()) + u' ' + core::format(now, FmtHora());
}

bool isMainMenuProgram()
{
    return core::equalsNoCase(runningProgram(), u"OSMIREL");
}

// The task is the name of a menu entry assigned to the user whose process contains the program's
// name. Failing that, the main menu has a fixed name, and a connection under the database's own
// name or the supervisor's takes the running program's name. Otherwise the task stays empty, as it
// does for programs listed under RegistroSinTarea.
QString taskOf(const QString& program)
{
    if (programIsListed(u"RegistroSinTarea", program))
        return {};
    DB_Dll& db = gDB();
    ado::Recordset task;
    db.AbrirRecordset(QStringLiteral("SELECT TA_TAREAS.USUARIO, TA_MENU.Proceso, TA_MENU.Clave , TA_MENU.Nombre ")
                          + QStringLiteral(" FROM TA_TAREAS  with(nolock) INNER JOIN TA_MENU ON TA_TAREAS.TAREA = "
                                           "TA_MENU.Clave ")
                          + QStringLiteral(" WHERE (TA_TAREAS.USUARIO = ") + db.SQLValue(gUsuarioLogeado + u' ')
                          + QStringLiteral(") AND (TA_MENU.Proceso LIKE ") + db.SQLValue(u'%' + program + u'%')
                          + QStringLiteral(")"),
                      task);
    QString nombre;
    if (!task.Eof())
        nombre = gUtil().ValorCampo(task(QStringLiteral("Nombre")).Value()).toText();
    else if (isMainMenuProgram())
        nombre = QStringLiteral("Menu Principal");
    else if (core::equalsNoCase(db.gUsuario, db.gDBName)
             || core::equalsNoCase(db.gUsuario, installValue(u"Programas", u"Supervisor")))
        nombre = runningProgram();
    db.CierraRecordset(task);
    return nombre;
}

} // namespace

void VerificaConexion(bool UltimoValor, const QString& Linea, QString& ConnString, std::int32_t lCursor)
{
    Startup(UltimoValor, Linea, ConnString, lCursor).run();
}

// Opens the secondary connection used for statistics and settles gTimeOut. The default is set
// before anything can fail, so a session without this connection still has a usable limit.
void VerificaConexionZR()
{
    gTimeOut = DefaultTimeOut;
    DB_Dll& zr = gDBSecundaria();
    const DB_Dll& main = gDB();
    // A setting left blank takes the main connection's: the statistics then live in the main database.
    const auto setting = [](QStringView key, const QString& mainValue) {
        const QString value = installValue(u"Estadisticas", key);
        return core::trim(value).isEmpty() ? mainValue : value;
    };
    const QString database = core::trim(setting(u"BaseDeDatos", main.gDBName));
    const auto isOpen = [&zr] { return zr.gCnn.exists() && zr.gCnn->State() == ado::adStateOpen; };
    core::runSteps(passOver,
                   {
                       [&] {
                           // connect may run more than once in a start-up, so a connection left
                           // from the earlier turn is closed before its settings are replaced.
                           if (isOpen())
                               zr.gCnn->Close();
                       },
                       [&] { zr.gProveedor = DB_Dll::pSQLOLEDB(); },
                       [&] { zr.gServidor = main.gServidor; },
                       [&] {
                           zr.gDBName = database;
                           zr.gUsuario = setting(u"Usuario", main.gUsuario);
                           zr.gUserPassWord = setting(u"Clave", main.gUserPassWord);
                       },
                       [&] { zr.OpenServerADODB(false, 3, {}, true, false); },
                       [&] {
                           if (isOpen())
                               zr.gCnn->setDefaultDatabase(database);
                       },
                       [&] {
                           if (!isOpen())
                               return;
                           QString aux;
                           // Read from the secondary database, hence the test for an open
                           // connection. A value cInt cannot hold raises, and the default set at
                           // the start remains.
                           gTimeOut = core::cInt(core::val(CfgZR(QStringLiteral("TimeOut"), aux)));
                       },
                       [&] {
                           // Stores a 0 under the key when the reading gave 0; the next step then
                           // turns that 0 into the default of 45 for this session.
                           if (isOpen() && gTimeOut == 0)
                               GrabaCfgZR(QStringLiteral("TimeOut"), 0, {}, false, QStringLiteral("BaseDeDatos"), true);
                       },
                       [] {
                           if (gTimeOut == 0)
                               gTimeOut = DefaultTimeOut;
                       },
                   });
}

// Only cuts text and looks nothing up: what follows the first slash is kept, then what precedes
// the first colon. "tcp/SRV1:1433" gives "SRV1", and a plain "SRV1" comes back unchanged.
QString ObtieneIP(const QString& Servidor)
{
    QString address = Servidor;
    if (const qsizetype slash = address.indexOf(u'/'); slash >= 0)
        address = address.mid(slash + 1);
    if (const qsizetype colon = address.indexOf(u':'); colon >= 0)
        address = address.left(colon);
    return address;
}

bool UsuarioValido(const QString& Usuario, const QString& Password)
{
    DB_Dll& db = gDB();
    if (core::equalsNoCase(Usuario, db.gDBName) && accessWithoutPasswordAllowed()) {
        gUsuarioLogeado = Usuario;
        return true;
    }
    const QString sibling = core::trim(installValue(u"Programas", u"Hermano"));
    // When the running program is the one configured as sibling, only users registered for that
    // system are found. Any other program, or a blank setting, looks among the two fixed systems.
    const QString sistema = !sibling.isEmpty() && core::equalsNoCase(runningProgram(), sibling)
        ? QStringLiteral("SISTEMA = ") + db.SQLValue(sibling)
        : QStringLiteral("(SISTEMA = 'osmirel' OR SISTEMA = 'KORVA')");
    ado::Recordset user;
    db.AbrirRecordset(QStringLiteral("SELECT * FROM TA_USUARIOS WHERE NOMBRE = ") + db.SQLValue(core::trim(Usuario))
                          + QStringLiteral(" AND ") + sistema,
                      user, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly);
    if (user.Eof()) {
        db.CierraRecordset(user);
        return false;
    }
    gUsuarioLogeado = Usuario;
    const QString stored = gUtil().Desencripta(gUtil().ValorCampo(user(QStringLiteral("Password")).Value()).toText());
    const bool administrador = user(QStringLiteral("Administrador")).Value().toBool();
    gEsAdministrador = administrador;
    db.gEsAdmin = administrador;
    db.CierraRecordset(user);
    return core::equalsNoCase(Password, stored);
}

// An empty form name stands for the running program. Preparation, task look-up and writing run as
// separate step lists, so a failure in one does not keep the next from running.
void RegistraIngresoTarea(const QString& Formulario)
{
    QString program = Formulario.isEmpty() ? runningProgram() : Formulario;
    QString task;
    bool recordsNothing = false;
    // The name is replaced by its recorded one before the lists are consulted, so RegistroNinguno
    // and RegistroSinTarea must hold recorded names.
    core::runSteps(passOver,
                   {
                       [] {
                           if (gUsuarioLogeado.isEmpty())
                               gUsuarioLogeado = gDB().gUsuario;
                       },
                       [&] { program = recordedProgramName(program); },
                       [&] { recordsNothing = programIsListed(u"RegistroNinguno", program); },
                   });
    if (recordsNothing)
        return;
    // A failed look-up leaves the task empty and the row is still written.
    core::runSteps(passOver, {[&] { task = taskOf(program); }});
    // Tests the running program, not the form name, so the main menu writes no entry row for its
    // forms either.
    if (isMainMenuProgram())
        return;

    // The statement list starts with one empty element, as the builder expects.
    QStringList statements{QString()};
    bool built = false;
    bool recorded = false;
    core::runSteps(
        passOver,
        {
            [&] {
                const auto upperTrim = [](const QString& text) { return core::trim(text).toUpper(); };
                // The fields gather in gCamposSql, from which ArmaSentenciaSql builds the
                // statement. Only the first field passes true as its last argument; keep it so
                // when adding or moving fields.
                AgregaCampoSql(QStringLiteral("Maquina"), upperTrim(gEntorno().NombrePC()), QStringLiteral("'"), true);
                AgregaCampoSql(QStringLiteral("Usuario"), upperTrim(gUsuarioLogeado), QStringLiteral("'"), false);
                AgregaCampoSql(QStringLiteral("Formulario"), upperTrim(program), QStringLiteral("'"), false);
                AgregaCampoSql(QStringLiteral("Tarea"), upperTrim(task), QStringLiteral("'"), false);
                AgregaCampoSql(QStringLiteral("Ingreso"), accessTime(), QStringLiteral("'"), false);
                AgregaCampoSql(QStringLiteral("NombreUsuario"), QString(gUsuarioLogeado), QStringLiteral("'"), false);
                QString condicion;
                ArmaSentenciaSql(gCamposSql, statements, QStringLiteral("Control_Acceso"), false, condicion);
                built = true;
            },
            [&] {
                bool error = false;
                long nroError = 0;
                QString lote, textoError;
                GActualizarDatoScript(statements, error, nroError, false, false, lote, textoError, true);
                // This step also runs when the one before it failed, so the absence of an error is
                // not enough: the statement must have been built as well.
                recorded = built && !error;
            },
            [&] {
                // A row that was not written leaves the session number as it was.
                if (recorded)
                    gIdControlAcceso = static_cast<std::int32_t>(gDB().gCnn->LastIdentity().toInt64());
            },
        });
}

// Closes the row whose number RegistraIngresoTarea left in gIdControlAcceso. The EGRESO IS NULL
// condition keeps a second call from overwriting the first exit time. A database error is shown to
// the user and goes no further.
void RegistraEgresoAcceso()
{
    try {
        gDB().EjecutaConsultaSQL(QStringLiteral("UPDATE CONTROL_ACCESO ") + QStringLiteral(" SET EGRESO = '")
                                 + accessTime() + u'\'' + QStringLiteral(" WHERE EGRESO IS NULL AND ")
                                 + QStringLiteral(" ID = ") + QString::number(gIdControlAcceso));
    } catch (const core::VbError& error) {
        ui::prompter().msgBox(error.description(), ui::vbOKOnly, QCoreApplication::applicationName());
    }
}

// Gives machine and user in capitals, such as "PC1|ANA", cut to 50 characters: a 30-letter machine
// and a 25-letter user make 56, so the last 6 letters of the user are lost. lineFromIni builds its
// section from the uncut names.
QString ClaveEstacion()
{
    const QString key = gEntorno().NombrePC().toUpper() + u'|' + gEntorno().NombreUsuario().toUpper();
    return core::trim(key).size() > 50 ? key.left(50) : key;
}

} // namespace ModGlobal
