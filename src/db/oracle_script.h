#pragma once

#include <QList>
#include <QString>

#include <functional>

namespace db {

// What the script runner needs of a connection.
class OracleScriptConnection {
public:
    virtual ~OracleScriptConnection() = default;
    virtual void beginTrans() = 0;
    virtual void commitTrans() = 0;
    virtual void rollbackTrans() = 0;
    // Runs one statement; gives the number of rows it reports.
    virtual long execute(const QString& statement) = 0;
    virtual QList<long> errorNumbers() const = 0;
    virtual void clearErrors() = 0;
};

// Runs a SQL Server script on an Oracle connection one statement at a time: transaction
// statements become the connection's own transaction calls, every other statement is translated
// with `translate`, statements without Oracle meaning are dropped, and the rows each statement
// reports are added to `recordsAffected`. The script is consumed: `script` ends holding what was
// left unrun (empty after a complete run; from the failing statement on when one throws).
void runOracleScript(QString& script, long& recordsAffected, OracleScriptConnection& connection,
                     const std::function<QString(const QString&)>& translate);

} // namespace db
