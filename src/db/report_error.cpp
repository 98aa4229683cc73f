#include "db/report_error.h"

#include "db/error_report.h"

namespace ModGlobal {

int ReportaError(const core::VbError& CodErr, std::optional<int> Botones, const std::optional<QString>& Rutina)
{
    const QString logFile = db::temporaryErrorLogFile();
    // The log is opened before the error number is looked at, so even error 0 leaves the file behind.
    db::touchErrorLog(logFile);
    if (CodErr.number() == 0)
        return 0;
    return db::showAndLogError(CodErr, Botones, Rutina, db::ErrorReporter::ReportaError, logFile);
}

} // namespace ModGlobal
