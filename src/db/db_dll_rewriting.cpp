/*
 * Passes SQL text on its way to the server through the rewriting functions of db, adding what this
 * connection knows: the session's rights, the program name and whether the target is Oracle. The
 * Oracle test reads the live connection in isOracleConnection, but the stored gConnString in
 * ORACLE_Dicc and AdaptaSqlOracle.
 */
#include "db/db_dll.h"

#include "db/oracle_dialect.h"
#include "db/oracle_script.h"
#include "db/restricted_views.h"

#include "core/program_name.h"
#include "state/most_used_settings.h"

namespace {

// Built anew for each rewrite, so a change of gEsAdmin counts from the next statement on.
db::RestrictedViewSession sessionOf(const DB_Dll& db)
{
    return {db.gEsAdmin, ModGlobal::gSSConfidencialidad, core::programName()};
}

// The script runner's view of an ADO connection.
class AdoScriptConnection final : public db::OracleScriptConnection {
public:
    explicit AdoScriptConnection(ado::Connection& connection) : connection_(connection) {}

    void beginTrans() override { connection_.BeginTrans(); }
    void commitTrans() override { connection_.CommitTrans(); }
    void rollbackTrans() override { connection_.RollbackTrans(); }
    long execute(const QString& statement) override
    {
        long rows = 0;
        connection_.Execute(statement, &rows, -1);
        return rows;
    }
    QList<long> errorNumbers() const override
    {
        QList<long> numbers;
        for (const ado::Error& error : connection_.Errors())
            numbers.append(error.Number());
        return numbers;
    }
    void clearErrors() override { connection_.Errors().Clear(); }

private:
    // Not owned: the connection must outlive this adapter, which EjecutaScriptOracle creates for a
    // single run.
    ado::Connection& connection_;
};

} // namespace

QString DB_Dll::SS_TSinonimos(const QString& sql)
{
    return db::applyRestrictedViews(sql, sessionOf(*this));
}

report::AdoProvider DB_Dll::reportData()
{
    // The callback holds this object's address and reads the session at each query, so the
    // provider must not run queries after this object is gone.
    return report::AdoProvider(*gCnn, [this](const QString& sql) { return SS_TSinonimos(sql); });
}

QString DB_Dll::rewriteForExecution(const QString& sql)
{
    return db::restrictedViewsForExecution(sql, sessionOf(*this));
}

bool DB_Dll::isOracleConnection()
{
    return db::isOracleConnectionString(gCnn->ConnectionString());
}

QString DB_Dll::ORACLE_Dicc(const QString& valor)
{
    return db::isOracleConnectionString(gConnString) ? db::translateToOracle(valor) : valor;
}

// Changes the caller's text in place and returns that same variable, not a copy.
QString& DB_Dll::DescartaSentenciaOracle(QString& sql)
{
    db::discardOracleStatement(sql);
    return sql;
}

void DB_Dll::EjecutaScriptOracle(QString& texto, long* RecordsAffected)
{
    AdoScriptConnection connection(*gCnn);
    // The runner takes the row count by reference, so a null RecordsAffected needs a variable to
    // stand in for it.
    long unused = 0;
    db::runOracleScript(texto, RecordsAffected ? *RecordsAffected : unused, connection,
                        [this](const QString& statement) { return ORACLE_Dicc(statement); });
}

QString ModGlobal::AdaptaSqlOracle(const QString& texto)
{
    return db::isOracleConnectionString(gDB().gConnString) ? db::adaptSqlForOracle(texto) : texto;
}
