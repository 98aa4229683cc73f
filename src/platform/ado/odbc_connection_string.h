#pragma once

#include "platform/ado/connection_string.h"

#include <QString>

namespace ado {

// The ODBC connection string that opens, through `driver`, the database an ADO-style string
// names for its provider: SQL Server (Server, Database, UId, Pwd), Oracle (Data Source is the
// service, DBQ), Jet (Data Source is the file) or a SQLite driver (Database is the file). Values
// are braced where ODBC needs it. Connect Timeout is left out (it becomes the login timeout).
// Without a driver (provider MSDASQL or none) the string is already ODBC's and is passed on
// without its Provider.
QString odbcConnectionString(const ConnectionString& ado, const QString& driver);

// A value as ODBC writes it: braced ("}" doubled) when it holds ; { } = or outer blanks.
QString odbcValue(const QString& value);

} // namespace ado
