/*
 * Answers whether a key exists in a table and fetches a single field by key. The two ExisteEnTabla
 * methods build a statement and hand it to findRow, while DatosTabla opens its own through
 * AbrirRecordset. Their error handlers lead to lookUpErrorAnswer, which reconnects after a lost
 * connection and otherwise leaves the choice to the operator. Each call starts its own
 * reconnections count at 0.
 */
#include "db/db_dll.h"
#include "db/key_statements.h"

#include "platform/ui/prompter.h"

#include "core/step_runner.h"
#include "core/text.h"

namespace {

bool lostConnection()
{
    const ado::ErrorCollection& errors = ModGlobal::gDB().gCnn->Errors();
    return errors.Count() > 0 && errors(0).NativeError() == ado::nativeLostConnection;
}

} // namespace

// If the first attempt to reconnect fails, RetryOnceBack waits in keepReconnecting and then
// retries, whatever the count has reached. CountEveryLoss also waits until the connection is back,
// asking after each further failure, but retries only while the count stays below 3: losses one
// and two give 1 and 2 and are retried, the third gives 3 and goes to the message box.
int DB_Dll::lookUpErrorAnswer(const core::VbError& error, int& reconnections, LostConnectionRule rule)
{
    if (lostConnection()) {
        ReintentaConectar();
        if (!gOpenFlag) {
            if (rule == LostConnectionRule::RetryOnceBack) {
                keepReconnecting(reconnections);
                return core::AnswerRetry;
            }
            while (!ReintentaConectar())
                askToKeepReconnecting();
        }
        if (++reconnections < 3)
            return core::AnswerRetry;
    }
    return ui::prompter().msgBox(error.description(), ui::vbAbortRetryIgnore + ui::vbCritical,
                                 QStringLiteral("Aviso al Operador"));
}

// Takes the statement by value because its steps rewrite it in place. With LRCS the rows stay open
// there for the caller to read; without it a local recordset is opened forward-only and closed
// again, and only the answer survives.
bool DB_Dll::findRow(QString statement, bool rewrite, ado::Connection& connection, ado::Recordset* LRCS,
                     bool SoloLectura)
{
    bool found = false;
    int reconnections = 0;
    const auto onError = [&](const core::VbError& error) {
        return lookUpErrorAnswer(error, reconnections, LostConnectionRule::CountEveryLoss);
    };
    if (LRCS) {
        core::runSteps(onError,
                       {
                           [&] {
                               if (rewrite)
                                   statement = SS_TSinonimos(statement);
                           },
                           [&] {
                               if (LRCS->State() != ado::adStateClosed)
                                   LRCS->Close();
                           },
                           [&] {
                               if (SoloLectura)
                                   LRCS->Open(statement, connection, ado::adOpenForwardOnly, ado::adLockReadOnly);
                               else
                                   LRCS->Open(statement, connection, LRCS->CursorType(), LRCS->LockType());
                           },
                           [&] { found = !LRCS->Bof(); },
                       });
        return found;
    }
    ado::Recordset rows;
    core::runSteps(onError,
                   {
                       [&] {
                           if (rewrite)
                               statement = ORACLE_Dicc(SS_TSinonimos(statement));
                       },
                       [&] { rows.Open(statement, connection, ado::adOpenForwardOnly, ado::adLockReadOnly, -1); },
                       [&] { found = !rows.Bof(); },
                       [&] { rows.Close(); },
                   });
    return found;
}

bool DB_Dll::ExisteEnTabla(const QString& Tabla, const QString& ValorBuscado, const QString& Campo,
                           ado::Recordset* LRCS, const core::Variant& Tipodato, const QString& Condicion,
                           bool SoloLectura)
{
    const QString statement = db::existsStatement(Tabla, ValorBuscado, Campo, Tipodato, Condicion);
    return findRow(statement, true, *gCnn, LRCS, SoloLectura);
}

// Unlike ExisteEnTabla, sends its statement without the SS_TSinonimos rewriting and uses the
// ModGlobal::gDB() connection instead of this object's own.
bool DB_Dll::ExisteEnTablaST(const QString& Tabla, const QString& ValorBuscado, const QString& Campo,
                             ado::Recordset* LRCS, const core::Variant& Tipodato, const QString& Condicion,
                             bool SoloLectura)
{
    const QString statement = db::existsUntrimmedStatement(Tabla, ValorBuscado, Campo, Tipodato, Condicion);
    return findRow(statement, false, *ModGlobal::gDB().gCnn, LRCS, SoloLectura);
}

// Returns the field as text, empty text when no row matches or an ignored error ends the steps,
// and a default Variant when the connection was not open after AbrirRecordset.
core::Variant DB_Dll::DatosTabla(const QString& Tabla, const QString& ValorBuscado, const QString& CampoDevuelto,
                                 const QString& Campo, const core::Variant& Tipodato, const QString& Condicion,
                                 bool UsaTrim, bool IgnoraError)
{
    core::Variant result;
    int reconnections = 0;
    const auto onError = [&](const core::VbError& error) -> int {
        if (IgnoraError) {
            result = QString();
            return 0;
        }
        return lookUpErrorAnswer(error, reconnections, LostConnectionRule::RetryOnceBack);
    };
    QString statement;
    ado::Recordset rows;
    // AbrirRecordset handles its own errors, so a failed connection does not arrive here as an
    // exception; gOpenFlag, as AsegurarConexion left it, is what tells.
    bool connectionGone = false;
    core::runSteps(
        onError,
        {
            [&] {
                const bool jet = core::containsNoCase(gCnn->Provider(), u"Jet");
                statement = db::valueStatement(Tabla, ValorBuscado, Campo, Tipodato, Condicion, UsaTrim,
                                               jet ? db::DateDialect::Jet : db::DateDialect::Quoted);
            },
            [&] { AbrirRecordset(statement, rows, &*gCnn, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true); },
            [&] { connectionGone = !gOpenFlag; },
            [&] {
                if (connectionGone)
                    return;
                result = rows.Bof() ? QString() : util_->ValorCampo(rows(CampoDevuelto).Value()).toText();
            },
            [&] {
                if (!connectionGone)
                    rows.Close();
            },
        });
    return connectionGone ? core::Variant() : result;
}
