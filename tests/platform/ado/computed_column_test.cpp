/*
 * Checks the type and value given to columns that have no declared type because a view or an
 * expression computes them. ComputedColumnTest reads a view over a money table,
 * MixedExpressionTest reads single expressions over three rows, and both compare field types and
 * values with tables of cases. One test also reads the demo's cash view through two connections to
 * the same file and compares them field by field. The tests expect a column's type to fit all its
 * values, while a text that would change as a number stays text.
 */
#include "backend_fixture.h"

#include "platform/ado/constants.h"
#include "platform/ado/demo_database.h"

#include "support/qt_printers.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>

using namespace Qt::StringLiterals;
using core::Variant;

namespace {

// A value with its kind, for failure messages.
std::string described(const Variant& v)
{
    // Indexed by the number of the variant's type, so the names must stand in the order of that
    // enumeration.
    static const char* const kinds[] = {"Empty",    "Null", "Boolean", "Integer", "Double",
                                        "Currency", "Date", "String",  "Bytes"};
    return std::string(kinds[static_cast<int>(v.type())]) + ' ' + v.toText().toStdString();
}

// Columns a view computes, as the cash views compute their debit and credit amounts. The first row's
// values are whole numbers or Null, so a type taken from that row alone would not fit the rows after it.
class ComputedColumnTest : public BackendTest {
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        cnn.Execute(u"CREATE TABLE MOV (ID int PRIMARY KEY, DH char(1), IMPORTE money, FECHA datetime)"_s);
        // The seven amounts include a whole number, cents, a negative, a Null and values far too
        // large and too small for four decimals. Three rows have DH 'D' with a number, so DEBE and
        // HABER each get zeros between their amounts.
        cnn.Execute(u"INSERT INTO MOV VALUES (1, 'H', 500, NULL)\n"
                    "INSERT INTO MOV VALUES (2, 'D', 12.34, '2024-03-05')\n"
                    "INSERT INTO MOV VALUES (3, 'H', -3.25, '2024-03-06 10:30:00')\n"
                    "INSERT INTO MOV VALUES (4, 'D', 123456789012.34, NULL)\n"
                    "INSERT INTO MOV VALUES (5, 'D', NULL, NULL)\n"
                    "INSERT INTO MOV VALUES (6, 'D', 1e20, NULL)\n"
                    "INSERT INTO MOV VALUES (7, 'H', 0.00001, NULL)"_s);
        // Each computed column sets a different trap. SOLODEBE and CODIGOCERO are Null in the
        // first row, IMPORTEOTEXTO mixes numbers with one text, and CODIGO holds digits that must
        // stay text.
        cnn.Execute(u"CREATE VIEW V_MOV AS SELECT ID, IMPORTE, "
                    "CASE WHEN DH = 'D' THEN IMPORTE ELSE 0 END AS DEBE, "
                    "CASE WHEN DH = 'D' THEN 0 ELSE IMPORTE END AS HABER, "
                    "CASE WHEN DH = 'D' THEN IMPORTE END AS SOLODEBE, "
                    "IMPORTE * 2 AS DOBLE, ID * 10 AS DECENA, "
                    "CASE WHEN IMPORTE IS NULL THEN 'n/d' ELSE IMPORTE END AS IMPORTEOTEXTO, "
                    "CAST(ID * 100 AS varchar(10)) AS CODIGO, "
                    "CASE WHEN DH = 'D' THEN '0' || ID END AS CODIGOCERO, "
                    "COALESCE(FECHA, '2024-01-01') AS DIA "
                    "FROM MOV"_s);
    }
};

TEST_P(ComputedColumnTest, ComputedAmountsKeepTheirCents)
{
    struct Case {
        const char* name;
        long id;
        const char* column;
        Variant value;
    };
    const auto null = Variant::null();
    // For example, DEBE is 0 in row 1 and 12.34 in row 2: a column typed as integer from its first
    // row would lose the cents. CODIGOCERO gives '02' in row 2, which has to keep its zero.
    const Case cases[] = {
        {"declared_integer", 3, "ID", 3LL},
        {"declared_money", 2, "IMPORTE", core::Currency::parse(u"12.34").value()},
        {"whole_debit_of_the_first_row", 1, "DEBE", 0.0},
        {"whole_credit_of_the_first_row", 1, "HABER", 500.0},
        {"debit_with_cents", 2, "DEBE", 12.34},
        {"negative_credit", 3, "HABER", -3.25},
        {"large_debit", 4, "DEBE", 123456789012.34},
        {"null_amount", 5, "DEBE", null},
        {"null_first_value_then_cents", 2, "SOLODEBE", 12.34},
        {"null_first_value_itself", 1, "SOLODEBE", null},
        {"product", 2, "DOBLE", 24.68},
        {"negative_product", 3, "DOBLE", -6.5},
        {"computed_integer", 4, "DECENA", 40LL},
        {"number_beside_text", 3, "IMPORTEOTEXTO", -3.25},
        {"text_in_a_numeric_column", 5, "IMPORTEOTEXTO", u"n/d"_s},
        {"huge_debit", 6, "DEBE", 1e20},
        {"tiny_credit", 7, "HABER", 0.00001},
        {"digits_computed_as_text", 2, "CODIGO", u"200"_s},
        {"code_with_a_leading_zero_after_null", 2, "CODIGOCERO", u"02"_s},
        {"date_computed", 3, "DIA", Variant(QDateTime(QDate(2024, 3, 6), QTime(10, 30)))},
        {"date_computed_from_text", 1, "DIA", Variant(QDate(2024, 1, 1))},
    };
    ado::Recordset rs;
    rs.Open(u"SELECT * FROM V_MOV ORDER BY ID"_s, cnn);
    for (const Case& c : cases) {
        // Goes back to the first row for each case and steps forward id - 1 times, which works
        // because the rows are ordered by ID from 1 without gaps. The cases can therefore stand in
        // any order.
        rs.MoveFirst();
        for (long i = 1; i < c.id; ++i)
            rs.MoveNext();
        const Variant value = rs(QString::fromLatin1(c.column)).Value();
        EXPECT_EQ(value, c.value) << c.name << ": " << described(value);
    }
}

