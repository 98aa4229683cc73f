/*
 * Runs the ADO connection against each test back end with T-SQL batches and checks what callers
 * rely on: rows affected, nested transactions, savepoints, error numbers, schema listings, planned
 * faults and the statement log. Every parameterized test starts from the small schema made in
 * SetUp and works through the inherited cnn. Failures are checked twice, on the raised error and
 * on the connection's Errors collection, which must be read before a later call changes it. The
 * last test uses a connection of its own, because it checks openings that fail.
 */
#include "backend_fixture.h"

#include "platform/ado/constants.h"

#include "core/vb_error.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using ado::Recordset;
using core::Variant;

namespace {

// Adds two tables, a view and one account to the fixture; account '1' is the only parent that rows
// of MOVS can refer to.
class ConnectionTest : public BackendTest {
protected:
    void SetUp() override
    {
        // The base SetUp has to come first, since the batch below runs on the connection it
        // prepares.
        BackendTest::SetUp();
        // MA_CUENTAS is created before MOVS, which references it, and the view comes after its
        // table. Line breaks alone separate the statements.
        cnn.Execute(
            u"CREATE TABLE MA_CUENTAS (CODIGO varchar(15) PRIMARY KEY, DESCRIPCION varchar(60) NOT NULL)\n"
            "CREATE TABLE MOVS (ID INTEGER PRIMARY KEY AUTOINCREMENT, CUENTA varchar(15) NOT NULL REFERENCES MA_CUENTAS (CODIGO), "
            "IMPORTE money, FECHA datetime)\n"
            "CREATE VIEW V_MOVS AS SELECT * FROM MOVS\n"
            "INSERT INTO MA_CUENTAS VALUES ('1', 'CAJA')"_s);
    }
};

TEST_P(ConnectionTest, ExecuteRunsEveryStatementAndCountsTheirRows)
{
    long affected = -1;
    // Carriage returns and a semicolon both end statements here. The count adds up the changes of
    // the whole batch: 1 + 1 inserted and 2 updated make 4, and the SELECT adds nothing.
    Recordset rs = cnn.Execute(u"SET NOCOUNT ON\r"
                               "INSERT INTO MOVS (CUENTA, IMPORTE) VALUES ('1', 10)\r"
                               "INSERT INTO MOVS (CUENTA, IMPORTE) VALUES ('1', 20);"
                               "UPDATE MOVS SET IMPORTE = IMPORTE + 1\r"
                               "SELECT SUM(IMPORTE) AS TOTAL FROM MOVS"_s,
                               &affected);
    EXPECT_EQ(affected, 4);
    ASSERT_EQ(rs.State(), ado::adStateOpen) << "the rows of the batch's SELECT";
    // The amounts 10 and 20 were each raised by 1, so the sum is 11 + 21 = 32.
    EXPECT_EQ(rs(u"TOTAL"_s).Value().toDouble(), 32.0);
    // Only the row with 21 matches. A batch without a SELECT hands back a closed recordset, which
    // callers must test before reading.
    Recordset none = cnn.Execute(u"DELETE MOVS WHERE IMPORTE > 20"_s, &affected);
    EXPECT_EQ(affected, 1);
    EXPECT_EQ(none.State(), ado::adStateClosed);
}

TEST_P(ConnectionTest, ReadUncommittedIsAcceptedAndKeptForTheNextOpening)
{
    cnn.Execute(u"INSERT INTO MOVS (CUENTA, IMPORTE) VALUES ('1', 10)"_s);
    EXPECT_EQ(cnn.IsolationLevel(), ado::adXactReadCommitted);

    // The level is changed on an open connection, outside a transaction; errorNumber gives 0 when
    // nothing was raised.
    EXPECT_EQ(errorNumber([&] { cnn.setIsolationLevel(ado::adXactReadUncommitted); }), 0);
    EXPECT_EQ(cnn.IsolationLevel(), ado::adXactReadUncommitted);
    EXPECT_EQ(scalar(u"SELECT SUM(IMPORTE) FROM MOVS"_s), u"10");

    cnn.Close();
    EXPECT_EQ(errorNumber([&] { cnn.Open(); }), 0) << "the level is set again on opening";
    // A transaction has to work under the restored level too: 10 + 5 is seen inside it, and the
    // rollback brings the sum back to 10.
    cnn.BeginTrans();
    cnn.Execute(u"INSERT INTO MOVS (CUENTA, IMPORTE) VALUES ('1', 5)"_s);
    EXPECT_EQ(scalar(u"SELECT SUM(IMPORTE) FROM MOVS"_s), u"15");
    cnn.RollbackTrans();

    EXPECT_EQ(errorNumber([&] { cnn.setIsolationLevel(ado::adXactReadCommitted); }), 0);
    EXPECT_EQ(scalar(u"SELECT SUM(IMPORTE) FROM MOVS"_s), u"10");
}

TEST_P(ConnectionTest, TransactionsNestAndRollBackEverything)
{
    EXPECT_EQ(cnn.BeginTrans(), 1);
    // The inner BEGIN and COMMIT only raise and lower the nesting count, so the outer transaction
    // is still open at level 1 and its rollback also removes the row committed inside.
    cnn.Execute(u"BEGIN TRANSACTION INSERT INTO MOVS (CUENTA) VALUES ('1') COMMIT TRANSACTION"_s);
    EXPECT_EQ(scalar(u"SELECT @@TRANCOUNT"_s), u"1"_s);
    cnn.RollbackTrans();
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM MOVS"_s), u"0"_s);

    cnn.BeginTrans();
    cnn.Execute(u"INSERT INTO MOVS (CUENTA) VALUES ('1')"_s);
    cnn.CommitTrans();
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM MOVS"_s), u"1"_s);

    // No transaction is open any more, so this commit must fail instead of passing silently.
    const core::VbError e = caught([&] { cnn.CommitTrans(); });
    EXPECT_EQ(e.number(), ado::hrUnspecified);
    EXPECT_EQ(cnn.Errors()(0).NativeError(), 3902);
}

TEST_P(ConnectionTest, FailedBatchStopsAndLeavesItsTransactionToTheCaller)
{
    // Account '9' does not exist, so the second insert breaks the foreign key. The third insert is
    // valid, yet it must not run: a count of 1 proves that the batch stopped there.
    const core::VbError e = caught([&] {
        cnn.Execute(
            u"BEGIN TRANSACTION \r\r\rINSERT INTO MOVS (CUENTA) VALUES ('1')\rINSERT INTO MOVS (CUENTA) VALUES ('9')\r"
            "INSERT INTO MOVS (CUENTA) VALUES ('1')\r"_s);
    });
    EXPECT_EQ(e.number(), ado::hrIntegrityViolation);
    EXPECT_EQ(cnn.Errors()(0).NativeError(), ado::nativeConstraint);
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM MOVS"_s), u"1"_s) << "the statements before the failure ran";
    // The failure neither commits nor rolls back, so the caller ends the transaction itself, and
    // the first insert goes with it.
    cnn.Execute(u"ROLLBACK TRANSACTION"_s);
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM MOVS"_s), u"0"_s);
}

TEST_P(ConnectionTest, SavepointUndoesOnlyWhatFollowsIt)
{
    EXPECT_EQ(errorNumber([&] { cnn.Execute(u"SAVE TRANSACTION fila"_s); }), ado::hrUnspecified)
        << "a savepoint needs a transaction";
    EXPECT_EQ(cnn.Errors()(0).NativeError(), 628);

    cnn.BeginTrans();
    cnn.Execute(u"INSERT INTO MOVS (CUENTA) VALUES ('1')"_s);
    cnn.Execute(u"SAVE TRANSACTION fila"_s);
    cnn.Execute(u"INSERT INTO MOVS (CUENTA, IMPORTE) VALUES ('1', 2)"_s);
    // Naming the savepoint undoes just the row with amount 2; without a name the whole transaction
    // would be rolled back.
    cnn.Execute(u"ROLLBACK TRANSACTION fila"_s);
    EXPECT_EQ(scalar(u"SELECT @@TRANCOUNT"_s), u"1"_s) << "the transaction goes on";
    // The same name can be set again. After the commit two rows remain, the first one without an
    // amount and the one with 3.
    cnn.Execute(u"SAVE TRANSACTION fila"_s);
    cnn.Execute(u"INSERT INTO MOVS (CUENTA, IMPORTE) VALUES ('1', 3)"_s);
    cnn.CommitTrans();
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM MOVS WHERE IMPORTE = 3"_s), u"1"_s);
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM MOVS"_s), u"2"_s);
}

TEST_P(ConnectionTest, ProviderErrorsCarryTheServerNumbers)
{
    // The number is what the program sees as an ADO error, and native is the server's own code.
    // The key '1 ' duplicates '1' because trailing blanks do not count, and the 16 digits of the
    // long code exceed varchar(15).
    const struct {
        const char* name;
        const char16_t* sql;
        long number;
        long native;
    } rows[] = {
        {"duplicate key", u"INSERT INTO MA_CUENTAS VALUES ('1 ', 'OTRA')", ado::hrIntegrityViolation, 2627},
        {"missing parent", u"INSERT INTO MOVS (CUENTA) VALUES ('2')", ado::hrIntegrityViolation, 547},
        {"missing value", u"INSERT INTO MA_CUENTAS (CODIGO) VALUES ('3')", ado::hrIntegrityViolation, 515},
        {"too long", u"INSERT INTO MA_CUENTAS VALUES ('1234567890123456', 'X')", ado::hrDataOverflow, 8152},
        {"no table", u"SELECT * FROM NOPE", ado::hrTableNotFound, 208},
        {"no column", u"SELECT NOPE FROM MOVS", ado::hrSyntax, 207},
        {"syntax", u"SELEC 1", ado::hrSyntax, 102},
        {"text into money", u"INSERT INTO MOVS (CUENTA, IMPORTE) VALUES ('1', 'abc')", ado::hrCantConvertValue, 245},
        {"comma decimal", u"INSERT INTO MOVS (CUENTA, IMPORTE) VALUES ('1', '1,5')", ado::hrCantConvertValue, 245},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const core::VbError e = caught([&] { cnn.Execute(QString::fromUtf16(r.sql)); });
        EXPECT_EQ(e.number(), r.number);
        // Still one entry on every pass, so errors of earlier calls must not pile up.
        ASSERT_EQ(cnn.Errors().Count(), 1);
        EXPECT_EQ(cnn.Errors()(0).Number(), r.number);
        EXPECT_EQ(cnn.Errors()(0).NativeError(), r.native);
        EXPECT_FALSE(cnn.Errors()(0).SQLState().isEmpty());
        EXPECT_EQ(e.description(), cnn.Errors()(0).Description());
    }
}

// Numeric columns take numbers and the texts that read as one, as the server converts them.
TEST_P(ConnectionTest, NumericColumnsTakeNumbersAndNumericTexts)
{
    cnn.Execute(
        u"INSERT INTO MOVS (CUENTA, IMPORTE) VALUES ('1', '12')\rINSERT INTO MOVS (CUENTA, IMPORTE) VALUES ('1', ' 2.5 ')"_s);
    // 12 + 2.5 + 0.5 makes 15; plain text joining or a zero for ' 2.5 ' would give another result.
    EXPECT_EQ(scalar(u"SELECT SUM(IMPORTE) + 0.5 FROM MOVS"_s), u"15"_s);
    EXPECT_EQ(errorNumber([&] { cnn.Execute(u"UPDATE MOVS SET IMPORTE = 'doce'"_s); }), ado::hrCantConvertValue);
    // The failed update has left both amounts as they were.
    EXPECT_EQ(scalar(u"SELECT SUM(IMPORTE) FROM MOVS"_s), u"14.5"_s);
}

TEST_P(ConnectionTest, LastIdentityIsTheNewRowsId)
{
    cnn.Execute(u"INSERT INTO MOVS (CUENTA) VALUES ('1')"_s);
    cnn.Execute(u"INSERT INTO MOVS (CUENTA) VALUES ('1')"_s);
    // The tables are new in each test, so the second insert gets identity 2.
    EXPECT_EQ(cnn.LastIdentity(), Variant(2LL));
    EXPECT_EQ(scalar(u"SELECT @@IDENTITY"_s), u"2"_s);
}

TEST_P(ConnectionTest, SchemaListsTablesViewsAndColumns)
{
    QStringList tables;
    for (Recordset rs = cnn.OpenSchema(ado::adSchemaTables); !rs.Eof(); rs.MoveNext())
        tables << rs(u"TABLE_NAME"_s).Value().toText() + u':' + rs(u"TABLE_TYPE"_s).Value().toText();
    EXPECT_TRUE(tables.contains(u"MA_CUENTAS:TABLE"_s)) << tables.join(u' ').toStdString();
    EXPECT_TRUE(tables.contains(u"V_MOVS:VIEW"_s));
    // The engine's internal tables must stay out of the listing.
    EXPECT_FALSE(tables.join(u' ').contains(u"sqlite_"_s));

    // The restrictions go by position: catalog, schema, table and column. An empty Variant leaves
    // its place unrestricted, and the table name matches in any letter case.
    Recordset cols =
        cnn.OpenSchema(ado::adSchemaColumns, {Variant(cnn.DefaultDatabase()), Variant(), u"movs"_s, Variant()});
    struct Col {
        const char16_t* name;
        long type;
        Variant size;
    };
    // The rows are compared in the order the columns were declared. Only the character column has
    // a length; the others report Null.
    const Col expected[] = {{u"ID", ado::adInteger, Variant::null()},
                            {u"CUENTA", ado::adChar, Variant(15)},
                            {u"IMPORTE", ado::adCurrency, Variant::null()},
                            {u"FECHA", ado::adDBTimeStamp, Variant::null()}};
    ASSERT_EQ(cols.RecordCount(), 4);
    for (const Col& c : expected) {
        EXPECT_EQ(cols(u"COLUMN_NAME"_s).Value().toText(), QString::fromUtf16(c.name));
        EXPECT_EQ(cols(u"DATA_TYPE"_s).Value().toInt64(), c.type);
        EXPECT_EQ(cols(u"CHARACTER_MAXIMUM_LENGTH"_s).Value().toText(), c.size.toText());
        cols.MoveNext();
    }
    Recordset one = cnn.OpenSchema(ado::adSchemaColumns, {Variant(), Variant(), u"MOVS"_s, u"importe"_s});
    EXPECT_EQ(one.RecordCount(), 1);
    EXPECT_EQ(caught([&] { cnn.OpenSchema(99); }).number(), ado::adErrFeatureNotAvailable);
}

TEST_P(ConnectionTest, PlannedFaultsFailTheNextCalls)
{
    // The plan is used up call by call: two executions fail and the third one goes through.
    cnn.faultInjector().failNext(2, ado::nativeLostConnection);
    for (int i = 0; i < 2; ++i) {
        const core::VbError e = caught([&] { cnn.Execute(u"SELECT 1"_s); });
        EXPECT_EQ(e.number(), ado::hrUnspecified);
        EXPECT_EQ(cnn.Errors()(0).NativeError(), ado::nativeLostConnection);
        EXPECT_EQ(cnn.Errors()(0).SQLState(), u"08S01"_s);
    }
    EXPECT_EQ(scalar(u"SELECT 1"_s), u"1"_s);

    cnn.Close();
    // An opening uses up a planned fault as well. The connection stays closed after it and can be
    // opened again at once.
    cnn.faultInjector().failNext(1, ado::nativeLostConnection, u"server gone"_s);
    EXPECT_EQ(caught([&] { cnn.Open(); }).description(), u"server gone"_s);
    EXPECT_EQ(cnn.State(), ado::adStateClosed);
    cnn.Open();
    EXPECT_EQ(cnn.State(), ado::adStateOpen);

    // Lets two calls pass, fails one with native error 208, then lets the calls through again.
    cnn.faultInjector().failAfter(2, 1, 208);
    EXPECT_EQ(scalar(u"SELECT 1"_s), u"1"_s);
    EXPECT_EQ(scalar(u"SELECT 2"_s), u"2"_s);
    EXPECT_NE(errorNumber([&] { cnn.Execute(u"SELECT 3"_s); }), 0) << "the third call fails";
    EXPECT_EQ(cnn.Errors()(0).NativeError(), 208);
    EXPECT_EQ(scalar(u"SELECT 4"_s), u"4"_s);
}

TEST_P(ConnectionTest, StatementLogKeepsWhatWasSentAndHowItRan)
{
    // Enabled only now, so the statements of SetUp are not among the two entries.
    cnn.statementLog().setEnabled(true);
    cnn.Execute(u"DELETE MOVS WHERE CUENTA = '1'"_s);
    caught([&] { cnn.Execute(u"SELECT * FROM NOPE with(nolock)"_s); });
    ASSERT_EQ(cnn.statementLog().entries().size(), 2u);
    EXPECT_EQ(cnn.statementLog().texts(),
              (std::vector<QString>{u"DELETE MOVS WHERE CUENTA = '1'"_s, u"SELECT * FROM NOPE with(nolock)"_s}));
    // texts() gives the statements as the caller wrote them, while sent holds the rewritten form:
    // DELETE gains its FROM and the lock hint is gone. A statement that fails is logged too.
    EXPECT_TRUE(cnn.statementLog().entries()[0].sent.startsWith(u"DELETE FROM MOVS"_s));
    EXPECT_FALSE(cnn.statementLog().entries()[1].sent.contains(u"nolock"_s));
}

BRENVAT_ALL_BACKENDS(ConnectionTest);

TEST(Connection, OpenFailuresRaiseTheProviderNumbers)
{
    // No fixture is needed, since neither opening succeeds.
    ado::Connection cnn;
    EXPECT_EQ(caught([&] { cnn.Open(u"Provider=NoSuchProvider;Data Source=x"_s); }).number(),
              ado::adErrProviderNotFound);
    const core::VbError missing =
        caught([&] { cnn.Open(u"Provider=SQLite;Data Source=/nonexistent/folder/x.db;Pwd=s3cret!"_s); });
    EXPECT_EQ(missing.number(), ado::hrUnspecified);
    EXPECT_EQ(cnn.Errors()(0).NativeError(), 4060);
    // The password stands in the connection string, so the message must not repeat it.
    EXPECT_FALSE(missing.description().contains(u"s3cret!"_s));
    EXPECT_EQ(cnn.State(), ado::adStateClosed);
}

} // namespace
