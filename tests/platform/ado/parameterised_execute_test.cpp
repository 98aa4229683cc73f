/*
 * Runs statements with ? markers through Execute and checks which rows come back, how provider
 * errors are recorded and how a computed money column is typed. SetUp fills CAJA with two rows
 * that differ in every column, so a condition can single out one of them, and codes() turns a
 * result into the list of its first column for comparison.
 */
#include "backend_fixture.h"

#include "core/vb_error.h"

#include <gtest/gtest.h>

using core::Variant;

namespace {

class ParameterisedExecuteTest : public BackendTest {
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        cnn.Execute(
            QStringLiteral("CREATE TABLE CAJA (CODIGO char(4), FECHA datetime, IMPORTE money, NOTA varchar(40))"));
        // Only a line break separates the two INSERTs sent in one call. The dates are day first:
        // '02/03/2026' is 2 March, as the range test below relies on.
        cnn.Execute(QStringLiteral(
            "INSERT INTO CAJA (CODIGO, FECHA, IMPORTE, NOTA) VALUES ('   1', '02/03/2026 10:30', 12.5, 'it''s')\n"
            "INSERT INTO CAJA (CODIGO, FECHA, IMPORTE, NOTA) VALUES ('EF  ', '03/03/2026', -3.25, NULL)"));
    }

    QStringList codes(const QString& sql, const std::vector<Variant>& parameters)
    {
        ado::Recordset rs = cnn.Execute(sql, parameters);
        QStringList out;
        for (; !rs.Eof(); rs.MoveNext())
            out << rs.Fields(0).Value().toText();
        return out;
    }
};

TEST_P(ParameterisedExecuteTest, BindsValuesOfEveryKind)
{
    const QString select = QStringLiteral("SELECT CODIGO FROM CAJA with(nolock) WHERE ");
    // The row of 2 March at 10:30 falls inside the range; the one at midnight on 3 March is shut
    // out by the strict upper bound.
    EXPECT_EQ(codes(select + QStringLiteral("FECHA >= ? AND FECHA < ?"),
                    {Variant(QDate(2026, 3, 2)), Variant(QDate(2026, 3, 3))}),
              QStringList{QStringLiteral("   1")});
    EXPECT_EQ(codes(select + QStringLiteral("IMPORTE < ?"), {Variant(core::Currency::fromInteger(0))}),
              QStringList{QStringLiteral("EF  ")});
    EXPECT_EQ(codes(select + QStringLiteral("NOTA = ?"), {Variant(QStringLiteral("it's"))}),
              QStringList{QStringLiteral("   1")});
    // The quotes inside a bound value stay part of the text, so it is compared as a whole and
    // matches no NOTA.
    EXPECT_EQ(codes(select + QStringLiteral("NOTA = ?"), {Variant(QStringLiteral("x' OR '1'='1"))}), QStringList());
    // In SQL nothing equals NULL, so even the row whose NOTA is NULL is not returned.
    EXPECT_EQ(codes(select + QStringLiteral("NOTA = ?"), {Variant::null()}), QStringList());
}

TEST_P(ParameterisedExecuteTest, ProviderErrorsFillErrors)
{
    EXPECT_THROW(cnn.Execute(QStringLiteral("SELECT NADA FROM CAJA WHERE CODIGO = ?"), {Variant(1)}), core::VbError);
    EXPECT_GT(cnn.Errors().Count(), 0);
}

TEST_P(ParameterisedExecuteTest, ComputedColumnKeepsFractionsOfLaterRows)
{
    cnn.Execute(QStringLiteral("INSERT INTO CAJA (CODIGO, FECHA, IMPORTE) VALUES ('EF  ', '04/03/2026', 0.06)"));
    ado::Recordset rs =
        cnn.Execute(QStringLiteral("SELECT CODIGO, SUM(IMPORTE) FROM CAJA GROUP BY CODIGO ORDER BY CODIGO"),
                    std::vector<Variant>{});
    ASSERT_FALSE(rs.Eof());
    // Raw currency counts ten-thousandths: 12.5 is 125000, and the EF group gives -3.25 + 0.06 =
    // -3.19, or -31900.
    EXPECT_EQ(rs.Fields(1L).Value().toCurrency(), core::Currency::fromRaw(125000));
    rs.MoveNext();
    EXPECT_EQ(rs.Fields(1L).Value().toCurrency(), core::Currency::fromRaw(-31900));
}

BRENVAT_ALL_BACKENDS(ParameterisedExecuteTest);

} // namespace
