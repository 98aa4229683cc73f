#pragma once

#include "platform/ado/error.h"

#include <QString>

namespace ado::detail {

// Raises ADO's own error `number` (3704, 3021, ...) with ADO's text.
[[noreturn]] void raiseAdo(long number, const QString& source);

// A provider diagnostic with the number ADO reports for it, worked out from the native number
// and the SQLSTATE the way the server's provider does. Lost-connection states become native 11.
Error providerError(long nativeError, QString sqlState, QString description, QString source);

} // namespace ado::detail
