/*
 * Keeps the ADO connection gCnn usable. AsegurarConexion opens it from gConnString only when it is
 * not already open and lets lostConnectionAnswer deal with a failure, while ReintentaConectar
 * drops what is left of the connection and makes a single attempt that reports failure only
 * through its result. Both leave the outcome in gOpenFlag, which the lookup code reads afterwards.
 */
#include "db/db_dll.h"

#include "platform/ado/connection_string.h"

#include "core/step_runner.h"

bool DB_Dll::AsegurarConexion()
{
    bool result = false;
    const auto onError = [&](const core::VbError& error) {
        const int answer =
            lostConnectionAnswer(error, asegurarConexionReconnections_, QStringLiteral("AsegurarConexion"));
        // Only a retry passes through; other answers, such as one from MuestraError, become 0.
        return answer == core::AnswerRetry ? answer : 0;
    };
    core::runSteps(onError,
                   {
                       [&] {
                           if (gCnn->State() != ado::adStateOpen)
                               gCnn->Open(gConnString, {}, {}, -1);
                       },
                       [&] {
                           gOpenFlag = gCnn->State() == ado::adStateOpen;
                           result = gOpenFlag;
                       },
                   });
    return result;
}

bool DB_Dll::ReintentaConectar()
{
    gOpenFlag = false;
    // Works on a copy, so the added timeout does not get into gConnString.
    QString connectionString = gConnString;
    try {
        if (gCnn->State() != ado::adStateClosed)
            gCnn->Close();
    } catch (const core::VbError&) {
    }
    try {
        if (connectionString.isEmpty())
            connectionString = gCnn->ConnectionString();
        if (connectionString.isEmpty())
            return false;
        if (!ado::ConnectionString::parse(connectionString).contains(u"Connect Timeout"))
            connectionString += QStringLiteral(";Connect Timeout=5");
        gCnn->setConnectionTimeout(5);
        gCnn->setCommandTimeout(10);
        gCnn->Open(connectionString, {}, {}, -1);
        gOpenFlag = gCnn->State() == ado::adStateOpen;
    } catch (const core::VbError&) {
        gOpenFlag = false;
    }
    return gOpenFlag;
}
