#include "db/error_report.h"

#include "db/db_dll.h"

#include "platform/ado/connection_string.h"
#include "platform/sys/clock.h"
#include "platform/ui/prompter.h"

#include "core/text.h"

namespace db {

QString errorMessage(const core::VbError& error)
{
    // The logins' passwords stay out of the box and ZRERR.LOG whatever wrote the description.
    const QStringList known{ModGlobal::gDB().gUserPassWord, ModGlobal::gDBSecundaria().gUserPassWord};
    return QStringLiteral("Ha ocurrido el Siguiente Error (") + QString::number(error.number()) + QStringLiteral(") ")
        + core::trim(ado::redactPasswords(error.description(), known));
}

int showAndLogError(const core::VbError& error, std::optional<int> buttons, const std::optional<QString>& routine,
                    ErrorReporter reporter, const QString& logPath)
{
    const QString message = errorMessage(error);
    const QString routinePart = routine ? QStringLiteral(" - ") + *routine : QString();
    const QString suffix = reporter == ErrorReporter::ReportaError ? QStringLiteral(" Aviso al operador!!! - 2 ")
                                                                   : QStringLiteral(" Aviso al operador!!! - 5 ");
    const int answer = ui::prompter().msgBox(message, buttons.value_or(ui::vbAbortRetryIgnore + ui::vbCritical),
                                             error.source() + routinePart + suffix);
    appendErrorLog(logPath, errorLogLine(sys::clock().now(), routinePart, message, answer, reporter));
    return answer;
}

} // namespace db
