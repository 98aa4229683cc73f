// The statement cache must not show: every statement runs once through Execute as written (a
// repeated shape comes from the cache) and once in a batch that cannot be cached, on two databases
// of the same back end, and everything a caller can see must match.
#include "backend_fixture.h"

#include "platform/ado/constants.h"
#include "platform/ado/statement_cache.h"
#include "platform/ado/statement_shape.h"

#include "support/qt_printers.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using ado::Recordset;

namespace {

// Holds what a caller can observe of one statement: the error, the row count and the text sent.
// The defaults carry meaning: number stays 0 when nothing was thrown, and affected stays -1 when
// Execute throws before it stores a count.
struct Seen {
    long number = 0;
    QString description;
    long affected = -1;
    QString sent;

    // Being defaulted, the comparison takes in a newly added field by itself, while PrintTo has to
    // be extended by hand or a mismatch in that field would not show in the failure message.
    bool operator==(const Seen&) const = default;
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of
// Seen; otherwise a failed comparison prints raw bytes.
void PrintTo(const Seen& s, std::ostream* os)
{
    *os << s.number << " " << s.description.toStdString() << " affected " << s.affected << " sent "
        << s.sent.toStdString();
}

class StatementCacheTest : public BackendTest {
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        // A file of its own in the test's directory keeps the two databases apart: a statement run
        // on one leaves the other as it was, so both can take the same inserts without key
        // clashes.
        reference.Open(GetParam().connectionString(dir.filePath(u"reference.db"_s)));
        for (ado::Connection* c : {&cnn, &reference}) {
            // FECHA and NOTA differ in type on purpose of the date tests: the same literal
            // '05/06/2024' can be aimed at a datetime column or at a plain text column.
            c->Execute(u"CREATE TABLE T (ID INTEGER PRIMARY KEY, NAME varchar(20), FECHA datetime, NOTA varchar(20), "
                       "QTY int, AMOUNT money, RATE float)"_s);
            c->statementLog().setEnabled(true);
        }
    }

    static Seen run(ado::Connection& c, const QString& sql)
    {
        Seen seen;
        // Without this, a statement that fails before anything is logged would report the text
        // sent by the one before it.
        c.statementLog().clear();
        try {
            // Only core::VbError becomes part of the result; an exception of another type leaves
            // this function and fails the test.
            c.Execute(sql, &seen.affected);
        } catch (const core::VbError& e) {
            seen.number = e.number();
            seen.description = e.description();
        }
        // The newest entry is the one compared, whatever a batch logged ahead of it. The empty
        // check is needed because back() on an empty container is undefined.
        seen.sent = c.statementLog().entries().empty() ? QString() : c.statementLog().entries().back().sent;
        return seen;
    }

    // Runs each statement on both databases: as written here, and after a session option there,
    // which makes it a batch of two that always takes the whole way.
    void runBoth(const std::vector<QString>& statements)
    {
        // The statements build on each other, so their order in the list matters: a later one
        // meets the rows, the table definition and the cached shapes that the earlier ones left.
        for (const QString& sql : statements) {
            SCOPED_TRACE(sql.toStdString());
            // The compiler may evaluate the two runs in either order, which changes nothing since
            // each has its own connection and database. EXPECT lets the rest of the list run after
            // a mismatch.
            EXPECT_EQ(run(cnn, sql), run(reference, u"SET NOCOUNT ON;"_s + sql));
        }
        // Matching row counts do not prove matching data, so the stored rows are compared too,
        // once the whole list has run.
        EXPECT_EQ(rows(cnn), rows(reference));
    }

