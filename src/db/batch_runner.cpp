/*
 * Joins a list of statements into one transaction, sends it, and commits or rolls back according
 * to the connection's error list. The work is a chain of steps under runSteps that share the local
 * variables: build, send, read the errors, end the transaction, hand back the number. ReportaError
 * answers for a step that throws, but the statements sent do not throw VbError, since their
 * outcome is read from the list.
 */
#include "db/batch_runner.h"

#include "db/audit_rows.h"
#include "db/db_dll.h"
#include "db/report_error.h"

#include "platform/ui/prompter.h"

#include "core/step_runner.h"
#include "core/text.h"

namespace {

// SQL Server's own error numbers, compared with the first entry of the error list only.
constexpr long NativeDuplicateKey = 2627;
constexpr long NativeReferenceConflict = 547;

// Runs a statement of the batch; its failure stays in the connection's error list for the caller.
void execute(QString& sentencia)
{
    // Letting the exception out would end the step in the error handler; swallowing it lets the
    // next step judge the batch by the error list.
    try {
        ModGlobal::gDB().EjecutaConsultaSQL(sentencia);
    } catch (const core::VbError&) {
    }
}

// "native : description" CR LF of each entry; with several, every entry but the last.
QString providerMessages(const ado::ErrorCollection& errors)
{
    QString message;
    // With 3 entries the first 2 are shown; a single entry is shown itself, as there would
    // otherwise be no text.
    const long shown = errors.Count() == 1 ? 1 : errors.Count() - 1;
    for (long i = 0; i < shown; ++i)
        message += QString::number(errors(i).NativeError()) + QStringLiteral(" : ") + errors(i).Description()
            + QStringLiteral("\r\n");
    return message;
}

} // namespace

namespace ModGlobal {

void GActualizarDatoScript(const QStringList& Sentencias, bool& Error, long& NroError, bool IgnoraDuplicados,
                           bool IgnoraFK, QString& Lote, QString& TextoError, bool MuestraMensaje)
{
    DB_Dll& db = gDB();
    QString batch;
    QString message;
    long native = 0;
    bool empty = false;
    const auto report = [](const core::VbError& error) {
        return ReportaError(error, std::nullopt, QStringLiteral("GActualizarDatoScript"));
    };
    core::runSteps(
        report,
        {
            [&] {
                Error = false;
                // Each statement kept gets a carriage return in front: "A", "" and "B" give
                // "\rA\rB". If nothing is kept, batch stays empty.
                for (const QString& sentencia : Sentencias)
                    if (!core::trim(sentencia).isEmpty())
                        batch += u'\r' + sentencia;
                empty = batch.isEmpty();
            },
            [&] {
                // A return leaves only this step, so the later steps test empty again.
                if (empty)
                    return;
                batch = QStringLiteral("BEGIN TRANSACTION \r\r") + batch + u'\r';
                // Copied before sending, because execute passes batch by reference and
                // EjecutaConsultaSQL rewrites it.
                Lote = batch;
                // What the list holds is this batch's outcome alone, not an earlier statement's failure.
                db.gCnn->Errors().Clear();
                execute(batch);
            },
            [&] {
                ado::ErrorCollection& errors = db.gCnn->Errors();
                if (empty || errors.Count() == 0)
                    return;
                // The number and the texts are taken before the list is cleared at the end of this
                // step.
                native = errors(0).NativeError();
                Error = true;
                message = providerMessages(errors);
                TextoError = message;
                // Ignoring concerns the message alone: Error stays true, so the transaction is
                // still rolled back and the failure recorded. The emptied message keeps the box
                // from showing and leaves the recorded description without text.
                if ((IgnoraDuplicados && native == NativeDuplicateKey)
                    || (IgnoraFK && native == NativeReferenceConflict)) {
                    TextoError = errors(0).Description();
                    message.clear();
                }
                errors.Clear();
            },
            [&] {
                if (empty)
                    return;
                // Chosen by the Error flag from the step before, so the error list must be read
                // before this point.
                QString end = Error ? QStringLiteral("ROLLBACK TRANSACTION") : QStringLiteral("COMMIT TRANSACTION");
                execute(end);
                if (!Error)
                    return;
                QString proceso; // filled with the running program's name
                GrabaAuxErr(batch, proceso, native, message);
                if (!core::trim(message).isEmpty() && MuestraMensaje)
                    ui::prompter().msgBox(message, ui::vbCritical + ui::vbOKOnly, QStringLiteral("Aviso al Operador!"));
            },
            [&] {
                // native is still 0 when no error was listed, so success overwrites an old number
                // in the caller's variable.
                if (!empty)
                    NroError = native;
            },
        });
}

} // namespace ModGlobal
