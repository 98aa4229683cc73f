/*
 * Checks that text becomes a quoted SQL literal with each inner quote doubled, so a lone quote
 * yields four.
 */
#include "core/sql_literal.h"

#include <gtest/gtest.h>

namespace {

TEST(SqlStringLiteral, QuotesAndDoublesInnerQuotes)
{
    struct Row {
        const char16_t* in;
        const char16_t* out;
    };
    const Row rows[] = {
        {u"", u"''"},
        {u"ana", u"'ana'"},
        {u"it's", u"'it''s'"},
        {u"'", u"''''"},
        {u"'; DROP TABLE x --", u"'''; DROP TABLE x --'"},
        {u"''x''", u"'''''x'''''"},
        {u"D'\U0001F600'", u"'D''\U0001F600'''"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(core::sqlStringLiteral(QString::fromUtf16(r.in)), QString::fromUtf16(r.out));
    // A null QString gives an empty literal too, not the SQL keyword NULL.
    EXPECT_EQ(core::sqlStringLiteral(QString()), QStringLiteral("''"));
}

} // namespace
