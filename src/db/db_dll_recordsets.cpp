/*
 * Closes and opens ADO recordsets for the rest of the class. AbrirRecordset closes the recordset
 * through CierraRecordset, rewrites the SQL, makes sure of the connection with AsegurarConexion
 * and only then opens. Failures in the steps go to a handler first, so a caller such as DatosTabla
 * learns of a lost connection from gOpenFlag.
 */
#include "db/db_dll.h"

#include "core/step_runner.h"

#include <QCoreApplication>

namespace {

constexpr long ErrNoConnection = -2147221503; // 0x80040001
constexpr long ErrObjectNotSet = 91;

} // namespace

// Closing fails with adErrIllegalOperation while an edit is pending, so the edit is cancelled and
// the close tried a second time; ADO errors in that second round are swallowed.
void DB_Dll::CierraRecordset(ado::Recordset* LrcsTemp)
{
    bool editPending = false;
    const auto onError = [&](const core::VbError& error) -> int {
        if (error.number() == ado::adErrIllegalOperation) {
            editPending = true;
            return 0;
        }
        return TratamientoErrores(error, std::nullopt, QStringLiteral("CierraRecordset"));
    };
    core::runSteps(onError,
                   {
                       [&] {
                           if (!LrcsTemp)
                               throw core::VbError(ErrObjectNotSet,
                                                   QStringLiteral("Object variable or With block variable not set"));
                           if (LrcsTemp->State() != ado::adStateClosed)
                               LrcsTemp->Close();
                       },
                   });
    if (!editPending)
        return;
    try {
        LrcsTemp->CancelUpdate();
    } catch (const core::VbError&) {
    }
    try {
        if (LrcsTemp->State() != ado::adStateClosed)
            LrcsTemp->Close();
    } catch (const core::VbError&) {
    }
}

// SentenciaSQL is rewritten in the caller's string, whereas the Oracle form goes into a separate
// text. Closing comes first because ADO lets the cursor location change only on a closed
// recordset.
void DB_Dll::AbrirRecordset(QString& SentenciaSQL, ado::Recordset& LRCS, ado::Connection* Conexionactiva,
                            long CursorType, long LockType, long Options, bool ConvOracle)
{
    const auto onError = [&](const core::VbError& error) {
        return lostConnectionAnswer(error, abrirRecordsetReconnections_, QStringLiteral("AbrirRecordset"));
    };
    bool connected = false;
    QString text;
    core::runSteps(
        onError,
        {
            [&] { CierraRecordset(LRCS); },
            [&] { LRCS.setCursorLocation(ado::adUseClient); },
            [&] { SentenciaSQL = SS_TSinonimos(SentenciaSQL); },
            [&] { connected = AsegurarConexion(); },
            [&] {
                // AsegurarConexion reports failure as false; throwing turns it into an error, so
                // lostConnectionAnswer decides what follows.
                if (!connected)
                    throw core::VbError(ErrNoConnection, QStringLiteral("No hay conexión con la base de datos."));
            },
            [&] { text = ConvOracle && isOracleConnection() ? ORACLE_Dicc(SentenciaSQL) : SentenciaSQL; },
            [&] { LRCS.Open(text, Conexionactiva ? *Conexionactiva : *gCnn, CursorType, LockType, Options); },
            [&] { QCoreApplication::processEvents(); },
        });
}
