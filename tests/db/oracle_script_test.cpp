/*
 * Drives db::runOracleScript with a connection that writes down what it is asked to do, so a test
 * compares a list of calls instead of the state of a database. The runner takes the script by
 * reference, cuts it into statements, turns transaction words into calls on the connection and
 * executes the other statements after passing them through a translator. What it has consumed
 * disappears from the caller's text, and the affected rows add up in the caller's counter; both
 * stay readable after a failure.
 */
#include "db/oracle_script.h"

#include "db/oracle_dialect.h"

#include "core/vb_error.h"

#include "support/qt_printers.h"

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

QString q(const char16_t* text)
{
    return QString::fromUtf16(text);
}

// Records what the runner asks of the connection; a statement that contains `failOn` throws.
class RecordingConnection : public db::OracleScriptConnection {
public:
    QStringList calls;
    QList<long> errors;
    QString failOn;
    long rowsPerStatement = 1;

    void beginTrans() override { calls << QStringLiteral("BeginTrans"); }
    void commitTrans() override { calls << QStringLiteral("CommitTrans"); }
    void rollbackTrans() override { calls << QStringLiteral("RollbackTrans"); }
    long execute(const QString& statement) override
    {
        // The check for an empty failOn is needed because contains() finds an empty string in
        // every statement. Throwing before the log line means that a refused statement leaves no
        // Execute entry.
        if (!failOn.isEmpty() && statement.contains(failOn))
            throw core::VbError(-2147217900, QStringLiteral("ORA-00942: table or view does not exist"));
        calls << QStringLiteral("Execute ") + statement;
        return rowsPerStatement;
    }
    QList<long> errorNumbers() const override { return errors; }
    void clearErrors() override { errors.clear(); }
};

// Identity translator: the expected calls then show each statement as the splitter cut it, free of
// dialect changes.
QString unchanged(const QString& sql)
{
    return sql;
}

struct ScriptRun {
    QStringList calls;
    QString rest;
    long records = 0;
};

// The runner shortens r.rest and adds to r.records in place. The calls are the connection's whole
// log, so a connection used for two runs would return both.
ScriptRun run(const QString& script, RecordingConnection& connection)
{
    ScriptRun r;
    r.rest = script;
    db::runOracleScript(r.rest, r.records, connection, unchanged);
    r.calls = connection.calls;
    return r;
}

TEST(OracleScript, RunsAScriptStatementByStatement)
{
    struct Row {
        const char* name;
        const char16_t* script;
        QStringList calls;
    };
    // Keywords make the cuts: in the second row SET NOCOUNT ON and both GOs vanish, while the
    // UPDATE and the lower-case delete come out separately. The SELECT inside GRANT SELECT does
    // not split the grant, and an IF NOT EXISTS guard is dropped, so its INSERT runs
    // unconditionally.
    const Row rows[] = {
        {"transaction on one line",
         u"BEGIN TRANSACTION INSERT INTO T VALUES (1) INSERT INTO T VALUES (2) COMMIT TRANSACTION",
         {u"BeginTrans"_s, u"Execute INSERT INTO T VALUES (1)"_s, u"Execute INSERT INTO T VALUES (2)"_s,
          u"CommitTrans"_s}},
        {"lines, GO and short transaction words",
         u"SET NOCOUNT ON\r\nBEGIN TRANS\r\nUPDATE T SET A = 1\r\nGO\r\ndelete from T where A = 2\r\nGO rollback trans",
         {u"BeginTrans"_s, u"Execute UPDATE T SET A = 1"_s, u"Execute delete from T where A = 2"_s,
          u"RollbackTrans"_s}},
        {"text before the first statement is not run",
         u"USE VENTAS SELECT 1 INSERT INTO T VALUES (1)",
         {u"Execute INSERT INTO T VALUES (1)"_s}},
        {"statements without Oracle meaning are dropped",
         u"IF NOT EXISTS (SELECT 1 FROM T WHERE A=1) INSERT INTO T VALUES (1) GRANT SELECT ON T TO PUBLIC",
         {u"Execute INSERT INTO T VALUES (1)"_s, u"Execute GRANT SELECT ON T TO PUBLIC"_s}},
        {"keywords and line breaks inside literals are data",
         u"INSERT INTO T VALUES ('UPDATE COMMIT\r\nGO ', 'BEGIN TRANSACTION') COMMIT",
         {u"Execute INSERT INTO T VALUES ('UPDATE COMMIT\r\nGO ', 'BEGIN TRANSACTION')"_s, u"CommitTrans"_s}},
        {"nothing to run", u"SELECT * FROM T", {}},
    };
    for (const Row& r : rows) {
        RecordingConnection connection;
        EXPECT_EQ(run(q(r.script), connection).calls, r.calls) << r.name;
    }
}

