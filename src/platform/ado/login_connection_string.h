#pragma once

#include <QString>

namespace ado {

// The connection strings of a login to a server. Every value goes through odbcValue, so a typed name or
// password stays one value whatever it holds and cannot add items of its own.
// SQL Server's provider form: "PROVIDER=p;Server=s;Database =d;UId=u;Pwd=w;".
QString serverConnectionString(const QString& provider, const QString& server, const QString& database,
                               const QString& user, const QString& password);
// Oracle's provider form: "Provider=OraOLEDB.Oracle.1;Data Source=d;User Id=u;Password=w;".
QString oracleConnectionString(const QString& dataSource, const QString& user, const QString& password);

} // namespace ado
