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
        cnn.Execute(u"INSERT INTO MOV VALUES (1, 'H', 500, NULL)\n"
                    "INSERT INTO MOV VALUES (2, 'D', 12.34, '2024-03-05')\n"
                    "INSERT INTO MOV VALUES (3, 'H', -3.25, '2024-03-06 10:30:00')\n"
                    "INSERT INTO MOV VALUES (4, 'D', 123456789012.34, NULL)\n"
                    "INSERT INTO MOV VALUES (5, 'D', NULL, NULL)\n"
                    "INSERT INTO MOV VALUES (6, 'D', 1e20, NULL)\n"
                    "INSERT INTO MOV VALUES (7, 'H', 0.00001, NULL)"_s);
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
    const QString file = QRegularExpression(u"[^=;]*\\.db"_s).match(connectionString).captured();
    ado::Connection embedded;
    embedded.Open(allBackends().front().connectionString(file));
    const QString sql = u"SELECT * FROM V_COBRANZASPORUSUARIO ORDER BY FECHA, NUMEROASIENTO, RENGLON"_s;
    ado::Recordset rs, reference;
    rs.Open(sql, cnn);
    reference.Open(sql, embedded);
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
        const double debit = reference(u"DEBE"_s).Value().toDouble();
        cents = cents || debit != std::floor(debit);
    }
    EXPECT_TRUE(cents) << "the demo's debits have no cents";
}

} // namespace

BRENVAT_ALL_BACKENDS(ComputedColumnTest);
