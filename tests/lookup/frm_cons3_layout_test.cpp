/*
 * Checks the list lookup's rules on plain values, without opening a window or querying a database:
 * which table a query names, how many letters wide a column is, which texts count as article
 * lookups, which stock level a row has, which rows start marked, and how the list is laid out. The
 * rules follow on from each other: letters give the column widths, the widths may be narrowed to
 * the values, and the layout turns them into box, scroll bar and window sizes. Inputs stand beside
 * their expected results in the case tables.
 */
#include "lookup/frm_cons3_layout.h"

#include "platform/ado/constants.h"

#include <gtest/gtest.h>

namespace {

using lookup::columnLetters;

TEST(ListLookupRules, TakesTheTableAfterTheFirstFrom)
{
    // The keyword is found whatever its case, but the name comes back as it was written and ends
    // at the next blank.
    EXPECT_EQ(lookup::tablaConsulta(u"Select * from vt_e_mail order by razonsocial "), QStringLiteral("vt_e_mail"));
    EXPECT_EQ(lookup::tablaConsulta(u"SELECT TOP 1000 RAZON_SOCIAL,CODIGO FROM VT_CLIENTES  with(nolock)  WHERE x "),
              QStringLiteral("VT_CLIENTES"));
    EXPECT_EQ(lookup::tablaConsulta(u"select a from Stk_ma_articulos "), QStringLiteral("Stk_ma_articulos"));
}

struct LettersCase {
    const char* name;
    long type;
    long definedSize;
    bool articleView;
    const char16_t* valoresDefault;
    int letters;
};

class ColumnLetters : public ::testing::TestWithParam<LettersCase> {};

TEST_P(ColumnLetters, FollowTypeSizeAndDefaults)
{
    const LettersCase& c = GetParam();
    EXPECT_EQ(columnLetters(c.type, c.definedSize, c.articleView, c.valoresDefault), c.letters);
}

// Text takes its defined size up to 60; currency and numeric take 12 whatever the size says. The
// default @10 is added after the cap, so 200 gives 60 + 10 = 70 and currency 12 + 10 = 22. It has
// to be exactly @10, and an article view is not widened. GoogleTest accepts only letters, digits
// and underscores in the names returned by the function at the end.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColumnLetters,
    ::testing::Values(LettersCase{"TextKeepsItsSize", ado::adVarWChar, 15, false, u"", 15},
                      LettersCase{"LongTextStopsAtSixty", ado::adVarWChar, 200, false, u"", 60},
                      LettersCase{"MoneyIsTwelveWhateverItsSize", ado::adCurrency, 8, false, u"", 12},
                      LettersCase{"NumericIsTwelve", ado::adNumeric, 19, false, u"", 12},
                      LettersCase{"WidenedByTen", ado::adVarWChar, 15, false, u"@10", 25},
                      LettersCase{"WidenedPastTheCap", ado::adVarWChar, 200, false, u"@10", 70},
                      LettersCase{"WideningIgnoresCase", ado::adCurrency, 8, false, u"@10", 22},
                      LettersCase{"ArticlesAreNotWidened", ado::adVarWChar, 15, true, u"@10", 15},
                      LettersCase{"OtherDefaultsDoNotWiden", ado::adVarWChar, 15, false, u"@10;", 15}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ListLookupRules, ArticleQueries)
{
    EXPECT_TRUE(lookup::esArticulos(u"select * from vt_ma_ARTICULOS"));
    EXPECT_FALSE(lookup::esArticulos(u"select * from VT_CLIENTES"));
    EXPECT_TRUE(lookup::articleView(u"select * from v_ma_articulos"));
    EXPECT_TRUE(lookup::articleView(u"select * from Stk_Ma_Articulos"));
    // The engine's VT_ form is an article lookup but not one of the two views that title prices.
    EXPECT_FALSE(lookup::articleView(u"select * from VT_MA_ARTICULOS"));
}

TEST(ListLookupRules, PriceColumnsTakeTheirClassTitle)
{
    EXPECT_EQ(lookup::priceTitleKey(u"PRECIO3"), QStringLiteral("NOM_PCLASE3"));
    EXPECT_EQ(lookup::priceTitleKey(u"precio8"), QStringLiteral("NOM_PCLASE8"));
    // Exactly one digit has to follow the word, and 0 and 9 are outside the price classes.
    for (const char16_t* other : {u"PRECIO", u"PRECIO9", u"PRECIO0", u"PRECIO10", u"XPRECIO1"})
        EXPECT_FALSE(lookup::priceTitleKey(other)) << QString::fromUtf16(other).toStdString();
}

struct StockCase {
    int puntoPedido;
    int stock;
    int level;
};

TEST(ListLookupRules, StockLevels)
{
    // Level 1 is stock without a reorder point, level 2 stock above the point (12 over 10), level
    // 3 stock below it (3 under 10). Level 4 takes the other rows: stock equal to the point,
    // nothing on both sides, and the rows with a negative number.
    for (const StockCase c :
         {StockCase{0, 5, 1}, {10, 10, 4}, {10, 3, 3}, {10, 12, 2}, {0, 0, 4}, {0, -2, 4}, {-1, 5, 4}}) {
        EXPECT_EQ(lookup::stockLevel(core::Currency::fromInteger(c.puntoPedido), core::Currency::fromInteger(c.stock)),
                  c.level)
            << c.puntoPedido << " / " << c.stock;
    }
    // Fractions count: a stock a ten-thousandth above the reorder point is above it.
    EXPECT_EQ(lookup::stockLevel(core::Currency::fromInteger(10), core::Currency::fromRaw(100001)), 2);
}

TEST(ListLookupRules, PreMarkingIsContainment)
{
    // The defaults are searched as one text, not split at the semicolons, so 2 is marked because
    // 12 contains it. The value is trimmed and case is ignored. An empty value counts as
    // contained, but empty defaults mark nothing.
    EXPECT_TRUE(lookup::preMarked(u"12;15", u"12"));
    EXPECT_TRUE(lookup::preMarked(u"12;15", u" 15 "));
    EXPECT_TRUE(lookup::preMarked(u"12;15", u"2"));
    EXPECT_TRUE(lookup::preMarked(u"12;15", u""));
    EXPECT_TRUE(lookup::preMarked(u"ana@x.com", u"ANA@X.COM"));
    EXPECT_FALSE(lookup::preMarked(u"12;15", u"3"));
    EXPECT_FALSE(lookup::preMarked(u"", u""));
}

TEST(ListLookupRules, LayoutOfFourColumns)
{
    // A box starts at the sum of the widths before it and is 50 narrower than its column: the
    // third starts at 1000 + 2000 = 3000 and is 1500 - 50 = 1450 wide. The columns add up to 5000;
    // the list adds 360 and the window another 280.
    const lookup::ListLayout layout = lookup::calcularAncho({1000, 2000, 1500, 500}, 19200);
    ASSERT_EQ(layout.boxes.size(), 4u);
    const double lefts[] = {0, 1000, 3000, 4500};
    const double widths[] = {950, 1950, 1450, 450};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(layout.boxes[i].left, lefts[i]);
        EXPECT_EQ(layout.boxes[i].width, widths[i]);
    }
    EXPECT_EQ(layout.listWidth, 5360);
    EXPECT_EQ(layout.pictureWidth, 5360);
    EXPECT_EQ(layout.scrollWidth, 5000);
    EXPECT_EQ(layout.scrollMaximum, 3504);
    EXPECT_EQ(layout.windowWidth, 5640);
}

