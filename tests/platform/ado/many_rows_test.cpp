// A result of thousands of rows is kept in blocks of many rows: walking it either way, typing a
// computed column from all of its values, and changing, adding and deleting rows far into it must
// behave as on a short result.
#include "backend_fixture.h"

#include "platform/ado/constants.h"

#include "support/qt_printers.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using ado::Recordset;
using core::Variant;

namespace {

constexpr int Rows = 3000;

class ManyRowsTest : public BackendTest {
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        cnn.Execute(u"CREATE TABLE LOTE (ID INTEGER PRIMARY KEY, NOMBRE varchar(20), IMPORTE money)"_s);
        cnn.BeginTrans();
        for (int i = 1; i <= Rows; ++i)
            cnn.Execute(u"INSERT INTO LOTE (ID, NOMBRE, IMPORTE) VALUES (%1, 'n%1', %1.25)"_s.arg(i));
        cnn.CommitTrans();
    }

    // The row the recordset stands on, as "ID|NOMBRE|IMPORTE".
    static QString current(const Recordset& rs)
    {
        return rs(u"ID"_s).Value().toText() + u'|' + rs(u"NOMBRE"_s).Value().toText() + u'|'
            + rs(u"IMPORTE"_s).Value().toText();
    }
    static QString expected(int id) { return u"%1|n%1|%1.25"_s.arg(id); }
};

TEST_P(ManyRowsTest, WalksEveryRowBothWays)
{
    Recordset rs = cnn.Execute(u"SELECT ID, NOMBRE, IMPORTE FROM LOTE ORDER BY ID"_s);
    int id = 0;
    for (; !rs.Eof(); rs.MoveNext())
        ASSERT_EQ(current(rs), expected(++id));
    EXPECT_EQ(id, Rows);

    Recordset back = openUpdatable(u"SELECT * FROM LOTE ORDER BY ID"_s);
    EXPECT_EQ(back.RecordCount(), Rows);
    back.MoveLast();
    for (id = Rows; !back.Bof(); back.MovePrevious())
        ASSERT_EQ(current(back), expected(id--));
    EXPECT_EQ(id, 0);
}

TEST_P(ManyRowsTest, ComputedColumnIsTypedFromItsLastRowsToo)
{
    // Whole numbers on every row but one near the end: the column is a float on all of them.
    Recordset rs = cnn.Execute(
        u"SELECT ID, CASE WHEN ID = %1 THEN 0.5 ELSE ID END AS VALOR FROM LOTE ORDER BY ID"_s.arg(Rows - 1));
    EXPECT_EQ(rs(u"VALOR"_s).Type(), ado::adDouble);
    EXPECT_EQ(rs(u"VALOR"_s).Value(), Variant(1.0));
    rs.MoveLast();
    EXPECT_EQ(rs(u"VALOR"_s).Value(), Variant(double(Rows)));
    rs.MovePrevious();
    EXPECT_EQ(rs(u"VALOR"_s).Value(), Variant(0.5));
}

TEST_P(ManyRowsTest, ChangesAddsAndDeletesFarIntoTheResult)
{
    Recordset rs = openUpdatable(u"SELECT * FROM LOTE ORDER BY ID"_s);
    for (int i = 1; i < 2500; ++i)
        rs.MoveNext();
    ASSERT_EQ(current(rs), expected(2500));
    rs(u"NOMBRE"_s) = u"cambiado"_s;
    rs.MoveNext(); // saves the change
    rs.Delete();
    rs.AddNew();
    rs(u"ID"_s) = Rows + 1;
    rs(u"NOMBRE"_s) = u"nuevo"_s;
    rs(u"IMPORTE"_s) = 7;
    rs.Update();
    EXPECT_EQ(current(rs), u"3001|nuevo|7"_s);
    EXPECT_EQ(rs.RecordCount(), Rows);

    rs.MoveFirst();
    QStringList seen;
    for (; !rs.Eof(); rs.MoveNext())
        seen << current(rs);
    ASSERT_EQ(seen.size(), Rows);
    EXPECT_EQ(seen[2499], u"2500|cambiado|2500.25"_s);
    EXPECT_EQ(seen[2500], expected(2502)) << "the deleted row is skipped";
    EXPECT_EQ(seen.back(), u"3001|nuevo|7"_s);
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM LOTE WHERE ID = 2501"_s), u"0"_s);
    EXPECT_EQ(scalar(u"SELECT NOMBRE FROM LOTE WHERE ID = 2500"_s), u"cambiado"_s);
    EXPECT_EQ(scalar(u"SELECT NOMBRE FROM LOTE WHERE ID = 3001"_s), u"nuevo"_s);
}

BRENVAT_ALL_BACKENDS(ManyRowsTest);

} // namespace
