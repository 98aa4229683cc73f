/*
 * Joins fixed keywords and the caller's values into one login string; no argument is checked or
 * left out, so an empty one still has its keyword in the result.
 */
#include "platform/ado/login_connection_string.h"

#include "platform/ado/odbc_connection_string.h"

namespace ado {

QString serverConnectionString(const QString& provider, const QString& server, const QString& database,
                               const QString& user, const QString& password)
{
    // The last item also ends in a semicolon, so a caller can append further items directly.
    return QStringLiteral("PROVIDER=") + odbcValue(provider) + QStringLiteral(";Server=") + odbcValue(server)
        + QStringLiteral(";Database =") + odbcValue(database) + QStringLiteral(";UId=") + odbcValue(user)
        + QStringLiteral(";Pwd=") + odbcValue(password) + u';';
}

QString oracleConnectionString(const QString& dataSource, const QString& user, const QString& password)
{
    return QStringLiteral("Provider=OraOLEDB.Oracle.1;Data Source=") + odbcValue(dataSource)
        + QStringLiteral(";User Id=") + odbcValue(user) + QStringLiteral(";Password=") + odbcValue(password) + u';';
}

} // namespace ado
