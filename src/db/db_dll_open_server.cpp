/*
 * Opens the server connection, SQL Server or Oracle, and sets the administrator flag.
 * OpenServerADODB first has prepareServerConnection settle gConnString, possibly through the login
 * window, then opens gCnn and, if asked, calls readAdministratorFlag. One error handler,
 * openServerErrorAnswer, serves all three stages; it may show the login window again and rebuild
 * gConnString before a retry. The string is built from gDBName, gServidor, gUsuario and
 * gUserPassWord, so it must be rebuilt after they change.
 */
#include "db/db_dll.h"
#include "db/login_window.h"

#include "platform/ado/login_connection_string.h"
#include "platform/ui/prompter.h"
#include "state/session_state.h"

#include "core/numbers.h"
#include "core/program_name.h"
#include "core/step_runner.h"
#include "core/text.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

const QString CrLf = QStringLiteral("\r\n");

QString connectionErrorQuestion(const ado::Error& error)
{
    const DB_Dll& main = ModGlobal::gDB();
    return QStringLiteral(" Estado de Sql: ") + error.SQLState() + u'\r' + QStringLiteral("Numero de Error: ")
        + QString::number(error.Number()) + u'\r' + QStringLiteral("Descripcion: ") + error.Description() + u'\r'
        + QStringLiteral("Codigo Nativo: ") + QString::number(error.NativeError()) + u'\r' + CrLf
        + QStringLiteral("Nombre de Proceso: ") + core::programName() + u'\r' + CrLf + CrLf
        + QStringLiteral("1. Verifique el Usuario, contraseña y base de datos") + CrLf
        + QStringLiteral("2. Verifique el nombre del servidor, quizas necesite agregarle el nombre de la instancia, "
                         "por ejemplo : ")
        + main.gServidor + QStringLiteral("\\KORVAVINTO") + CrLf
        + QStringLiteral("3. Verifique si el inicio de sesion para el usuario ") + main.gUsuario
        + QStringLiteral(" existe") + CrLf + CrLf + CrLf + QStringLiteral(" - Desea Intentarlo Nuevamente??? ");
}

} // namespace

// A # in gServidor selects Oracle, where the server name itself is not passed on.
QString DB_Dll::serverConnectionString() const
{
    if (gServidor.contains(u'#'))
        return ado::oracleConnectionString(gDBName, gUsuario, gUserPassWord);
    // With every value braced the text so far holds no Connect Timeout item of its own.
    return ado::serverConnectionString(pSQLOLEDB(), gServidor, gDBName, gUsuario, gUserPassWord)
        + QStringLiteral("Connect Timeout=5;") + gExtended;
}

// A cancel leaves the names and the provider as they were and only clears gOpenFlag. On acceptance
// the fields are replaced, but gConnString is not: callers must rebuild it.
bool DB_Dll::loginWindowStep()
{
    const std::unique_ptr<QDialog> window = db::createLoginWindow();
    db::fillLoginWindow(*window, gDBName, gServidor);
    auto& platform = db::loginControl<QComboBox>(*window, QStringLiteral("CboPlataformaDB"));

    const bool aceptar = ui::prompter().runModal(*window) == QDialog::Accepted;
    // At this point the flag records that the operator accepted, not that a connection is open.
    gOpenFlag = aceptar;
    if (!aceptar)
        return false;
    gDBName = db::loginControl<QLineEdit>(*window, QStringLiteral("TxtDbName")).text();
    gServidor = db::loginControl<QLineEdit>(*window, QStringLiteral("TxtServidor")).text();
    // The suite's server logins are named after their database, with that name as password.
    gUsuario = gDBName;
    gUserPassWord = gDBName;
    if (platform.currentIndex() > 0) {
        gProveedor = QStringLiteral("OraOLEDB.Oracle.1");
        // The # is what serverConnectionString tests. "SRV" becomes "#SRV", and the check keeps a
        // second pass through the window from making it "##SRV".
        if (!gServidor.contains(u'#'))
            gServidor.prepend(u'#');
    } else {
        gProveedor = ModGlobal::gDB().pSQLOLEDB();
    }
    return true;
}

