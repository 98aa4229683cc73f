/*
 * Covers MaskedSql, which sets the quoted literals of a statement aside behind placeholders so
 * that a rewrite can change names without touching data. Restoring the masked text must give back
 * the original exactly, even when a quote is unpaired or the input imitates a placeholder.
 */
#include "db/restricted_views.h"
#include "db/sql_literals.h"

#include "support/qt_printers.h"

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

TEST(SqlLiterals, EveryLiteralComesBackAsItWas)
{
    QString sql = u"INSERT INTO T VALUES ("_s;
    // The literals carry their own numbers, so two that came back in each other's place would
    // break the comparison.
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
    // In 'x'' the doubled quote is a quote inside the literal, which therefore stays open and
    // takes AND C = 1 with it.
    const QString sql = u"SELECT 'a' FROM T WHERE B = 'x'' AND C = 1"_s;
    const db::MaskedSql masked(sql);
    EXPECT_TRUE(masked.unterminated());
    EXPECT_FALSE(masked.text.contains(u"AND"_s));
    EXPECT_EQ(masked.restore(masked.text), sql);
}

// Text that looks like a placeholder cannot paste a literal somewhere else.
TEST(SqlLiterals, PlaceholderLookalikesStayText)
{
    const QChar start(char16_t(0xE000)), end(char16_t(0xE001)), zero(char16_t(0xE010));
    const QString forged = QString(start) + zero + end;
    const QString sql = u"SELECT "_s + forged + u" FROM T WHERE A = 'x; DROP TABLE T' AND B = '"_s + forged + u"'"_s;
    const db::MaskedSql masked(sql);
    EXPECT_EQ(masked.restore(masked.text), sql);
    // Rewrites see the forged characters as set-aside text, never as the literal's placeholder.
    EXPECT_EQ(masked.text.count(u"DROP"_s), 0);
    // The part before FROM holds no literal, so restoring it must give the forged characters and
    // not the text 'x; DROP TABLE T'.
    EXPECT_EQ(masked.restore(masked.text.left(masked.text.indexOf(u" FROM"_s))), u"SELECT "_s + forged);
    const db::RestrictedViewSession user{false, true, u"Brenvat"_s};
    const QString viaViews = db::applyRestrictedViews(sql, user);
    EXPECT_EQ(viaViews, sql);
    const QString lone = u"SELECT "_s + start + u"A FROM MA_CUENTAS WHERE X = 'y'"_s + end;
    EXPECT_EQ(db::applyRestrictedViews(lone, user),
              u"SELECT "_s + start + u"A FROM SS_MA_CUENTAS WHERE X = 'y'"_s + end);
}

} // namespace
