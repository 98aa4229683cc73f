/*
 * Checks how a selection formula is divided between the database and the program. Each formula is
 * parsed and split with a resolver that says which fields are columns of the query; the result is
 * a WHERE text with question marks, the values bound to them in order, and the parts still to be
 * tested on every row in memory.
 */
#include "platform/report/formula_parser.h"
#include "platform/report/selection_pushdown.h"

#include <gtest/gtest.h>

namespace report {
namespace {

// Fields of table V are in the query (column = field name); fields of other tables are not.
std::optional<QString> columnOfV(const FormulaNode& f)
{
    // No value means that the query has no such column, which keeps the condition in memory. The
    // name comes back as the formula spells it.
    if (f.table.compare(u"V", Qt::CaseInsensitive) != 0)
        return std::nullopt;
    return f.name;
}

struct PushCase {
    const char* name;
    const char16_t* formula;
    const char16_t* where;
    int parameters;
    int inMemory;
};

void PrintTo(const PushCase& c, std::ostream* os)
{
    *os << c.name;
}

class Pushdown : public ::testing::TestWithParam<PushCase> {};

TEST_P(Pushdown, SplitsIntoBoundWhereAndRest)
{
    const PushCase& c = GetParam();
    const auto node = parseFormula(QString::fromUtf16(c.formula));
    const SplitSelection split = splitSelection(node.get(), columnOfV);
    EXPECT_EQ(split.where, QString::fromUtf16(c.where));
    EXPECT_EQ(int(split.parameters.size()), c.parameters);
    EXPECT_EQ(int(split.inMemory.size()), c.inMemory);
}

// Conditions joined by AND are split one by one: {V.a} = 1 goes to the query while {W.b} = 2 waits
// for memory. An OR goes whole or not at all, because the query would otherwise drop rows that
// only the other side accepts. A range binds two values, one for each end.
INSTANTIATE_TEST_SUITE_P(
    Cases, Pushdown,
    ::testing::Values(PushCase{"date_range", u"{V.fecha} >= Date(2026,3,2) AND {V.fecha} < Date(2026,3,6)",
                               u"[fecha] >= ? AND [fecha] < ?", 2, 0},
                      PushCase{"constant_on_left_is_mirrored", u"Date(2026,3,2) <= {V.fecha}", u"[fecha] >= ?", 1, 0},
                      PushCase{"or_group", u"{V.a} = 1 and ( {V.mp} = 'EF'  OR {V.mp} = 'TJ' )",
                               u"[a] = ? AND ([mp] = ? OR [mp] = ?)", 3, 0},
                      PushCase{"uppercase_dropped", u"UPPERCASE({V.TC})='FC'", u"[TC] = ?", 1, 0},
                      PushCase{"trim_stays_in_memory", u"{V.U} = 'x' AND TRIM({V.UN}) = '1'", u"[U] = ?", 1, 1},
                      PushCase{"in_text_stays_in_memory", u"{V.tc} IN 'CB,CBCT'", u"", 0, 1},
                      PushCase{"range", u"{V.n} IN 1 TO 5", u"([n] >= ? AND [n] <= ?)", 2, 0},
                      PushCase{"not", u"NOT ({V.tc} = 'CBFP')", u"(NOT [tc] = ?)", 1, 0},
                      PushCase{"field_of_other_table", u"{V.a} = 1 AND {W.b} = 2", u"[a] = ?", 1, 1},
                      PushCase{"or_with_unpushable_side", u"{V.a} = 1 OR TRIM({V.b}) = 'x'", u"", 0, 1},
                      PushCase{"formula_reference", u"{@x} = 1", u"", 0, 1},
                      PushCase{"field_against_field", u"{V.a} = {V.b}", u"", 0, 1},
                      PushCase{"blank_column_name_quoted", u"{V.NUMERO ASIENTO} = 15", u"[NUMERO ASIENTO] = ?", 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Pushdown, ValuesAreBoundNeverWritten)
{
    // Inside a formula text two quotes stand for one, so the bound value holds a single quote
    // after the x and the rest stays part of the text.
    const auto node = parseFormula(QStringLiteral("{V.a} = 'x'' OR 1=1 --'"));
    const SplitSelection split = splitSelection(node.get(), columnOfV);
    EXPECT_EQ(split.where, u"[a] = ?");
    ASSERT_EQ(split.parameters.size(), 1u);
    EXPECT_EQ(split.parameters[0].toText(), u"x' OR 1=1 --");
}

TEST(Pushdown, BracketInColumnNameIsDoubled)
{
    // A single closing bracket would end the quoted name after the a.
    EXPECT_EQ(quotedColumn(QStringLiteral("a]b")), u"[a]]b]");
}

} // namespace
} // namespace report
