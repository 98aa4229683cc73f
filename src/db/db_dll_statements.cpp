#include "db/db_dll.h"

#include "platform/ui/prompter.h"

#include "core/step_runner.h"
#include "core/text.h"

namespace {

// Statements that name a transaction end quietly on any error: the caller handles its own rollback.
bool namesTransaction(const QString& sql)
{
    return core::containsNoCase(sql, u"TRANS");
}

bool firstErrorIs(const ado::ErrorCollection& errors, long nativeError)
{
    return errors.Count() > 0 && errors(0).NativeError() == nativeError;
}

// A truncation warning that the statement survived is not kept for the callers that read the list.
void clearTruncationWarning(const QString& sql)
{
    ado::ErrorCollection& errors = ModGlobal::gDB().gCnn->Errors();
    if (errors.Count() >= 1 && errors.Count() <= 2 && !namesTransaction(sql)
        && firstErrorIs(errors, ado::nativeTruncation))
        errors.Clear();
}

// Provider failures that EjecutaConsultaRSQL leaves to its caller without a message.
bool isQuietProviderError(long number)
{
    return number == ado::hrUnspecified || number == ado::hrSyntax || number == ado::hrTableNotFound
        || number == ado::hrIntegrityViolation;
}

} // namespace

void DB_Dll::runStatement(QString& SentenciaSQL, long* RecordsAffected, ado::Recordset* LRCS, bool makeSureConnected,
                          const core::ErrorHandler& onError)
{
    bool oracle = false;
    bool connected = true;
    core::runSteps(
        onError,
        {
            [&] { SentenciaSQL = rewriteForExecution(SentenciaSQL); },
            [&] {
                oracle = isOracleConnection();
                if (!oracle)
                    return;
                gCnn->Errors().Clear();
                EjecutaScriptOracle(SentenciaSQL, RecordsAffected);
            },
            [&] {
                if (oracle || !makeSureConnected)
                    return;
                connected = AsegurarConexion();
                if (!connected)
                    ui::prompter().msgBox(
                        QStringLiteral("No hay conexión con el servidor. Intentá de nuevo en unos segundos."),
                        ui::vbExclamation + ui::vbOKOnly);
            },
            [&] {
                if (oracle || !connected)
                    return;
                // Callers read the list after the statement: it holds this statement's errors only.
                gCnn->Errors().Clear();
                ado::Recordset result = gCnn->Execute(SentenciaSQL, RecordsAffected, -1);
                if (LRCS)
                    *LRCS = std::move(result);
            },
            [&] {
                if (connected)
                    clearTruncationWarning(SentenciaSQL);
            },
        });
}

ado::Command DB_Dll::preparedStatement(const QString& sql)
{
    ado::Command command(*gCnn);
    command.CommandText = rewriteForExecution(sql);
    if (isOracleConnection())
        command.CommandText = ORACLE_Dicc(command.CommandText);
    command.Prepared = true;
    return command;
}

void DB_Dll::EjecutaConsultaSQL(QString& SentenciaSQL, long* RecordsAffected, ado::Recordset* LRCS)
{
    int reconnections = 0;
    const auto onError = [&](const core::VbError&) -> int {
        ado::ErrorCollection& errors = ModGlobal::gDB().gCnn->Errors();
        if (errors.Count() == 0 || namesTransaction(SentenciaSQL))
            return 0;
        if (firstErrorIs(errors, ado::nativeLostConnection)) {
            ReintentaConectar();
            if (gOpenFlag)
                return ++reconnections < 3 ? core::AnswerRetry : 0;
            keepReconnecting(reconnections);
            return core::AnswerRetry;
        }
        if (firstErrorIs(errors, ado::nativeTruncation))
            errors.Clear();
        return 0;
    };
    runStatement(SentenciaSQL, RecordsAffected, LRCS, false, onError);
}

void DB_Dll::EjecutaConsultaRSQL(QString& SentenciaSQL, long* RecordsAffected, ado::Recordset* LRCS)
{
    const auto onError = [&](const core::VbError& error) -> int {
        ado::ErrorCollection& errors = ModGlobal::gDB().gCnn->Errors();
        if (errors.Count() > 0 && !namesTransaction(SentenciaSQL) && firstErrorIs(errors, ado::nativeTruncation)) {
            errors.Clear();
            return 0;
        }
        if (!isQuietProviderError(error.number()) && !namesTransaction(SentenciaSQL))
            ui::prompter().msgBox(error.description(), ui::vbCritical + ui::vbOKOnly,
                                  QStringLiteral("Aviso al operador!!!"));
        return 0;
    };
    runStatement(SentenciaSQL, RecordsAffected, LRCS, true, onError);
}