TEST(OracleScript, ConsumesTheScriptAndAddsTheRows)
{
    RecordingConnection connection;
    connection.rowsPerStatement = 3;
    ScriptRun r;
    r.rest = q(u"INSERT INTO T VALUES (1) UPDATE T SET A = 2");
    // Starting from 4 shows that the runner adds to the counter: 4 + 3 + 3 = 10 for two statements
    // of three rows each.
    r.records = 4;
    db::runOracleScript(r.rest, r.records, connection, unchanged);
    EXPECT_EQ(r.records, 10);
    EXPECT_EQ(r.rest, QString());

    // With no statement to run, the text stays with the caller, its CR LF turned into one blank.
    RecordingConnection idle;
    EXPECT_EQ(run(q(u"SELECT 1\r\nFROM DUAL"), idle).rest, q(u"SELECT 1 FROM DUAL"));
}

TEST(OracleScript, TranslatesEachStatement)
{
    RecordingConnection connection;
    QString script = q(u"BEGIN TRANS UPDATE T SET F = '05/06/2024' WHERE N = '' COMMIT TRANS");
    long records = 0;
    db::runOracleScript(script, records, connection, db::translateToOracle);
    // Oracle treats an empty string as null, so the comparison with '' has to become IS NULL; the
    // extra blanks around it are part of the expected text.
    EXPECT_EQ(connection.calls,
              (QStringList{u"BeginTrans"_s,
                           u"Execute UPDATE T SET F = TO_DATE('05/06/2024','DD/MM/YYYY') WHERE N  IS NULL "_s,
                           u"CommitTrans"_s}));
}

TEST(OracleScript, AFailingStatementStopsTheRun)
{
    RecordingConnection connection;
    connection.failOn = QStringLiteral("MISSING");
    QString script = q(
        u"BEGIN TRANSACTION INSERT INTO T VALUES (1) INSERT INTO MISSING VALUES (2) INSERT INTO T VALUES ('x') COMMIT");
    long records = 0;
    EXPECT_THROW(db::runOracleScript(script, records, connection, unchanged), core::VbError);
    // The first insert stays done and the transaction open; the caller's text holds what was not run.
    EXPECT_EQ(connection.calls, (QStringList{u"BeginTrans"_s, u"Execute INSERT INTO T VALUES (1)"_s}));
    // The first insert is already counted, so the counter is updated as the run goes on, not at
    // its end.
    EXPECT_EQ(records, 1);
    EXPECT_EQ(script, q(u"INSERT INTO MISSING VALUES (2) INSERT INTO T VALUES ('x') COMMIT"));
}

TEST(OracleScript, ClearsALoneNoResultNotice)
{
    struct Case {
        QList<long> errors;
        QList<long> after;
    };
    // The number is cleared when it is the single entry in the list; a pair of them, or another
    // error, stays for the caller.
    const Case cases[] = {
        {{265929}, {}},
        {{265929, 265929}, {265929, 265929}},
        {{-2147217900}, {-2147217900}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        RecordingConnection connection;
        connection.errors = c.errors;
        run(q(u"INSERT INTO T VALUES (1)"), connection);
        EXPECT_EQ(connection.errors, c.after);
    }
}

} // namespace
