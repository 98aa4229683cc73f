/*
 * Edits rows through recordsets and checks what reaches the database, on tables with a two-column
 * key, a generated key and no key. A test usually opens a recordset with openUpdatable, assigns
 * fields, saves with Update or by moving, and then reads the stored value with scalar, so the
 * check does not rest on the recordset's own copy. Refused operations are checked by error number
 * and by the edit state they leave behind. The later tests change a table's definition between two
 * updates, to show that the second one works with the current columns and key.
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

class UpdatableRecordsetTest : public BackendTest {
protected:
    void SetUp() override
    {
        // The base class has to run first, since cnn is used straight away.
        BackendTest::SetUp();
        // The seed rows matter to the tests: DATOS/THEME is the key that a later insert collides
        // with, and the NULL amount of 'b' makes a search by values deal with NULL.
        cnn.Execute(
            u"CREATE TABLE TA_CONFIGURACION (GRUPO varchar(30) NOT NULL, CLAVE varchar(60) NOT NULL, VALOR text, "
            "ALTA datetime, PRIMARY KEY (GRUPO, CLAVE));\n"
            "CREATE TABLE AUX_ERR (ID INTEGER PRIMARY KEY AUTOINCREMENT, PROCESO varchar(255), ERROR int);\n"
            "CREATE TABLE NOTAS (TEXTO varchar(20), IMPORTE money);\n"
            "INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'THEME', '1');\n"
            "INSERT INTO NOTAS VALUES ('a', 1.5); INSERT INTO NOTAS VALUES ('b', NULL)"_s);
    }
};

TEST_P(UpdatableRecordsetTest, AddsChangesAndDeletesARow)
{
    // The filter matches nothing, yet the recordset still has to know its columns for AddNew. The
    // lower-case table name, the hint and the double blank test that the table is recognised in
    // loosely written SQL.
    Recordset rs =
        openUpdatable(u"SELECT * FROM ta_configuracion with(nolock)  WHERE CLAVE = 'NUEVA' AND GRUPO = 'DATOS'"_s);
    ASSERT_TRUE(rs.Eof());
    rs.AddNew();
    EXPECT_EQ(rs.EditMode(), ado::adEditAdd);
    rs(u"GRUPO"_s) = u"DATOS"_s;
    rs(u"CLAVE"_s) = u"NUEVA"_s;
    // A number assigned to a text column comes back as the text "42" after the save, not as a
    // number.
    rs(u"VALOR"_s) = 42;
    rs(u"ALTA"_s) = u"05/03/2024"_s;
    rs.Update();
    EXPECT_EQ(rs.EditMode(), ado::adEditNone);
    EXPECT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs(u"VALOR"_s).Value(), Variant(u"42"_s));
    EXPECT_EQ(scalar(u"SELECT ALTA FROM TA_CONFIGURACION WHERE CLAVE = 'nueva'"_s), u"05/03/2024"_s);

    rs(u"VALOR"_s) = u"43"_s;
    EXPECT_EQ(rs.EditMode(), ado::adEditInProgress);
    // The original value is the last one saved, 42, and not the empty field the row began with; it
    // holds until the next Update.
    EXPECT_EQ(rs(u"VALOR"_s).OriginalValue(), Variant(u"42"_s));
    rs.Update();
    EXPECT_EQ(scalar(u"SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = 'NUEVA'"_s), u"43"_s);

    rs.Delete();
    EXPECT_EQ(rs.RecordCount(), 0);
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM TA_CONFIGURACION"_s), u"1"_s);
    // After Delete the recordset still stands on the removed row, so reading a field raises an
    // error until a move leaves it. MoveFirst then finds no row at all and ends at Eof.
    EXPECT_EQ(errorNumber([&] { (void)rs(u"VALOR"_s).Value(); }), ado::hrDeletedRow);
    rs.MoveFirst();
    EXPECT_TRUE(rs.Eof());
}

TEST_P(UpdatableRecordsetTest, NewRowGetsItsIdentity)
{
    Recordset rs = openUpdatable(u"select  top 1 * from AUX_ERR  with(nolock) "_s);
    for (int i = 1; i <= 2; ++i) {
        rs.AddNew();
        rs(u"Proceso"_s) = u"Brenvat"_s;
        rs(u"Error"_s) = 2627;
        rs.Update();
        // The ID was never assigned, so it must have been read back from the database after the
        // insert: 1 in the first round, 2 in the second. The field names are also given in another
        // case than the table's.
        EXPECT_EQ(rs(u"ID"_s).Value(), Variant(static_cast<long long>(i)));
    }
    EXPECT_EQ(cnn.LastIdentity(), Variant(2LL));
}

TEST_P(UpdatableRecordsetTest, RowWithoutKeyIsFoundByItsValues)
{
    Recordset rs = openUpdatable(u"SELECT * FROM NOTAS ORDER BY TEXTO"_s);
    // Row 'b' has a NULL amount. In SQL a comparison with = NULL is never true, so finding this
    // row by its old values needs a NULL test; the check on row 'a' shows that no other row was
    // hit.
    rs.MoveNext();
    rs(u"IMPORTE"_s) = 2;
    rs.MoveFirst(); // moving saves the pending change
    EXPECT_EQ(scalar(u"SELECT IMPORTE FROM NOTAS WHERE TEXTO = 'b'"_s), u"2"_s);
    EXPECT_EQ(scalar(u"SELECT IMPORTE FROM NOTAS WHERE TEXTO = 'a'"_s), u"1.5"_s);

    // This changes the row behind the recordset's back: it still holds 1.5 while the table now has
    // 9, so a search by the values read finds nothing.
    cnn.Execute(u"UPDATE NOTAS SET IMPORTE = 9 WHERE TEXTO = 'a'"_s);
    rs(u"TEXTO"_s) = u"c"_s;
    EXPECT_EQ(errorNumber([&] { rs.Update(); }), ado::hrRowNotFound) << "the row changed since it was read";
    // A failed Update keeps the edit pending, which leaves the caller free to correct it or to
    // drop it with CancelUpdate.
    EXPECT_EQ(rs.EditMode(), ado::adEditInProgress);
    rs.CancelUpdate();
    EXPECT_EQ(rs(u"TEXTO"_s).Value(), Variant(u"a"_s));
}

TEST_P(UpdatableRecordsetTest, CancelledAdditionWritesNothing)
{
    Recordset rs = openUpdatable(u"SELECT * FROM NOTAS ORDER BY TEXTO"_s);
    // Starting from the last row makes the later check meaningful: returning to 'b' cannot be
    // confused with simply landing on the first row.
    rs.MoveLast();
    rs.AddNew();
    rs(u"TEXTO"_s) = u"z"_s;
    EXPECT_EQ(errorNumber([&] { rs.Close(); }), ado::adErrIllegalOperation) << "an edit is pending";
    rs.CancelUpdate();
    EXPECT_EQ(rs(u"TEXTO"_s).Value(), Variant(u"b"_s)) << "back on the row current before AddNew";
    rs.Close();
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM NOTAS"_s), u"2"_s);
}

TEST_P(UpdatableRecordsetTest, OnlyOptimisticSingleTableRecordsetsChange)
{
    Recordset readOnly;
    readOnly.Open(u"SELECT * FROM NOTAS"_s, cnn);
    // The assignment itself is refused, before any Update. The three recordsets cover three
    // reasons: opened without asking for updates, built from a join, and returned by Execute.
    EXPECT_EQ(errorNumber([&] { readOnly(u"TEXTO"_s) = u"x"_s; }), ado::adErrFeatureNotAvailable);
    EXPECT_EQ(errorNumber([&] { readOnly.AddNew(); }), ado::adErrFeatureNotAvailable);
    Recordset joined = openUpdatable(u"SELECT N.TEXTO FROM NOTAS N INNER JOIN AUX_ERR A ON 1=1"_s);
    EXPECT_EQ(errorNumber([&] { joined.AddNew(); }), ado::adErrFeatureNotAvailable);
    Recordset executed = cnn.Execute(u"SELECT * FROM NOTAS"_s);
    EXPECT_EQ(errorNumber([&] { executed.Delete(); }), ado::adErrFeatureNotAvailable);
}

TEST_P(UpdatableRecordsetTest, RefusedWriteLeavesProviderErrors)
{
    Recordset rs = openUpdatable(u"SELECT * FROM TA_CONFIGURACION"_s);
    rs.AddNew();
    // The key 'datos' / 'theme ' counts as the existing DATOS / THEME, because case and trailing
    // blanks are ignored, so the insert breaks the primary key.
    rs(u"GRUPO"_s) = u"datos"_s;
    rs(u"CLAVE"_s) = u"theme "_s;
    EXPECT_EQ(errorNumber([&] { rs.Update(); }), ado::hrIntegrityViolation);
    EXPECT_EQ(cnn.Errors()(0).NativeError(), ado::nativeDuplicateKey);
    // The refused row is still being added, so its fields can be corrected and Update called
    // again.
    EXPECT_EQ(rs.EditMode(), ado::adEditAdd);
}

// Sets one field of the recordset's first row and saves it.
void setField(ado::Recordset rs, const QString& field, const QString& value)
{
    // A failed ASSERT returns from this helper only. The calling test goes on, and its own check
    // of the stored value is what fails next.
    ASSERT_FALSE(rs.Eof());
    rs(field) = value;
    rs.Update();
}

// A recordset's update writes the columns the table has when it runs: changes of the table's columns since an
// earlier update, by this connection or another one, are seen.
TEST_P(UpdatableRecordsetTest, UpdateSeesTheColumnsTheTableHasNow)
{
    struct Case {
        const char* name;
        const char* change;
        bool byAnotherConnection;
        const char* field; // set after the change
    };
    // The renamed column takes over the place of A, while the table made again puts B before A, so
    // neither an old name nor an old position leads to the right column. In those last two cases
    // the row is inserted with only its ID.
    const Case cases[] = {
        {"column_added", "ALTER TABLE T ADD B varchar(10)", false, "B"},
        {"column_added_by_another_connection", "ALTER TABLE T ADD B varchar(10)", true, "B"},
        {"column_renamed", "ALTER TABLE T RENAME COLUMN A TO B", false, "B"},
        {"column_renamed_by_another_connection", "ALTER TABLE T RENAME COLUMN A TO B", true, "B"},
        {"table_made_again",
         "DROP TABLE T; CREATE TABLE T (ID int PRIMARY KEY, B varchar(10), A varchar(10)); "
         "INSERT INTO T (ID) VALUES (1)",
         false, "B"},
        {"table_made_again_by_another_connection",
         "DROP TABLE T; CREATE TABLE T (ID int PRIMARY KEY, B varchar(10), A varchar(10)); "
         "INSERT INTO T (ID) VALUES (1)",
         true, "B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fprintf(stderr, "CASE %s\n", c.name);
        // Each case starts from the same table, whatever the previous one turned it into.
        cnn.Execute(u"DROP TABLE IF EXISTS T"_s);
        cnn.Execute(u"CREATE TABLE T (ID int PRIMARY KEY, A varchar(10)); INSERT INTO T VALUES (1, 'x')"_s);
        // This first save makes the connection work with the old columns. Without it there would
        // be no earlier update for the change to follow.
        setField(openUpdatable(u"SELECT * FROM T"_s), u"A"_s, u"before"_s);
        if (c.byAnotherConnection) {
            ado::Connection other;
            // The second connection opens the same database, so cnn is not the one that runs the
            // change and can learn of it only from the database.
            other.Open(connectionString);
            other.Execute(QString::fromLatin1(c.change));
        } else {
            cnn.Execute(QString::fromLatin1(c.change));
        }
        setField(openUpdatable(u"SELECT * FROM T WHERE ID = 1"_s), QString::fromLatin1(c.field), u"after"_s);
        EXPECT_EQ(scalar(u"SELECT %1 FROM T WHERE ID = 1"_s.arg(QString::fromLatin1(c.field))), u"after"_s);
    }
}

// The table's columns as they are now, after another connection dropped one and added one: no field takes the
// values of another, none is missing.
TEST_P(UpdatableRecordsetTest, SelectAllReadsTheColumnsAnotherConnectionLeft)
{
    cnn.Execute(
        u"CREATE TABLE T (ID int PRIMARY KEY, A varchar(10), B varchar(10)); INSERT INTO T VALUES (1, 'a', 'b')"_s);
    // Reading T here, before the change, has cnn use the old column list ID, A, B.
    EXPECT_EQ(scalar(u"SELECT B FROM T"_s), u"b"_s);
    ado::Connection other;
    other.Open(connectionString);
    other.Execute(u"ALTER TABLE T DROP COLUMN A"_s);
    other.Execute(u"ALTER TABLE T ADD C varchar(10) DEFAULT 'c'"_s);
    ado::Recordset rs;
    rs.Open(u"SELECT * FROM T"_s, cnn);
    // The columns are now ID, B and C, again three, so the count alone would not reveal an
    // outdated list. Position 1 belonged to A before and must now be B, and C must hold the
    // default 'c' for the row that already existed.
    ASSERT_EQ(rs.Fields().Count(), 3);
    EXPECT_EQ(rs.Fields(1L).Name(), u"B"_s);
    EXPECT_EQ(rs(u"B"_s).Value(), Variant(u"b"_s));
    EXPECT_EQ(rs(u"C"_s).Value(), Variant(u"c"_s));
}

// A temporary table made again with other columns and another key between two updates: the second update writes
// the new columns and finds its row by the new key.
TEST_P(UpdatableRecordsetTest, TemporaryTableMadeAgainWithOtherColumns)
{
    cnn.Execute(u"CREATE TEMP TABLE W (ID int PRIMARY KEY, A varchar(10)); INSERT INTO W VALUES (1, 'x')"_s);
    setField(openUpdatable(u"SELECT * FROM W"_s), u"A"_s, u"first"_s);
    EXPECT_EQ(scalar(u"SELECT A FROM W WHERE ID = 1"_s), u"first"_s);

    // Both new rows have ID 1. An update that still searched by the old key would hit 'a' as well
    // as 'b', so the key must now be CODE.
    cnn.Execute(u"DROP TABLE W; CREATE TEMP TABLE W (CODE varchar(10) PRIMARY KEY, ID int, B varchar(10)); "
                "INSERT INTO W VALUES ('a', 1, 'x'); INSERT INTO W VALUES ('b', 1, 'y')"_s);
    setField(openUpdatable(u"SELECT * FROM W WHERE CODE = 'b'"_s), u"B"_s, u"second"_s);
    EXPECT_EQ(scalar(u"SELECT B FROM W WHERE CODE = 'b'"_s), u"second"_s);
    EXPECT_EQ(scalar(u"SELECT B FROM W WHERE CODE = 'a'"_s), u"x"_s) << "the row of the other code is left alone";
}

// A table made again inside a transaction that is rolled back is the table it was before.
TEST_P(UpdatableRecordsetTest, RolledBackDefinitionLeavesTheColumnsAsBefore)
{
    cnn.Execute(u"CREATE TEMP TABLE W (ID int PRIMARY KEY, A varchar(10)); INSERT INTO W VALUES (1, 'x')"_s);
    cnn.BeginTrans();
    cnn.Execute(
        u"DROP TABLE W; CREATE TEMP TABLE W (ID int PRIMARY KEY, B varchar(10)); INSERT INTO W VALUES (1, 'y')"_s);
    // This save uses the definition that exists only within the transaction, with column B.
    setField(openUpdatable(u"SELECT * FROM W"_s), u"B"_s, u"inside"_s);
    cnn.RollbackTrans();
    // After the rollback the table has A again and no B, so anything remembered from the save
    // inside the transaction would now be wrong.
    setField(openUpdatable(u"SELECT * FROM W"_s), u"A"_s, u"after"_s);
    EXPECT_EQ(scalar(u"SELECT A FROM W WHERE ID = 1"_s), u"after"_s);
}

BRENVAT_ALL_BACKENDS(UpdatableRecordsetTest);

} // namespace