// The order of the tests matters. Errors with ADO details go to the operator first if they may be
// shown; an already open connection is closed and retried once; what remains ends the opening,
// quietly or with a message.
int DB_Dll::openServerErrorAnswer(const core::VbError& error, bool MuestraError, bool& closedAndRetried)
{
    const bool alreadyOpen = error.number() == ado::adErrObjectOpen;
    if (MuestraError && gCnn->Errors().Count() > 0) {
        const int answer =
            ui::prompter().msgBox(connectionErrorQuestion(gCnn->Errors()(0)), ui::vbYesNo + ui::vbCritical,
                                  QStringLiteral(" Error de Conexion a Base de Datos"));
        if (answer != ui::vbYes) {
            gOpenFlag = false;
            return 0;
        }
        // The question shows the first entry of the collection, so an old one left there could be
        // shown for the next failure.
        gCnn->Errors().Clear();
        if (!loginWindowStep())
            return 0;
        // The opening step reads gConnString when it runs, so a retry needs the new values in it
        // by then.
        gConnString = serverConnectionString();
        return core::AnswerRetry;
    }
    if (alreadyOpen && !closedAndRetried) {
        // Shared by all stages of one OpenServerADODB call: a second already-open error skips this
        // branch and gives up below.
        closedAndRetried = true;
        try {
            gCnn->Close();
        } catch (const core::VbError&) {
        }
        return core::AnswerRetry;
    }
    if (!MuestraError || alreadyOpen) {
        gOpenFlag = false;
        return 0;
    }
    ui::prompter().msgBox(error.description(), ui::vbOKOnly);
    return 0;
}

// Returns false both when the steps failed and when the login window was cancelled. A cancel
// raises no error, so it needs its own flag beside the result of runSteps.
bool DB_Dll::prepareServerConnection(bool PideParametrosSQL, const QString& ConnString,
                                     const core::ErrorHandler& onError)
{
    bool cancelled = false;
    const bool prepared = core::runSteps(
        onError,
        {
            [&] { gOpenFlag = true; },
            [&] {
                if (core::trim(gProveedor).isEmpty())
                    gProveedor = QStringLiteral("SQLOLEDB");
            },
            [&] { gConnString = core::trim(ConnString).isEmpty() ? serverConnectionString() : ConnString; },
            [&] {
                if (!PideParametrosSQL)
                    return;
                // The string built from the window replaces even a ConnString given by the caller.
                if (loginWindowStep())
                    gConnString = serverConnectionString();
                else
                    cancelled = true;
            },
        });
    return prepared && !cancelled;
}

// Leaves gEsAdmin alone when gDBName is blank or the TA_USUARIOS table is not found.
void DB_Dll::readAdministratorFlag(bool MuestraError, const core::ErrorHandler& onError)
{
    const bool hasDatabase = !core::trim(gDBName).isEmpty();
    core::runSteps(onError,
                   {
                       [&] {
                           if (hasDatabase)
                               gCnn->setDefaultDatabase(gDBName);
                       },
                       [&] {
                           if (!hasDatabase || !ModGlobal::gDB().ExisteTablaDB(QStringLiteral("TA_USUARIOS")))
                               return;
                           if (!MuestraError) {
                               gEsAdmin = true;
                               return;
                           }
                           const core::Variant administrador = DatosTabla(
                               QStringLiteral("ta_usuarios"), ModGlobal::gUsuarioLogeado,
                               QStringLiteral("Administrador"), QStringLiteral("nombre"), 8, {}, true, false);
                           gEsAdmin = core::val(administrador.toText()) == 1;
                       },
                   });
}

void DB_Dll::OpenServerADODB(bool PideParametrosSQL, long lCursor, const QString& ConnString, bool ValidaAdmin,
                             bool MuestraError)
{
    bool closedAndRetried = false;
    const core::ErrorHandler onError = [&](const core::VbError& error) {
        return openServerErrorAnswer(error, MuestraError, closedAndRetried);
    };
    if (!prepareServerConnection(PideParametrosSQL, ConnString, onError))
        return;
    // ADO makes the connection timeout read-only once the connection is open, so it is set in a
    // step before Open.
    const bool opened = core::runSteps(onError,
                                       {
                                           [&] {
                                               // The first opening waits 3 seconds; the string's own 5 are for reconnections.
                                               gCnn->setConnectionTimeout(3);
                                               gCnn->setCursorLocation(lCursor);
                                           },
                                           [&] { gCnn->Open(gConnString, {}, {}, -1); },
                                       });
    if (!opened)
        return;
    if (!ValidaAdmin) {
        gEsAdmin = true;
        return;
    }
    readAdministratorFlag(MuestraError, onError);
}
