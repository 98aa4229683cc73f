#pragma once

#include "platform/ado/session.h"

#include <QString>

#include <memory>

namespace ado::detail {

// Opens an ODBC connection. A SQLite database behind the driver gets the program's T-SQL
// rewritten as the embedded back end does; any other server gets the text as written, and a SQL
// Server session reads dd/mm/yyyy dates day first.
std::unique_ptr<Session> openOdbcSession(const QString& odbcConnectionString, long loginTimeout, long commandTimeout,
                                         const QString& source);

} // namespace ado::detail
