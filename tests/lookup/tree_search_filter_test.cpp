/*
 * Checks where withSearchCondition puts a further condition into a finished query: in front of the
 * outer ORDER BY, or at the end if there is none. It is joined with "where", or with "and" when
 * the outer query already has a condition. The cases cover clause words that must not be taken for
 * clauses, and results are compared as whole strings, blanks included.
 */
#include "lookup/tree_search_filter.h"

#include <gtest/gtest.h>

namespace {

struct FilterCase {
    // Also becomes the test's name, so it has to be unique and made of letters, digits and
    // underscores.
    const char* name;
    const char16_t* sql;
    const char16_t* expected;
};

void PrintTo(const FilterCase& c, std::ostream* os)
{
    *os << c.name;
}

class SearchCondition : public testing::TestWithParam<FilterCase> {};

TEST_P(SearchCondition, LandsBeforeTheFirstOrderBy)
{
    // The doubled quote stands for one quote inside the SQL literal and must arrive unchanged. The
    // closing blank keeps the condition apart from ORDER BY.
    const QString condition = QStringLiteral("Descripcion like '%CA''JA%' ");
    EXPECT_EQ(lookup::withSearchCondition(QString::fromUtf16(GetParam().sql), condition),
              QString::fromUtf16(GetParam().expected));
}

// The text before ORDER BY keeps its own blank and " where " adds another, hence two blanks in the
// first result and one where the query simply ends. Words inside parentheses, quotes or comments
// do not count, so an earlier search for "x order by where" is joined with "and" after its closing
// quote. After a final line comment a line break goes in first, or the condition would become part
// of the comment.
INSTANTIATE_TEST_SUITE_P(
    Queries, SearchCondition,
    testing::Values(
        FilterCase{"order_by_without_where", u"SELECT CODIGO, DESCRIPCION FROM TA_CCOSTO ORDER BY CODIGO",
                   u"SELECT CODIGO, DESCRIPCION FROM TA_CCOSTO  where Descripcion like '%CA''JA%' ORDER BY CODIGO"},
        FilterCase{"second_search_joins_with_and",
                   u"SELECT CODIGO, DESCRIPCION FROM TA_CCOSTO  where Descripcion like '%A%' ORDER BY CODIGO",
                   u"SELECT CODIGO, DESCRIPCION FROM TA_CCOSTO  where Descripcion like '%A%'  and Descripcion like "
                   u"'%CA''JA%' ORDER BY CODIGO"},
        FilterCase{"neither_order_nor_where", u"SELECT CODIGO, DESCRIPCION FROM TA_CCOSTO",
                   u"SELECT CODIGO, DESCRIPCION FROM TA_CCOSTO where Descripcion like '%CA''JA%' "},
        FilterCase{"words_in_any_case", u"select codigo, descripcion from ta_ccosto WHERE codigo > '1' Order By codigo",
                   u"select codigo, descripcion from ta_ccosto WHERE codigo > '1'  and Descripcion like '%CA''JA%' "
                   u"Order By codigo"},
        FilterCase{"clauses_of_a_subquery_stay_in_it",
                   u"SELECT C, (SELECT TOP 1 X FROM T WHERE T.A = U.A ORDER BY X DESC) AS P FROM U ORDER BY C",
                   u"SELECT C, (SELECT TOP 1 X FROM T WHERE T.A = U.A ORDER BY X DESC) AS P FROM U  where "
                   u"Descripcion like '%CA''JA%' ORDER BY C"},
        FilterCase{"clause_words_inside_an_earlier_search",
                   u"SELECT CODIGO, DESCRIPCION FROM TA_CCOSTO where Descripcion like '%x order by where%' ",
                   u"SELECT CODIGO, DESCRIPCION FROM TA_CCOSTO where Descripcion like '%x order by where%'  and "
                   u"Descripcion like '%CA''JA%' "},
        FilterCase{"clause_words_inside_comments", u"SELECT CODIGO /* where */ FROM TA_CCOSTO -- order by\nORDER BY 1",
                   u"SELECT CODIGO /* where */ FROM TA_CCOSTO -- order by\n where Descripcion like '%CA''JA%' ORDER "
                   u"BY 1"},
        FilterCase{"closing_line_comment", u"SELECT CODIGO, DESCRIPCION FROM TA_CCOSTO -- todos",
                   u"SELECT CODIGO, DESCRIPCION FROM TA_CCOSTO -- todos\n where Descripcion like '%CA''JA%' "},
        FilterCase{"order_without_by", u"SELECT CODIGO, ORDEN FROM TAREAS",
                   u"SELECT CODIGO, ORDEN FROM TAREAS where Descripcion like '%CA''JA%' "}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