TEST(ListLookupRules, LayoutOnANarrowScreenAndAVeryWideList)
{
    // The list and its margin reach the screen's width: the window takes the screen less 480.
    EXPECT_EQ(lookup::calcularAncho({4640}, 5360).windowWidth, 4880);
    // One unit less still fits, so the window keeps its ordinary width of 4639 + 360 + 280 = 5279.
    EXPECT_EQ(lookup::calcularAncho({4639}, 5360).windowWidth, 5279);
    const lookup::ListLayout wide = lookup::calcularAncho({20000, 20000}, 19200);
    EXPECT_EQ(wide.pictureWidth, 40360);
    EXPECT_EQ(wide.scrollMaximum, 32700);
    EXPECT_TRUE(lookup::calcularAncho({}, 19200).boxes.empty());
}

TEST(ListLookupRules, ColumnsNarrowToTheirValuesOnlyWhenTheListOutgrowsTheScreen)
{
    struct Row {
        const char* name;
        std::vector<double> letters;
        std::vector<double> needed;
        double screen;
        std::vector<double> expected;
    };
    // On a screen of 5360 the limit lies between 4639 and 4640, as it does for the window width.
    // Past it a column takes the smaller of its two widths, so 9000 with 12000 needed stays 9000.
    // Without measured values the widths stay, even at 18000 on a screen of 14400.
    const Row rows[] = {
        {"FitsOnTheScreen", {1000, 2000}, {400, 500}, 19200, {1000, 2000}},
        {"JustFits", {4639}, {100}, 5360, {4639}},
        {"ReachesTheScreen", {4640}, {100}, 5360, {100}},
        {"NeverWiderThanItsLetters", {9000, 9000, 600}, {3000, 12000, 900}, 14400, {3000, 9000, 600}},
        {"NoValuesMeasured", {9000, 9000}, {}, 14400, {9000, 9000}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(lookup::fittedColumnWidths(row.letters, row.needed, row.screen), row.expected) << row.name;
}

} // namespace
