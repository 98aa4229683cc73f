#include "db/sql_literals.h"

#include "support/qt_printers.h"

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

TEST(SqlLiterals, EveryLiteralComesBackAsItWas)
{
    QString sql = u"INSERT INTO T VALUES ("_s;
    for (int i = 0; i < 300; ++i)
        sql += u"'v%1 it''s', "_s.arg(i);
    sql += u"'', '''', N'ñ', 'end')"_s;
    const db::MaskedSql masked(sql);
    EXPECT_FALSE(masked.unterminated());
    EXPECT_FALSE(masked.text.contains(u"it"_s));
    EXPECT_TRUE(masked.text.contains(u"'', '"_s)); // the empty literal stays visible
    EXPECT_EQ(masked.restore(masked.text), sql);
}

TEST(SqlLiterals, UnpairedQuoteRunsToTheEnd)
{
    const QString sql = u"SELECT 'a' FROM T WHERE B = 'x'' AND C = 1"_s;
    const db::MaskedSql masked(sql);
    EXPECT_TRUE(masked.unterminated());
    EXPECT_FALSE(masked.text.contains(u"AND"_s));
    EXPECT_EQ(masked.restore(masked.text), sql);
}

} // namespace
