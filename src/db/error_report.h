#pragma once

#include "db/error_log.h"

#include "core/vb_error.h"

#include <QString>

#include <optional>

namespace db {

// "Ha ocurrido el Siguiente Error (" number ") " description, any password in it masked.
QString errorMessage(const core::VbError& error);

// The error box that both error reports show: the error's message, titled with the error's source,
// " - " and the routine when one is given, and " Aviso al operador!!! - 2 " (ReportaError) or " - 5 "
// (TratamientoErrores); `buttons` defaults to Abort, Retry and Ignore with the critical icon.
// The answer is logged to `logPath` (a file that cannot be written loses the line) and returned.
// Error 0 is the caller's business.
int showAndLogError(const core::VbError& error, std::optional<int> buttons, const std::optional<QString>& routine,
                    ErrorReporter reporter, const QString& logPath);

} // namespace db
