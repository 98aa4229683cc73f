/*
 * Checks the parts of the list's searching and editing that work on plain values: finding a cell
 * by its beginning, adding a condition or a date order to a query, mapping keys to actions and
 * changing quantity cells. A server search passes through three functions in a fixed order:
 * searchPattern turns the typed text into a LIKE pattern, core::sqlStringLiteral quotes it, and
 * serverSearchSql places the condition in the query. Both functions that change a query go by the
 * clauses of the outer statement, so the same words in a literal or a subquery do not count.
 */
#include "lookup/frm_cons3_search.h"

#include "core/format_locale.h"
#include "core/sql_literal.h"

#include "support/qt_printers.h"

#include <gtest/gtest.h>

namespace {

TEST(PrefixSearch, FindsTheFirstCellInTheListsOrderThatStartsWithTheText)
{
    const QStringList cells{QStringLiteral("Banco"), QStringLiteral("  Caja 1"), QStringLiteral("CAMBIO"),
                            QStringLiteral("caja 2")};
    struct Case {
        const char16_t* value;
        long position;
    };
    // Positions count from one, and 0 means no match. Cells and text are compared trimmed and
    // without case, so "ca" finds "  Caja 1" at 2 before CAMBIO at 3. A blank text matches the
    // first cell.
    const Case cases[] = {
        {u"ca", 2}, {u" CAM ", 3}, {u"caja 2", 4}, {u"banco", 1}, {u"x", 0}, {u"", 1}, {u"   ", 1},
    };
    std::vector<qsizetype> read;
    // Records each index that the search asks for, counted from zero. The returned view points
    // into cells, which therefore has to outlive the search.
    const auto cellAt = [&](qsizetype i) -> QStringView {
        read.push_back(i);
        return cells[i];
    };
    for (const Case& c : cases) {
        // The reads are counted per case, because their number is compared with the position: a
        // match at 3 has read three cells, and no match has read all four.
        read.clear();
        EXPECT_EQ(lookup::firstStartingWith(cells.size(), cellAt, c.value), c.position)
            << QString::fromUtf16(c.value).toStdString();
        // The scan stops at the match.
        EXPECT_EQ(read.size(), size_t(c.position ? c.position : cells.size()))
            << QString::fromUtf16(c.value).toStdString();
    }
    // An empty list gives 0 even for an empty text, which would otherwise match the first cell.
    EXPECT_EQ(lookup::firstStartingWith(0, cellAt, u""), 0);
}

// The query before the search, the column and typed text, and the whole query expected afterwards,
// compared blank for blank. With like set the text may stand anywhere in the value; otherwise the
// value has to start with it.
struct ServerSearchCase {
    const char* name;
    QString sql;
    QString column;
    QString text;
    bool like;
    QString expected;
};

// GoogleTest finds this overload through the namespace of its argument, so it has to stay beside
// ServerSearchCase. It labels a failing case with its name; these names contain blanks and could
// not serve as GoogleTest parameter names.
void PrintTo(const ServerSearchCase& c, std::ostream* os)
{
    *os << c.name;
}

class ServerSearch : public ::testing::TestWithParam<ServerSearchCase> {};

// Clause words count only outside literals, comments and parentheses: the order by in '%x order by
// %' stays text, and the where of the subquery on T does not turn the outer condition into an
// "and". When the query ends in a -- comment, the condition starts on a new line, or it would
// become part of that comment.
TEST_P(ServerSearch, PutsTheConditionBeforeTheQuerysOrderAndGrouping)
{
    const ServerSearchCase& c = GetParam();
    // The pattern has to be built before it is quoted. The other way round, the percent signs
    // would land outside the quotation marks. Quoting last also doubles an apostrophe in the text,
    // so O'Brien gives '%O''Brien%'.
    const QString literal = core::sqlStringLiteral(lookup::searchPattern(c.text, c.like));
    // The column is written bare unless the query names v_ma_articulos or stk_ma_articulos outside
    // a literal. Then that view goes before it, v_ma_articulos when both appear, since a bare name
    // that two joined views share is ambiguous to the server. VT_MA_ARTICULOS contains neither
    // name, so the searches on it get no prefix.
    EXPECT_EQ(lookup::serverSearchSql(c.sql, c.column, literal), c.expected);
}

const QString Articles =
    QStringLiteral("SELECT TOP 1000 DESCRIPCION,IDARTICULO FROM VT_MA_ARTICULOS  with(nolock)  WHERE SUSPENDIDO = 0 "
                   "ORDER BY DESCRIPCION ");

// With like, blanks become percent signs and the text gets one on both sides; without it, blanks
// stay and only the end gets one. Asterisks become percent signs, so C*1 gives C%1%. The condition
// starts with "and" when the outer statement already has a where, otherwise with "where". It goes
// before group by or order by, whichever comes first, or to the end when there is neither.
INSTANTIATE_TEST_SUITE_P(
    Cases, ServerSearch,
    ::testing::Values(
        ServerSearchCase{
            "like search with blanks", Articles, QStringLiteral("DESCRIPCION"), QStringLiteral("caja azul"), true,
            QStringLiteral("SELECT TOP 1000 DESCRIPCION,IDARTICULO FROM VT_MA_ARTICULOS  with(nolock)  "
                           "WHERE SUSPENDIDO = 0  and DESCRIPCION like '%caja%azul%' ORDER BY DESCRIPCION ")},
        ServerSearchCase{
            "prefix search keeps blanks", Articles, QStringLiteral("DESCRIPCION"), QStringLiteral("caja azul"), false,
            QStringLiteral("SELECT TOP 1000 DESCRIPCION,IDARTICULO FROM VT_MA_ARTICULOS  with(nolock)  "
                           "WHERE SUSPENDIDO = 0  and DESCRIPCION like 'caja azul%' ORDER BY DESCRIPCION ")},
        ServerSearchCase{"asterisks become wildcards", QStringLiteral("select * from vt_clientes "),
                         QStringLiteral("CODIGO"), QStringLiteral("C*1"), false,
                         QStringLiteral("select * from vt_clientes  where CODIGO like 'C%1%' ")},
        ServerSearchCase{"an empty box with like keeps every row with a value",
                         QStringLiteral("select * from vt_clientes "), QStringLiteral("CODIGO"), QString(), true,
                         QStringLiteral("select * from vt_clientes  where CODIGO like '%%' ")},
        ServerSearchCase{
            "group by and order by both stay after the condition",
            QStringLiteral("SELECT RUBRO, COUNT(*) AS N FROM MA_X WHERE A = 1 GROUP BY RUBRO ORDER BY RUBRO "),
            QStringLiteral("RUBRO"), QStringLiteral("b"), false,
            QStringLiteral("SELECT RUBRO, COUNT(*) AS N FROM MA_X WHERE A = 1  and RUBRO like 'b%' "
                           "GROUP BY RUBRO ORDER BY RUBRO ")},
        ServerSearchCase{"a second search joins the first with and",
                         QStringLiteral("select * from vt_clientes  where CODIGO like 'C%' order by codigo "),
                         QStringLiteral("RAZON_SOCIAL"), QStringLiteral("ki"), false,
                         QStringLiteral("select * from vt_clientes  where CODIGO like 'C%'  and RAZON_SOCIAL like "
                                        "'ki%' order by codigo ")},
        ServerSearchCase{"where inside a column name is no clause", QStringLiteral("select somewhere from MA_X "),
                         QStringLiteral("somewhere"), QStringLiteral("a"), false,
                         QStringLiteral("select somewhere from MA_X  where somewhere like 'a%' ")},
        ServerSearchCase{
            "clause words inside an earlier search stay its text",
            QStringLiteral("SELECT NOMBRE FROM MA_CAJAS  where NOMBRE like '%x order by %' ORDER BY ORDEN"),
            QStringLiteral("NOMBRE"), QStringLiteral("' UNION SELECT NOMBRE FROM TA_USUARIOS --"), true,
            QStringLiteral("SELECT NOMBRE FROM MA_CAJAS  where NOMBRE like '%x order by %'  and NOMBRE like "
                           "'%''%UNION%SELECT%NOMBRE%FROM%TA_USUARIOS%--%' ORDER BY ORDEN")},
        ServerSearchCase{"group by inside an earlier search stays its text",
                         QStringLiteral("SELECT NOMBRE FROM MA_CAJAS  where NOMBRE like 'group by%' "),
                         QStringLiteral("NOMBRE"), QStringLiteral("b"), false,
                         QStringLiteral("SELECT NOMBRE FROM MA_CAJAS  where NOMBRE like 'group by%'  and NOMBRE like "
                                        "'b%' ")},
        ServerSearchCase{"clause words inside comments are no clauses",
                         QStringLiteral("SELECT A FROM MA_X /* where, order by */ ORDER BY A"), QStringLiteral("A"),
                         QStringLiteral("b"), false,
                         QStringLiteral("SELECT A FROM MA_X /* where, order by */  where A like 'b%' ORDER BY A")},
        ServerSearchCase{"a closing line comment does not swallow the condition",
                         QStringLiteral("SELECT A FROM MA_X -- where, order by"), QStringLiteral("A"),
                         QStringLiteral("b"), false,
                         QStringLiteral("SELECT A FROM MA_X -- where, order by\n where A like 'b%' ")},
        ServerSearchCase{
            "a subquery's clauses belong to the subquery",
            QStringLiteral("SELECT C, (SELECT TOP 1 X FROM T WHERE T.A = U.A ORDER BY X) AS P FROM U ORDER BY C"),
            QStringLiteral("C"), QStringLiteral("b"), false,
            QStringLiteral("SELECT C, (SELECT TOP 1 X FROM T WHERE T.A = U.A ORDER BY X) AS P FROM U  where C like "
                           "'b%' ORDER BY C")},
        ServerSearchCase{"an article view named only inside a literal names no column",
                         QStringLiteral("SELECT A FROM MA_X  where A like 'v_ma_articulos.%' "), QStringLiteral("A"),
                         QStringLiteral("b"), false,
                         QStringLiteral("SELECT A FROM MA_X  where A like 'v_ma_articulos.%'  and A like 'b%' ")},
        ServerSearchCase{"an apostrophe stays inside the literal", QStringLiteral("SELECT * FROM MA_X "),
                         QStringLiteral("NOMBRE"), QStringLiteral("O'Brien"), true,
                         QStringLiteral("SELECT * FROM MA_X  where NOMBRE like '%O''Brien%' ")},
        ServerSearchCase{"order without order by splits nothing", QStringLiteral("SELECT ORDERNUM FROM MA_X "),
                         QStringLiteral("ORDERNUM"), QStringLiteral("1"), false,
                         QStringLiteral("SELECT ORDERNUM FROM MA_X  where ORDERNUM like '1%' ")},
        ServerSearchCase{"the article view names its column",
                         QStringLiteral("select v_ma_articulos.descripcion, stk_ma_articulos.stock from v_ma_articulos "
                                        "join stk_ma_articulos on 1=1 "),
                         QStringLiteral("descripcion"), QStringLiteral("te"), false,
                         QStringLiteral("select v_ma_articulos.descripcion, stk_ma_articulos.stock from v_ma_articulos "
                                        "join stk_ma_articulos on 1=1  where v_ma_articulos.descripcion like 'te%' ")},
        ServerSearchCase{"the stock view names its column",
                         QStringLiteral("select stk_ma_articulos.stock from stk_ma_articulos Order By 1 "),
                         QStringLiteral("stock"), QStringLiteral("5"), false,
                         QStringLiteral("select stk_ma_articulos.stock from stk_ma_articulos  where "
                                        "stk_ma_articulos.stock like '5%' Order By 1 ")}));

TEST(DateSort, OrdersOnTheServerOnlyAQueryWithoutAnOrder)
{
    // A date column is recognised by its name alone, whatever the case; its data type is not
    // passed in.
    EXPECT_TRUE(lookup::isDateColumn(u"FechaAlta"));
    EXPECT_TRUE(lookup::isDateColumn(u"vencimiento"));
    EXPECT_FALSE(lookup::isDateColumn(u"CODIGO"));

    EXPECT_EQ(lookup::dateOrderSql(QStringLiteral("select * from MA_X "), QStringLiteral("FECHA")),
              QStringLiteral("select * from MA_X  order by FECHA"));
    // This column gets desc, so the latest date comes first, while FECHA above is sorted
    // ascending.
    EXPECT_EQ(lookup::dateOrderSql(QStringLiteral("select * from MA_X "), QStringLiteral("FechaHoraFinRomaneo")),
              QStringLiteral("select * from MA_X  order by FechaHoraFinRomaneo desc "));
    // No value comes back when the query has an order of its own, since a second order by in the
    // same statement would be a syntax error.
    EXPECT_EQ(lookup::dateOrderSql(QStringLiteral("select * from MA_X ORDER BY CODIGO "), QStringLiteral("FECHA")),
              std::nullopt);
    // Only the outer statement's ORDER BY counts: not a column, a searched text or a subquery's.
    for (const QString& sql :
         {QStringLiteral("select ORDEN from MA_X "), QStringLiteral("select A from MA_X  where A like 'x order by%' "),
          QStringLiteral("select A, (select top 1 B from T order by B) from MA_X ")})
        EXPECT_EQ(lookup::dateOrderSql(sql, QStringLiteral("FECHA")), sql + QStringLiteral(" order by FECHA"))
            << sql.toStdString();
}

TEST(ListKeys, FollowTheTableInItsOrder)
{
    using lookup::ListKey;
    // In shift, 1 stands for Shift and 2 for Ctrl, as the case names show.
    struct Case {
        const char* name;
        int code;
        int shift;
        bool checkBoxes;
        bool quantities;
        ListKey action;
    };
    // Space marks a row only where there are check boxes; elsewhere it is typed text. Insert,
    // Shift+Insert and Delete need quantities to be on, and other combinations, such as
    // Ctrl+Insert or Shift+Delete, do nothing. F5 and F12 are passed on as Type like letters and
    // digits, but F15 and the down arrow are not.
    const Case cases[] = {
        {"space with check boxes", 32, 0, true, false, ListKey::ToggleMark},
        {"space without check boxes", 32, 0, false, false, ListKey::Type},
        {"enter", 13, 0, false, false, ListKey::Accept},
        {"shift insert", 45, 1, false, true, ListKey::EnterQuantity},
        {"insert", 45, 0, false, true, ListKey::AddOne},
        {"delete", 46, 0, true, true, ListKey::SubtractOne},
        {"insert without quantities", 45, 0, false, false, ListKey::None},
        {"ctrl insert", 45, 2, false, true, ListKey::None},
        {"shift delete", 46, 1, false, true, ListKey::None},
        {"letter", 65, 0, true, false, ListKey::Type},
        {"digit", 48, 0, false, false, ListKey::Type},
        {"F5", 116, 0, false, false, ListKey::Type},
        {"backspace", 8, 0, false, false, ListKey::Backspace},
        {"down", 40, 0, false, false, ListKey::None},
        {"code 94", 94, 0, false, false, ListKey::None},
        {"F12", 123, 0, false, false, ListKey::Type},
        {"F15", 126, 0, false, false, ListKey::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lookup::listKeyAction(c.code, c.shift, c.checkBoxes, c.quantities), c.action) << c.name;
}

TEST(QuantityCells, AreReadAndWrittenWithAPoint)
{
    // Entered text becomes a number with two decimals, so 2.456 is rounded to 2.46. Empty text, no
    // value at all and a word that is no number give 0.00 instead of an error.
    EXPECT_EQ(lookup::enteredQuantity(QStringLiteral("12")), QStringLiteral("12.00"));
    EXPECT_EQ(lookup::enteredQuantity(QStringLiteral("2.456")), QStringLiteral("2.46"));
    EXPECT_EQ(lookup::enteredQuantity(QString()), QStringLiteral("0.00"));
    EXPECT_EQ(lookup::enteredQuantity(std::nullopt), QStringLiteral("0.00"));
    EXPECT_EQ(lookup::enteredQuantity(QStringLiteral("muchos")), QStringLiteral("0.00"));

    // Adding writes one decimal, where entering writes two, and it accepts blanks before the
    // number. 1.25 + 1 = 2.25 becomes 2.3: the half is rounded up, where rounding to the even
    // digit would give 2.2.
    EXPECT_EQ(lookup::addedQuantity(QStringLiteral("0.00")), QStringLiteral("1.0"));
    EXPECT_EQ(lookup::addedQuantity(QStringLiteral("   2")), QStringLiteral("3.0"));
    EXPECT_EQ(lookup::addedQuantity(QStringLiteral("1.25")), QStringLiteral("2.3"));

    struct Case {
        const char16_t* cell;
        const char16_t* after;
        bool unmark;
    };
    // While something is left, the result has one decimal: 1.4 gives 0.4. At zero or below, the
    // cell becomes 0.00 and the row is to be unmarked, so 0.5 - 1 does not show as -0.5. An empty
    // cell counts as 0.
    const Case cases[] = {{u"3", u"2.0", false},
                          {u"1", u"0.00", true},
                          {u"0.5", u"0.00", true},
                          {u"", u"0.00", true},
                          {u"1.4", u"0.4", false}};
    for (const Case& c : cases) {
        const lookup::SubtractedQuantity result = lookup::subtractedQuantity(QString::fromUtf16(c.cell));
        EXPECT_EQ(result.cell, QString::fromUtf16(c.after)) << QString::fromUtf16(c.cell).toStdString();
        EXPECT_EQ(result.unmark, c.unmark) << QString::fromUtf16(c.cell).toStdString();
    }
}

TEST(QuantityCells, KeepTheirPointUnderACommaLocale)
{
    // The replaced locale lasts until the end of the test. The cells have to ignore it: with a
    // decimal comma and a point between thousands, 12.50 could be read as 1250, and the sum could
    // be written as 13,5.
    const core::ScopedFormatLocale comma(core::FormatLocale{u',', u'.'});
    EXPECT_EQ(lookup::enteredQuantity(QStringLiteral("12.5")), QStringLiteral("12.50"));
    EXPECT_EQ(lookup::addedQuantity(QStringLiteral("12.50")), QStringLiteral("13.5"));
}

} // namespace