    // Every value of T with its kind, row by row.
    static QStringList rows(ado::Connection& c)
    {
        QStringList out;
        // The order by primary key makes the two lists comparable position by position.
        Recordset rs = c.Execute(u"SELECT * FROM T ORDER BY ID"_s);
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList row;
            for (long i = 0; i < rs.Fields().Count(); ++i) {
                const core::Variant v = rs.Fields(i).Value();
                // The pointer is null when the value is not a double. For a double, 17 significant
                // digits are enough to tell any two different values apart, so a difference of one
                // unit in the last place shows up in the comparison.
                const double* d = v.get<double>();
                // The type number goes in front of the value, so a number 1 and a text '1' give
                // different strings although their text is the same.
                row << QString::number(static_cast<int>(v.type())) + u':'
                        + (d ? QString::number(*d, 'g', 17) : v.toText());
            }
            out << row.join(u'|');
        }
        return out;
    }

    ado::Connection reference;
};

TEST_P(StatementCacheTest, SameStatementWithOtherLiterals)
{
    // The inserts share one form and vary how numbers are written: a sign, leading zeros, an
    // exponent, a bare point, and 12345678901234567890, which is beyond a signed 64-bit integer.
    // 'UNO  ' tests case and trailing blanks against 'uno'. The two deletes differ only in TOP 1
    // and TOP 2; if the first count were reused, the second would remove one row instead of two
    // and the final comparison would fail.
    runBoth({u"INSERT INTO T (ID, NAME, QTY, AMOUNT, RATE) VALUES (1, 'uno', 1, 1.5, 0.1)"_s,
             u"INSERT INTO T (ID, NAME, QTY, AMOUNT, RATE) VALUES (2, 'dos', -7, 1e3, 3.3333333333333335)"_s,
             u"INSERT INTO T (ID, NAME, QTY, AMOUNT, RATE) VALUES (3, 'tres', 007, .25, 123456789012345678)"_s,
             u"INSERT INTO T (ID, NAME, QTY, AMOUNT, RATE) VALUES (4, 'cuatro', 0, 12345678901234567890, 1.)"_s,
             // SQLite reads these one unit in the last place away from the nearest double
             u"INSERT INTO T (ID, NAME, QTY, AMOUNT, RATE) VALUES (5, 'cinco', 5, 9.8978167762, 0.4024198556304662)"_s,
             u"INSERT INTO T (ID, NAME, QTY, AMOUNT, RATE) VALUES (6, 'seis', 6, 1, 71738.99857720e0)"_s,
             u"UPDATE T SET QTY = QTY + 1 WHERE NAME = 'UNO  '"_s, u"UPDATE T SET QTY = QTY + 1 WHERE NAME = 'nadie'"_s,
             u"DELETE T WHERE ID IN (SELECT TOP 1 ID FROM T ORDER BY ID)"_s,
             u"DELETE T WHERE ID IN (SELECT TOP 2 ID FROM T ORDER BY ID)"_s});
}

TEST_P(StatementCacheTest, LiteralThatIsADateInOneAndNotTheOther)
{
    // The same position holds a date, a plain text, an empty string, a two-digit year and the
    // impossible 30 February. In the first two rows the date moves from FECHA to NOTA, so a
    // decision taken for one column must not carry over to the next statement.
    runBoth({u"INSERT INTO T (ID, FECHA, NOTA) VALUES (1, '05/06/2024', 'x')"_s,
             u"INSERT INTO T (ID, FECHA, NOTA) VALUES (2, 'otro día', '05/06/2024')"_s,
             u"INSERT INTO T (ID, FECHA, NOTA) VALUES (3, '', '')"_s,
             u"INSERT INTO T (ID, FECHA, NOTA) VALUES (4, '31/12/99 23:59', '31/12/99')"_s,
             u"INSERT INTO T (ID, FECHA, NOTA) VALUES (5, '30/02/2024', 'y')"_s,
             u"UPDATE T SET NOTA = 'hoy' WHERE FECHA = '05/06/2024'"_s,
             u"UPDATE T SET NOTA = 'hoy' WHERE FECHA = 'otro día'"_s,
             u"UPDATE T SET NOTA = 'antes' WHERE FECHA < '01/01/2000'"_s});
}