TEST_P(ComputedColumnTest, ComputedColumnsAreTypedByAllTheirValues)
{
    struct Case {
        const char* column;
        long type;
    };
    // DECENA is whole in all rows and stays an integer, while DEBE and HABER become doubles
    // because of their cents. IMPORTE keeps the type declared in its table, and one 'n/d' does not
    // turn IMPORTEOTEXTO into a text column.
    const Case cases[] = {
        {"ID", ado::adInteger},          {"IMPORTE", ado::adCurrency},     {"DEBE", ado::adDouble},
        {"HABER", ado::adDouble},        {"SOLODEBE", ado::adDouble},      {"DOBLE", ado::adDouble},
        {"DECENA", ado::adInteger},      {"IMPORTEOTEXTO", ado::adDouble}, {"CODIGO", ado::adVarWChar},
        {"CODIGOCERO", ado::adVarWChar}, {"DIA", ado::adDBTimeStamp},
    };
    ado::Recordset rs;
    rs.Open(u"SELECT * FROM V_MOV ORDER BY ID"_s, cnn);
    for (const Case& c : cases)
        EXPECT_EQ(rs(QString::fromLatin1(c.column)).Type(), c.type) << c.column;
}

// The demo's cash view read row by row gives the same fields through every back end.
TEST_P(ComputedColumnTest, CashViewReadsAsOnTheEmbeddedBackEnd)
{
    ado::createDemoDatabase(cnn, QStringLiteral(BRENVAT_SOURCE_DIR "/demo"));
    // Takes the file path out of either connection string: the run of characters without = or ;
    // that ends in .db.
    const QString file = QRegularExpression(u"[^=;]*\\.db"_s).match(connectionString).captured();
    ado::Connection embedded;
    // The first entry of allBackends() has to be the embedded one, since it serves as the
    // reference. On that back end's own run the test compares two embedded connections.
    embedded.Open(allBackends().front().connectionString(file));
    // The order is given so that both recordsets can be read in step.
    const QString sql = u"SELECT * FROM V_COBRANZASPORUSUARIO ORDER BY FECHA, NUMEROASIENTO, RENGLON"_s;
    ado::Recordset rs, reference;
    rs.Open(sql, cnn);
    reference.Open(sql, embedded);
    // The loop ends with the reference, so equal counts are needed before rs is moved along with
    // it. The minimum of rows keeps the test from passing on an almost empty view.
    ASSERT_EQ(rs.RecordCount(), reference.RecordCount());
    ASSERT_GT(rs.RecordCount(), 10);
    for (long i = 0; i < reference.Fields().Count(); ++i)
        EXPECT_EQ(rs.Fields(i).Type(), reference.Fields(i).Type()) << reference.Fields(i).Name().toStdString();
    bool cents = false;
    for (int row = 1; !reference.Eof(); ++row, rs.MoveNext(), reference.MoveNext()) {
        for (long i = 0; i < reference.Fields().Count(); ++i)
            ASSERT_EQ(rs.Fields(i).Value(), reference.Fields(i).Value())
                << reference.Fields(i).Name().toStdString() << " row " << row << ": " << described(rs.Fields(i).Value())
                << " instead of " << described(reference.Fields(i).Value());
        // Remembers whether a debit had a fraction. With whole amounts alone, equal values would
        // not show that cents survive.
        const double debit = reference(u"DEBE"_s).Value().toDouble();
        cents = cents || debit != std::floor(debit);
    }
    EXPECT_TRUE(cents) << "the demo's debits have no cents";
}

BRENVAT_ALL_BACKENDS(ComputedColumnTest);

