/*
 * Checks how a Recordset opened on a live connection moves, describes its fields and fails, and
 * how the connection's Errors list fills and empties. The tests share the two rows that SetUp
 * inserts, ANA and LUIS, and compare error numbers by running the failing call inside errorNumber.
 * Several tests depend on the order of their calls, since each step leaves the recordset or
 * connection in the state that the next one examines.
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

class RecordsetTest : public BackendTest {
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        cnn.Execute(QStringLiteral(
            "CREATE TABLE TA_USUARIOS (NOMBRE varchar(30) PRIMARY KEY, Administrador int, Clave varchar(10), "
            "Alta datetime, Saldo money)"));
        // ANA's date has no time, while LUIS has a time, a NULL Clave and a negative balance, so
        // the two rows cover both forms of each value.
        cnn.Execute(QStringLiteral(
            "INSERT INTO TA_USUARIOS (NOMBRE, Administrador, Clave, Alta, Saldo) VALUES ('ANA', 1, 'x', '05/03/2024', 12.5)\n"
            "INSERT INTO TA_USUARIOS (NOMBRE, Administrador, Clave, Alta, Saldo) VALUES ('LUIS', 0, NULL, '06/03/2024 10:30', -3.25)"));
    }
};

TEST_P(RecordsetTest, ReadsRowsInOrderWithTypedValues)
{
    Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM TA_USUARIOS ORDER BY NOMBRE"), cnn);
    ASSERT_EQ(rs.State(), ado::adStateOpen);
    EXPECT_FALSE(rs.Bof());
    EXPECT_EQ(rs.RecordCount(), 2);
    // Field names are found whatever their case: the column was created as NOMBRE.
    EXPECT_EQ(rs(u"nombre"_s).Value().toText(), u"ANA"_s);
    EXPECT_EQ(rs(u"ADMINISTRADOR"_s).Value(), Variant(1LL));
    EXPECT_EQ(rs(u"Saldo"_s).Value(), Variant(core::Currency::parse(u"12.5").value()));
    // A datetime at midnight compares equal to a plain date; the second row, at 10:30, needs a
    // date with time.
    EXPECT_EQ(rs(u"Alta"_s).Value(), Variant(QDate(2024, 3, 5)));
    rs.MoveNext();
    EXPECT_EQ(rs.Fields(0L).Value().toText(), u"LUIS"_s);
    EXPECT_TRUE(rs(u"Clave"_s).Value().isNull());
    EXPECT_EQ(rs(u"Alta"_s).Value(), Variant(QDateTime(QDate(2024, 3, 6), QTime(10, 30))));
    // Stepping off the last row is allowed and sets Eof; only a further MoveNext, or reading a
    // value there, raises an error.
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());
    EXPECT_EQ(errorNumber([&] { rs.MoveNext(); }), ado::adErrNoCurrentRecord);
    EXPECT_EQ(errorNumber([&] { (void)rs(u"NOMBRE"_s).Value(); }), ado::adErrNoCurrentRecord);
    // From Eof, MovePrevious lands on the last row, not on the one before it.
    rs.MovePrevious();
    EXPECT_EQ(rs(u"NOMBRE"_s).Value().toText(), u"LUIS"_s);
    rs.MoveFirst();
    EXPECT_EQ(rs(u"NOMBRE"_s).Value().toText(), u"ANA"_s);
    rs.Close();
    EXPECT_EQ(rs.State(), ado::adStateClosed);
}

TEST_P(RecordsetTest, FieldsDescribeTheirColumns)
{
    Recordset rs;
    rs.Open(QStringLiteral("SELECT NOMBRE, Administrador, Alta, Saldo FROM TA_USUARIOS"), cnn);
    struct Row {
        long index;
        long type;
        long size;
    };
    // For varchar the size is the declared length, 30; for the other types it is fixed by the
    // type, whatever the rows hold.
    const Row rows[] = {
        {0, ado::adVarChar, 30}, {1, ado::adInteger, 4}, {2, ado::adDBTimeStamp, 16}, {3, ado::adCurrency, 8}};
    ASSERT_EQ(rs.Fields().Count(), 4);
    for (const Row& r : rows) {
        EXPECT_EQ(rs.Fields(r.index).Type(), r.type) << r.index;
        EXPECT_EQ(rs.Fields(r.index).DefinedSize(), r.size) << r.index;
    }
    EXPECT_EQ(errorNumber([&] { rs.Fields(u"NOPE"_s); }), ado::adErrItemNotFound);
    // Four fields have indexes 0 to 3, so 4 is the first one out of range.
    EXPECT_EQ(errorNumber([&] { rs.Fields(4L); }), ado::adErrItemNotFound);
}

TEST_P(RecordsetTest, EmptyResultIsBothBofAndEof)
{
    Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM TA_USUARIOS WHERE NOMBRE = 'NADIE'"), cnn);
    EXPECT_TRUE(rs.Bof());
    EXPECT_TRUE(rs.Eof());
    EXPECT_EQ(rs.RecordCount(), 0);
    // On an empty result MoveFirst raises nothing and leaves Eof set.
    rs.MoveFirst();
    EXPECT_TRUE(rs.Eof());
}

TEST_P(RecordsetTest, ClosedObjectsRaiseAdoErrors)
{
    Recordset rs;
    // A recordset that was never opened counts as closed, and even asking for Eof raises the
    // error.
    EXPECT_EQ(errorNumber([&] { (void)rs.Eof(); }), ado::adErrObjectClosed);
    EXPECT_EQ(errorNumber([&] { rs.Close(); }), ado::adErrObjectClosed);
    rs.Open(QStringLiteral("SELECT * FROM TA_USUARIOS"), cnn);
    EXPECT_EQ(errorNumber([&] { rs.Open(QStringLiteral("SELECT 1"), cnn); }), ado::adErrObjectOpen);
    EXPECT_EQ(errorNumber([&] { cnn.Open(connectionString); }), ado::adErrObjectOpen);
    // From here on the error depends on the call: running SQL on the closed connection gives
    // adErrInvalidConnection, while closing it a second time gives adErrObjectClosed.
    cnn.Close();
    EXPECT_EQ(rs.State(), ado::adStateClosed) << "closing the connection closes its recordsets";
    EXPECT_EQ(errorNumber([&] { (void)rs(u"NOMBRE"_s).Value(); }), ado::adErrObjectClosed);
    EXPECT_EQ(errorNumber([&] { cnn.Execute(QStringLiteral("SELECT 1")); }), ado::adErrInvalidConnection);
    Recordset other;
    EXPECT_EQ(errorNumber([&] { other.Open(QStringLiteral("SELECT 1"), cnn); }), ado::adErrInvalidConnection);
    EXPECT_EQ(errorNumber([&] { cnn.Close(); }), ado::adErrObjectClosed);
}

TEST_P(RecordsetTest, RecordsetSurvivesItsConnectionObjectBeingReopened)
{
    Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM TA_USUARIOS"), cnn);
    cnn.Close();
    // Open without arguments connects again without being given the connection string; the table
    // is still there with its two rows.
    cnn.Open();
    Recordset again;
    again.Open(QStringLiteral("SELECT COUNT(*) AS N FROM TA_USUARIOS"), cnn);
    EXPECT_EQ(again(u"N"_s).Value().toInt64(), 2);
    // Reopening the connection does not bring back a recordset that its closing had closed.
    EXPECT_EQ(rs.State(), ado::adStateClosed);
}

TEST_P(RecordsetTest, ProviderErrorsFillErrorsUntilCleared)
{
    // The key comparison ignores case, so 'ana' collides with the existing 'ANA'.
    const long number =
        errorNumber([&] { cnn.Execute(QStringLiteral("INSERT INTO TA_USUARIOS (NOMBRE) VALUES ('ana')")); });
    EXPECT_EQ(number, ado::hrIntegrityViolation);
    ASSERT_EQ(cnn.Errors().Count(), 1);
    EXPECT_EQ(cnn.Errors()(0).NativeError(), ado::nativeDuplicateKey);
    EXPECT_EQ(cnn.Errors()(0).SQLState(), u"23000"_s);
    cnn.Execute(QStringLiteral("SELECT 1"));
    EXPECT_EQ(cnn.Errors().Count(), 1) << "a successful call keeps the list";
    cnn.Errors().Clear();
    EXPECT_EQ(cnn.Errors().Count(), 0);
    EXPECT_EQ(errorNumber([&] { cnn.Errors().Item(0); }), ado::adErrItemNotFound);
}

BRENVAT_ALL_BACKENDS(RecordsetTest);

} // namespace
