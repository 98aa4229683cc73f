/*
 * Writes a closing line to the error log when the program ends, then closes the database
 * connections. Recovery code may leave a reason beforehand through noteProgramEndReason; the end
 * hook picks it up from a shared slot.
 */
#include "db/program_end_log.h"

#include "db/db_dll.h"
#include "db/error_log.h"

#include "platform/sys/clock.h"
#include "platform/sys/program_end.h"

#include <utility>

namespace db {

namespace {

struct EndReason {
    QString routine;
    QString text;
    int answer = 0;
};

EndReason& pendingReason()
{
    static EndReason reason;
    return reason;
}

void closeConnection(DB_Dll& db)
{
    if (!db.gCnn.exists())
        return;
    // A VbError while closing is swallowed so that the remaining connections still get their turn,
    // and the open flag is cleared either way.
    try {
        if (db.gCnn->State() != ado::adStateClosed)
            db.gCnn->Close();
    } catch (const core::VbError&) {
    }
    db.gOpenFlag = false;
}

void logAndCloseAtEnd()
{
    // Taking the reason also empties the slot, so a second run would log the plain text.
    const EndReason reason = std::exchange(pendingReason(), {});
    const QString routinePart = reason.routine.isEmpty() ? QString() : QStringLiteral(" - ") + reason.routine;
    const QString text = reason.text.isEmpty() ? QStringLiteral("Fin del programa.")
                                               : QStringLiteral("Fin del programa: ") + reason.text;
    appendErrorLog(
        databaseErrorLogFile(ModGlobal::gDB().gLogErr),
        errorLogLine(sys::clock().now(), routinePart, text, reason.answer, ErrorReporter::TratamientoErrores));
    for (DB_Dll* db :
         {&ModGlobal::gDB(), &ModGlobal::gDBSecundaria(), &ModGlobal::gDBConsultas(), &ModGlobal::gDBAuxiliar()})
        closeConnection(*db);
}

// Registered for the life of the process; linked in with the recovery code that notes the reasons.
const sys::ProgramEndHook endHook(logAndCloseAtEnd);

} // namespace

void noteProgramEndReason(const QString& routine, const QString& reason, int answer)
{
    // A later call replaces an earlier reason.
    pendingReason() = {routine, reason, answer};
}

} // namespace db