TEST_P(StatementCacheTest, StatementAfterAlterTable)
{
    // The update on EXTRA runs once before the column exists and again, word for word, after it
    // was added, so an outcome remembered from the first run would show. The table made again
    // turns FECHA into varchar and has no NOTA: the same date literal now goes to a text column,
    // and the insert naming NOTA meets a column that is gone.
    runBoth({u"INSERT INTO T (ID, NAME) VALUES (1, 'a')"_s, u"UPDATE T SET NAME = 'b' WHERE EXTRA = '05/06/2024'"_s,
             u"ALTER TABLE T ADD EXTRA datetime"_s, u"UPDATE T SET EXTRA = '05/06/2024' WHERE ID = 1"_s,
             u"UPDATE T SET NAME = 'b' WHERE EXTRA = '05/06/2024'"_s, u"DROP TABLE T"_s,
             u"CREATE TABLE T (ID INTEGER PRIMARY KEY, NAME varchar(20), FECHA varchar(20))"_s,
             u"INSERT INTO T (ID, FECHA, NOTA) VALUES (1, '05/06/2024', 'x')"_s,
             u"INSERT INTO T (ID, FECHA) VALUES (1, '05/06/2024')"_s});
}

TEST_P(StatementCacheTest, ApostrophesAndUnicodeReachTheRowAsWritten)
{
    // A doubled apostrophe inside a literal stands for one: 'it''s' is it's, '''' is a single
    // apostrophe and 'a''''b' holds two between the letters. A value taken out of the text must be
    // unescaped exactly once.
    runBoth({u"INSERT INTO T (ID, NAME, NOTA) VALUES (1, 'it''s', N'Ñandú €')"_s,
             u"INSERT INTO T (ID, NAME, NOTA) VALUES (2, '''', N'日本語 🙂')"_s,
             u"INSERT INTO T (ID, NAME, NOTA) VALUES (3, 'a''''b', N'')"_s,
             u"UPDATE T SET NOTA = 'x' WHERE NAME = 'IT''S'"_s});
}

TEST_P(StatementCacheTest, StatementThatFailsThenSucceeds)
{
    // The second insert repeats key 1 and fails; the third has the same shape and must work, so a
    // failure may not leave a reused statement in a bad state. The long name has 26 characters for
    // a varchar(20).
    runBoth({u"INSERT INTO T (ID, NAME) VALUES (1, 'a')"_s, u"INSERT INTO T (ID, NAME) VALUES (1, 'b')"_s,
             u"INSERT INTO T (ID, NAME) VALUES (2, 'b')"_s,
             u"UPDATE T SET NAME = 'un nombre de más de veinte' WHERE ID = 2"_s,
             u"UPDATE T SET NAME = 'corto' WHERE ID = 2"_s});
    // Both connections enter and leave the transaction together, or the row comparison in runBoth
    // would see different states. Inside it, ID 2 is already taken and ID 3 is new; the rollback
    // removes 3 again, and the insert of 4 then reuses the shape outside the transaction.
    cnn.BeginTrans();
    reference.BeginTrans();
    runBoth({u"INSERT INTO T (ID, NAME) VALUES (2, 'c')"_s, u"INSERT INTO T (ID, NAME) VALUES (3, 'c')"_s});
    cnn.RollbackTrans();
    reference.RollbackTrans();
    runBoth({u"INSERT INTO T (ID, NAME) VALUES (4, 'd')"_s});
}

BRENVAT_ALL_BACKENDS(StatementCacheTest);

using ado::detail::shapeOf;

