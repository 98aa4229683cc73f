/*
 * Picks and opens the database session for a connection string. The provider map turns the
 * string's provider into a target; SQLite opens a file, and the rest goes through ODBC with the
 * login details added.
 */
#include "platform/ado/backends.h"

#include "platform/ado/ado_errors.h"
#include "platform/ado/connection_state.h"
#include "platform/ado/connection_string.h"
#include "platform/ado/odbc_connection_string.h"
#include "platform/ado/odbc_session.h"
#include "platform/ado/provider_map.h"
#include "platform/ado/sqlite_session.h"

#include <QDir>

#include <algorithm>

namespace ado::detail {

namespace {

// Any other text, including an empty one, counts as no.
bool isYes(const QString& v)
{
    return v.compare(u"yes", Qt::CaseInsensitive) == 0 || v.compare(u"true", Qt::CaseInsensitive) == 0 || v == u"1";
}

std::unique_ptr<Session> openSqlite(const ConnectionString& cs, const OpenRequest& request)
{
    QString file = cs.firstValue({u"Database", u"Data Source", u"Initial Catalog", u"DBQ"}).trimmed();
    // Reported like a server's refusal to open a database, so callers handle both back ends alike.
    if (file.isEmpty())
        throw ProviderError({providerError(4060, QStringLiteral("42000"),
                                           QStringLiteral("No database file is named in the connection string."),
                                           QStringLiteral("SQLite"))});
    // ":memory:" is SQLite's name for a database without a file, so it must not get a folder.
    // Otherwise "a.db" with data folder "data" becomes "data/a.db".
    if (file != u":memory:" && QDir::isRelativePath(file) && !settings().dataFolder.isEmpty())
        file = QDir(settings().dataFolder).filePath(file);
    return openSqliteSession(file, isYes(cs.value(u"Create")), request.commandTimeout);
}

} // namespace

long loginTimeout(const ConnectionString& cs, long connectionTimeout)
{
    bool given = false;
    const long inString = cs.value(u"Connect Timeout").trimmed().toLong(&given);
    if (!given || inString <= 0)
        return connectionTimeout;
    // Without this test std::min would pick the 0 and lose the string's bound. With 30 in the
    // string, 0 gives 30 and 15 gives 15.
    if (connectionTimeout <= 0)
        return inString;
    return std::min(inString, connectionTimeout);
}

std::unique_ptr<Session> openBackend(const OpenRequest& request)
{
    const ConnectionString cs = ConnectionString::parse(request.connectionString);
    const QString provider = cs.value(u"Provider").trimmed();
    const QString target = settings().providers.target(provider);
    // Tested before the provider check, so a map entry leading to SQLite applies whatever the
    // provider is called.
    if (target.compare(QStringView(ProviderMap::SQLite), Qt::CaseInsensitive) == 0)
        return openSqlite(cs, request);
    // Without a provider ADO goes through ODBC with the string as it stands.
    const bool plainOdbc = provider.isEmpty() || provider.compare(u"MSDASQL", Qt::CaseInsensitive) == 0;
    // An empty target is an error only for a named provider other than MSDASQL, ADO's bridge to
    // ODBC.
    if (target.isEmpty() && !plainOdbc)
        raiseAdo(adErrProviderNotFound, ConnectionSource);
    QString odbc = odbcConnectionString(cs, plainOdbc ? QString() : target);
    // An empty user or password adds no key, so it cannot blank out a login that the string
    // carries itself.
    if (!request.userId.isEmpty())
        odbc += QStringLiteral("UID=%1;").arg(odbcValue(request.userId));
    if (!request.password.isEmpty())
        odbc += QStringLiteral("PWD=%1;").arg(odbcValue(request.password));
    return openOdbcSession(odbc, loginTimeout(cs, request.connectionTimeout), request.commandTimeout,
                           target.isEmpty() ? QStringLiteral("ODBC") : target);
}

} // namespace ado::detail
