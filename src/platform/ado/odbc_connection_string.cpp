/*
 * Turns a parsed ADO-style connection string into the semicolon-separated text that ODBC takes.
 * Without a driver the items pass through as they are; with one, provider and driver select a
 * database family, the family decides which keys name the server, file or database, and the
 * credentials follow. Items not yet dealt with are appended last, so a key that gets its own
 * handling must also stand in the skip list of the final loop, or it would be written twice.
 */
#include "platform/ado/odbc_connection_string.h"

#include <QStringList>

namespace ado {

namespace {

enum class Kind { SqlServer, Oracle, Jet, Sqlite, Other };

// The driver is tested before the provider, so SQLOLEDB served by a driver whose name contains
// "sqlite" counts as Sqlite and not as SqlServer.
Kind kindOf(const QString& provider, const QString& driver)
{
    if (driver.contains(u"sqlite", Qt::CaseInsensitive))
        return Kind::Sqlite;
    if (provider.startsWith(u"SQLOLEDB", Qt::CaseInsensitive) || provider.startsWith(u"SQLNCLI", Qt::CaseInsensitive)
        || provider.startsWith(u"MSOLEDBSQL", Qt::CaseInsensitive))
        return Kind::SqlServer;
    if (provider.contains(u"Oracle", Qt::CaseInsensitive) || provider.startsWith(u"MSDAORA", Qt::CaseInsensitive))
        return Kind::Oracle;
    if (provider.contains(u"Jet", Qt::CaseInsensitive) || provider.contains(u"ACE.OLEDB", Qt::CaseInsensitive))
        return Kind::Jet;
    return Kind::Other;
}

bool isKey(const QString& key, std::initializer_list<QStringView> names)
{
    for (QStringView n : names)
        if (key.compare(n, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

QString odbcValue(const QString& value)
{
    // The emptiness test must stay ahead of front() and back(), which may not be called on an
    // empty string.
    const bool braces = value.contains(u';') || value.contains(u'{') || value.contains(u'}') || value.contains(u'=')
        || (!value.isEmpty() && (value.front().isSpace() || value.back().isSpace()));
    if (!braces)
        return value;
    // Works on a copy because replace() changes its string in place; a}b comes out as {a}}b}.
    return u'{' + QString(value).replace(QStringLiteral("}"), QStringLiteral("}}")) + u'}';
}

QString odbcConnectionString(const ConnectionString& ado, const QString& driver)
{
    QStringList parts;
    auto add = [&](const QString& key, const QString& value) { parts << key + u'=' + odbcValue(value); };
    const QString provider = ado.value(u"Provider");
    if (driver.isEmpty()) {
        for (const auto& [key, value] : ado.items())
            if (!isKey(key, {u"Provider"}))
                add(key, value);
        return parts.join(u';') + u';';
    }
    // The driver name is braced even when it holds no special character, so it does not go through
    // add().
    parts << QStringLiteral("Driver={%1}").arg(QString(driver).replace(QStringLiteral("}"), QStringLiteral("}}")));
    const Kind kind = kindOf(provider, driver);
    const QString user = ado.firstValue({u"UId", u"User Id", u"User"});
    const QString password = ado.firstValue({u"Pwd", u"Password"});
    switch (kind) {
    case Kind::SqlServer:
        add(QStringLiteral("Server"), ado.firstValue({u"Server", u"Data Source", u"Address"}));
        add(QStringLiteral("Database"), ado.firstValue({u"Database", u"Initial Catalog"}));
        break;
    case Kind::Oracle: add(QStringLiteral("DBQ"), ado.firstValue({u"Data Source", u"DBQ"})); break;
    case Kind::Jet: add(QStringLiteral("DBQ"), ado.firstValue({u"Data Source", u"DBQ"})); break;
    case Kind::Sqlite:
        add(QStringLiteral("Database"), ado.firstValue({u"Database", u"Data Source", u"Initial Catalog", u"DBQ"}));
        break;
    case Kind::Other: break;
    }
    // Integrated security wins over credentials: with SSPI a user and password in the string are
    // dropped, since the skip list below holds them back too. Jet and SQLite get neither UID nor
    // PWD.
    if (ado.value(u"Integrated Security").compare(u"SSPI", Qt::CaseInsensitive) == 0)
        parts << QStringLiteral("Trusted_Connection=Yes");
    else if (kind != Kind::Jet && kind != Kind::Sqlite) {
        if (!user.isEmpty())
            add(QStringLiteral("UID"), user);
        if (!password.isEmpty())
            add(QStringLiteral("PWD"), password);
    }
    // What else the string carries (the caller's extension) goes on as written; what only OLE DB
    // knows stays behind.
    for (const auto& [key, value] : ado.items()) {
        if (isKey(key,
                  {u"Provider", u"Server", u"Data Source", u"Address", u"Database", u"Initial Catalog", u"DBQ", u"UId",
                   u"User Id", u"User", u"Pwd", u"Password", u"Connect Timeout", u"Integrated Security",
                   u"Persist Security Info", u"Jet OLEDB:Database Password", u"Create"}))
            continue;
        add(key, value);
    }
    return parts.join(u';') + u';';
}

} // namespace ado