TEST(StatementShape, LiteralsLeaveTheKeyWithTheirKind)
{
    // The two texts differ in their literals alone: 'x' against 'y''z', 1 against 22.5 and one
    // date against another. Equal keys therefore mean that each literal left only its kind behind,
    // and the four values are found in literals.
    const auto a = shapeOf(u"INSERT INTO T VALUES ('x', 1, '01/02/2024', N'ü')");
    const auto b = shapeOf(u"INSERT INTO T VALUES ('y''z', 22.5, '31/12/1999', N'ä')");
    ASSERT_TRUE(a.cacheable);
    EXPECT_EQ(a.key, b.key);
    EXPECT_EQ(a.literals.size(), 4u);
    EXPECT_NE(a.key, shapeOf(u"INSERT INTO T VALUES ('x', 1, 'no date', N'ü')").key) << "a date is not a text";
    EXPECT_NE(a.key, shapeOf(u"INSERT INTO T VALUES ('x', '1', '01/02/2024', N'ü')").key) << "a number is not a text";
    EXPECT_NE(a.key, shapeOf(u"INSERT INTO T VALUES ('x', 1, '01/02/2024', 'ü')").key) << "N'..' stays";
    EXPECT_NE(a.key, shapeOf(u"insert into T values ('x', 1, '01/02/2024', N'ü')").key) << "the rest as written";
}

TEST(StatementShape, WhatCannotBeBoundStaysInTheKey)
{
    struct Case {
        const char16_t* a;
        const char16_t* b;
        bool sameKey;
    };
    // Numbers that are part of the statement's meaning must keep the keys apart: a type's length
    // or scale, and the column position in ORDER BY. The value inside CAST may vary, as the first
    // row shows, while hexadecimal numbers, 19-digit integers and comments stay as written.
    const Case cases[] = {
        {u"SELECT CAST(1 AS varchar(10))", u"SELECT CAST(2 AS varchar(10))", true},
        {u"SELECT CAST(1 AS varchar(10))", u"SELECT CAST(1 AS varchar(20))", false},
        {u"SELECT CAST(1 AS decimal(12, 2))", u"SELECT CAST(1 AS decimal(12, 4))", false},
        {u"INSERT INTO T SELECT 1 FROM U ORDER BY 1", u"INSERT INTO T SELECT 1 FROM U ORDER BY 2", false},
        {u"UPDATE T SET A = 0x1F", u"UPDATE T SET A = 0x2F", false},
        {u"UPDATE T SET A = 1234567890123456789", u"UPDATE T SET A = 1234567890123456788", false},
        {u"UPDATE T SET A = 1 -- 'x'", u"UPDATE T SET A = 1 -- 'y'", false},
    };
    for (const Case& c : cases) {
        const auto a = shapeOf(QStringView(c.a));
        const auto b = shapeOf(QStringView(c.b));
        // Both texts must be cacheable first; otherwise two different keys could come from a
        // refusal and say nothing about the literals.
        ASSERT_TRUE(a.cacheable && b.cacheable) << QString::fromUtf16(c.a).toStdString();
        EXPECT_EQ(a.key == b.key, c.sameKey) << QString::fromUtf16(c.a).toStdString();
    }
    // These are refused altogether rather than given a key: a server variable, a string that is
    // never closed and a control character.
    EXPECT_FALSE(shapeOf(u"UPDATE T SET A = @@TRANCOUNT").cacheable);
    EXPECT_FALSE(shapeOf(u"UPDATE T SET A = 'open").cacheable);
    EXPECT_FALSE(shapeOf(u"UPDATE T SET A = \x01").cacheable) << "could pass for another text's key";
}

TEST(StatementCache, DropsTheLeastRecentlyUsed)
{
    ado::detail::StatementCache cache(2);
    cache.insert(u"a"_s, {});
    cache.insert(u"b"_s, {});
    // This lookup counts as a use. With room for two entries, it makes "b" the oldest, so
    // inserting "c" drops "b"; without it "a" would go.
    ASSERT_NE(cache.find(u"a"_s), nullptr);
    cache.insert(u"c"_s, {});
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_NE(cache.find(u"a"_s), nullptr);
    EXPECT_EQ(cache.find(u"b"_s), nullptr);
    EXPECT_NE(cache.find(u"c"_s), nullptr);
    cache.clear();
    EXPECT_EQ(cache.find(u"a"_s), nullptr);
}

} // namespace