// An expression whose values are mostly whole numbers gives back each value as the database holds it: a text
// such as '7.5' is neither rounded nor cut, and a code with leading zeros stays the code.
class MixedExpressionTest : public BackendTest {
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        cnn.Execute(u"CREATE TABLE N (ID int PRIMARY KEY)"_s);
        // Three rows are enough to put the odd value of an expression between two others or at the
        // end.
        cnn.Execute(u"INSERT INTO N VALUES (1)\nINSERT INTO N VALUES (2)\nINSERT INTO N VALUES (3)"_s);
    }
};

TEST_P(MixedExpressionTest, EveryValueReadsBackUnchanged)
{
    struct Case {
        const char* name;
        const char* expression; // over ID = 1, 2, 3
        long type;
        std::vector<Variant> values;
    };
    // A text that is a plain number reads as that number, so '7' gives 7 and '7.50' gives 7.5.
    // '007' and '0012' would lose their zeros and stay text, though '0.50' gives 0.5. Dates and
    // 'n/d' stay text as well, inside a column whose type is still numeric. When all values are
    // text, as with the CAST, the column is a text column.
    const Case cases[] = {
        {"text_fraction_among_whole_numbers",
         "CASE WHEN ID = 2 THEN '7.5' ELSE ID END",
         ado::adDouble,
         {1.0, 7.5, 3.0}},
        {"real_fraction_among_whole_numbers", "CASE WHEN ID = 2 THEN 7.5 ELSE ID END", ado::adDouble, {1.0, 7.5, 3.0}},
        {"negative_text_fraction_last",
         "CASE WHEN ID = 3 THEN '-0.25' ELSE ID * 10 END",
         ado::adDouble,
         {10.0, 20.0, -0.25}},
        {"whole_text_among_whole_numbers", "CASE WHEN ID = 2 THEN '7' ELSE ID END", ado::adInteger, {1LL, 7LL, 3LL}},
        {"code_with_leading_zeros", "CASE WHEN ID = 2 THEN '007' ELSE ID END", ado::adInteger, {1LL, u"007"_s, 3LL}},
        {"code_with_leading_zeros_beside_a_fraction",
         "CASE ID WHEN 1 THEN 2.5 WHEN 2 THEN '0.50' ELSE '0012' END",
         ado::adDouble,
         {2.5, 0.5, u"0012"_s}},
        {"fraction_written_with_a_trailing_zero",
         "CASE WHEN ID = 2 THEN '7.50' ELSE ID END",
         ado::adDouble,
         {1.0, 7.5, 3.0}},
        {"date_text_among_whole_numbers",
         "CASE WHEN ID = 2 THEN '2024-03-05' ELSE ID END",
         ado::adInteger,
         {1LL, u"2024-03-05"_s, 3LL}},
        {"huge_and_tiny_reals_written_as_text",
         "CASE ID WHEN 2 THEN '1.0e+20' WHEN 3 THEN '1.0e-05' ELSE 0 END",
         ado::adDouble,
         {0.0, 1e20, 0.00001}},
        {"text_beside_numbers", "CASE WHEN ID = 2 THEN 'n/d' ELSE ID * 2 END", ado::adInteger, {2LL, u"n/d"_s, 6LL}},
        {"digits_all_written_as_text",
         "CAST(ID * 100 AS varchar(10))",
         ado::adVarWChar,
         {u"100"_s, u"200"_s, u"300"_s}},
    };
    for (const Case& c : cases) {
        ado::Recordset rs;
        // The expression is placed in the query as it stands, under the alias V by which the loop
        // reads it.
        rs.Open(u"SELECT %1 AS V FROM N ORDER BY ID"_s.arg(QString::fromLatin1(c.expression)), cnn);
        EXPECT_EQ(rs(u"V"_s).Type(), c.type) << c.name;
        for (const Variant& expected : c.values) {
            // Stops at a missing row, so that the value of a row that does not exist is not read.
            ASSERT_FALSE(rs.Eof()) << c.name;
            const Variant value = rs(u"V"_s).Value();
            EXPECT_EQ(value, expected) << c.name << ": " << described(value);
            rs.MoveNext();
        }
    }
}

// A driver that hands every value over as text cannot tell which of them were numbers once the first was a text:
// whatever type each back end gives such a column, whole numbers after a date are not read as dates.
TEST_P(MixedExpressionTest, WholeNumbersAfterADateAreNotReadAsDates)
{
    ado::Recordset rs;
    rs.Open(u"SELECT CASE WHEN ID = 1 THEN '2024-03-05' ELSE ID END AS V FROM N ORDER BY ID"_s, cnn);
    // The expected values belong to rows 2 and 3; moving before reading skips the date in row 1.
    for (const char* expected : {"2", "3"}) {
        rs.MoveNext();
        const Variant value = rs(u"V"_s).Value();
        // Only the date type is ruled out, because the back ends may differ in the type they give.
        // The text must be the same on both.
        EXPECT_NE(value.type(), Variant::Type::Date) << described(value);
        EXPECT_EQ(value.toText(), QString::fromLatin1(expected));
    }
}

BRENVAT_ALL_BACKENDS(MixedExpressionTest);

} // namespace
