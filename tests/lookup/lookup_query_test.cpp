/*
 * Pins the text that lookup queries are built from by comparing whole strings, blanks included, so
 * one space more or less fails here. A condition goes through wrapCondition first and its result
 * into readyQuery, which joins it to a finished query. Where a query has to be composed, a column
 * list ending in a comma goes to fallbackQuery with a limit, a sort field and a condition. The
 * functions get literal input directly, so no window or database is set up.
 */
#include "lookup/lookup_query.h"

#include <gtest/gtest.h>

namespace {

struct WrapCase {
    // Shown in failure messages and not used to build a test name, so blanks are fine here.
    const char* name;
    QString where;
    QString wrapped;
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// its type. Without it a failing case would be printed as raw bytes.
void PrintTo(const WrapCase& c, std::ostream* os)
{
    *os << c.name;
}

class ConditionWrapping : public ::testing::TestWithParam<WrapCase> {};

TEST_P(ConditionWrapping, WrapsOnlyLongerConditionsNotInParentheses)
{
    EXPECT_EQ(lookup::wrapCondition(GetParam().where), GetParam().wrapped);
}

// Length is judged without the outer blanks, yet the text comes back with them: "  x " has four
// characters, counts as one and is returned unchanged, while "A = 1" counts as five and gains a
// blank and a parenthesis at both ends.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConditionWrapping,
    ::testing::Values(WrapCase{"empty", QString(), QString()},
                      WrapCase{"one character", QStringLiteral("x"), QStringLiteral("x")},
                      WrapCase{"one character among blanks", QStringLiteral("  x "), QStringLiteral("  x ")},
                      WrapCase{"condition", QStringLiteral("A = 1"), QStringLiteral(" (A = 1) ")},
                      WrapCase{"already in parentheses", QStringLiteral("(A = 1)"), QStringLiteral("(A = 1)")},
                      // The first character decides, before trimming.
                      WrapCase{"blank before the parenthesis", QStringLiteral(" (A = 1)"),
                               QStringLiteral(" ( (A = 1)) ")}));

struct LimitCase {
    const char* configured;
    int limit;
};

void PrintTo(const LimitCase& c, std::ostream* os)
{
    *os << '"' << c.configured << '"';
}

class RowLimit : public ::testing::TestWithParam<LimitCase> {};

TEST_P(RowLimit, ComesFromTheLeadingNumberWithOneThousandForNone)
{
    EXPECT_EQ(lookup::rowLimit(QString::fromLatin1(GetParam().configured)), GetParam().limit);
}

// The number at the start counts and what follows it is dropped, so "12abc" gives 12. Text that
// yields zero falls to 1000, and so does 99999. Halves go to the even neighbour: 2.5 becomes 2 and
// 3.5 becomes 4.
INSTANTIATE_TEST_SUITE_P(Cases, RowLimit,
                         ::testing::Values(LimitCase{"", 1000}, LimitCase{" ", 1000}, LimitCase{"0", 1000},
                                           LimitCase{"abc", 1000}, LimitCase{"250", 250}, LimitCase{"12abc", 12},
                                           LimitCase{"2.5", 2}, LimitCase{"3.5", 4}, LimitCase{"99999", 1000}));

TEST(ReadyQuery, AppendsTheConditionAfterAnOrderByAndReturnsItToTheCaller)
{
    // The wrapped condition brings its own leading blank, which is why two blanks follow WHERE in
    // the result.
    QString where = lookup::wrapCondition(QStringLiteral("cuenta = '1'"));
    EXPECT_EQ(lookup::readyQuery(QStringLiteral("Select * from vt_e_mail order by razonsocial"), where),
              QStringLiteral("Select * from vt_e_mail order by razonsocial WHERE  (cuenta = '1') "));
    // The condition is an in-out argument: the caller's variable now holds the appended text,
    // WHERE included.
    EXPECT_EQ(where, QStringLiteral(" WHERE  (cuenta = '1') "));

    // A condition that already starts with "where", here in lower case after a blank, gets no
    // second one.
    QString withWhere = QStringLiteral(" where x = 1");
    EXPECT_EQ(lookup::readyQuery(QStringLiteral("select a from t"), withWhere),
              QStringLiteral("select a from t where x = 1"));

    // A condition of blanks counts as none: nothing is appended and the variable keeps its three
    // blanks.
    QString blank = QStringLiteral("   ");
    EXPECT_EQ(lookup::readyQuery(QStringLiteral("select a from t"), blank), QStringLiteral("select a from t"));
    EXPECT_EQ(blank, QStringLiteral("   "));
}

TEST(ReadyQuery, ReadsArticlesFromTheirFullViewUnlessTheQueryAsksForStockByWeight)
{
    QString where;
    EXPECT_EQ(lookup::readyQuery(QStringLiteral("select DESCRIPCION from v_ma_articulos"), where),
              QStringLiteral("select DESCRIPCION from VT_MA_ARTICULOS"));
    // With stk_stock_udkg in the query the view name is left alone and the text comes back as
    // given.
    const QString byWeight = QStringLiteral("select stk_stock_udkg from V_MA_ARTICULOS");
    EXPECT_EQ(lookup::readyQuery(byWeight, where), byWeight);
}

TEST(FallbackColumns, TheThreeFixedTablesInAnyCase)
{
    const auto deposito = lookup::fixedColumns(QStringLiteral("v_ta_deposito"));
    // Ends the test when nothing was found, since the lines below dereference the result.
    ASSERT_TRUE(deposito);
    EXPECT_EQ(deposito->columns, QStringLiteral("Descripcion,Unidad,IdDeposito,"));
    EXPECT_EQ(deposito->CampoBusqueda, QStringLiteral("IdDeposito"));
    EXPECT_EQ(lookup::fixedColumns(QStringLiteral("V_TA_UNIDAD"))->CampoBusqueda, QStringLiteral("IdUnidad"));
    EXPECT_EQ(lookup::fixedColumns(QStringLiteral("V_TA_Status"))->columns,
              QStringLiteral("Descripcion,Tipo,CodigoEstado,"));
    EXPECT_FALSE(lookup::fixedColumns(QStringLiteral("V_TA_CAJAS")));
}

TEST(FallbackColumns, DiscoveredInReverseOrderWithoutKeysSortedByTheLastNameField)
{
    // The results fit a forward walk that puts each column in front of those before it: CODIGO,
    // then "DESCRIPCION,CODIGO,", then "PRECIO,DESCRIPCION,CODIGO,". ID and FechaHora_Grabacion
    // are passed over. The closing comma stays, as fallbackQuery expects it.
    const auto found =
        lookup::discoverColumns(QStringLiteral("T"),
                                {QStringLiteral("ID"), QStringLiteral("CODIGO"), QStringLiteral("DESCRIPCION"),
                                 QStringLiteral("PRECIO"), QStringLiteral("FechaHora_Grabacion")});
    EXPECT_EQ(found.columns, QStringLiteral("PRECIO,DESCRIPCION,CODIGO,"));
    EXPECT_EQ(found.CampoBusqueda, QStringLiteral("DESCRIPCION"));

    // Without a name field the first column taken sorts; later name fields win over it.
    EXPECT_EQ(lookup::discoverColumns(QStringLiteral("T"), {QStringLiteral("CODIGO"), QStringLiteral("PRECIO")})
                  .CampoBusqueda,
              QStringLiteral("CODIGO"));
    EXPECT_EQ(lookup::discoverColumns(QStringLiteral("T"), {QStringLiteral("nombre"), QStringLiteral("detalle")})
                  .CampoBusqueda,
              QStringLiteral("detalle"));

    // Two views keep their key and time stamps, and sort by them.
    const auto mutuales = lookup::discoverColumns(
        QStringLiteral("V_MV_MUTUALES"), {QStringLiteral("CODIGO"), QStringLiteral("ID"), QStringLiteral("IMPORTE")});
    EXPECT_EQ(mutuales.columns, QStringLiteral("IMPORTE,ID,CODIGO,"));
    EXPECT_EQ(mutuales.CampoBusqueda, QStringLiteral("ID"));

    // With the key passed over nothing is left, and the sort field is then unset, which differs
    // from an empty name.
    const auto keysOnly = lookup::discoverColumns(QStringLiteral("T"), {QStringLiteral("ID")});
    EXPECT_EQ(keysOnly.columns, QString());
    EXPECT_FALSE(keysOnly.CampoBusqueda);
}

TEST(FallbackQuery, WorkedExampleKeepsTheBlankConditionBeforeTheOrder)
{
    // The comma that ends the column list is dropped. An empty condition still leaves its
    // separating blank, hence two blanks before ORDER BY.
    EXPECT_EQ(lookup::fallbackQuery(QStringLiteral("MA_PRECIOS"), 1000, QStringLiteral("PRECIO,DESCRIPCION,CODIGO,"),
                                    QStringLiteral("DESCRIPCION"), QString()),
              QStringLiteral("SELECT TOP 1000 PRECIO,DESCRIPCION,CODIGO FROM MA_PRECIOS  ORDER BY DESCRIPCION"));
    // An empty column list turns into a star with a blank on both sides, and the condition keeps
    // the blanks wrapCondition gave it.
    EXPECT_EQ(lookup::fallbackQuery(QStringLiteral("T"), 50, QString(), QString(), QStringLiteral(" (A = 1) ")),
              QStringLiteral("SELECT TOP 50  *  FROM T WHERE   (A = 1)  ORDER BY "));
}

} // namespace
