#include "lookup/tree_search_filter.h"

#include <gtest/gtest.h>

namespace {

struct FilterCase {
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
    const QString condition = QStringLiteral("Descripcion like '%CA''JA%' ");
    EXPECT_EQ(lookup::withSearchCondition(QString::fromUtf16(GetParam().sql), condition),
              QString::fromUtf16(GetParam().expected));
}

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
        FilterCase{"order_by_of_a_subquery",
                   u"SELECT C, (SELECT TOP 1 X FROM T ORDER BY X DESC) AS P FROM U ORDER BY C",
                   u"SELECT C, (SELECT TOP 1 X FROM T  where Descripcion like '%CA''JA%' ORDER BY X DESC) AS P FROM "
                   u"U ORDER BY C"},
        FilterCase{"order_without_by", u"SELECT CODIGO, ORDEN FROM TAREAS",
                   u"SELECT CODIGO, ORDEN FROM TAREAS where Descripcion like '%CA''JA%' "}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
