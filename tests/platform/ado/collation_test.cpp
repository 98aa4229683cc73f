/*
 * Checks that text compares without regard to case or trailing blanks and that dates typed day
 * first compare as dates. The first test calls the comparison function directly; the others send
 * SQL through each back end and look at the rows, or at the error, that come back. CollationTest
 * supplies a small user table and column(), which reduces a query to a list of texts that can be
 * compared in one expectation.
 */
#include "backend_fixture.h"

#include "platform/ado/constants.h"
#include "platform/ado/sqlite_functions.h"

#include "core/vb_error.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

int compare(const QString& a, const QString& b)
{
    // The function takes lengths in UTF-8 bytes, not in characters. Both arrays are kept in
    // variables so that the pointers stay valid during the call.
    const QByteArray x = a.toUtf8();
    const QByteArray y = b.toUtf8();
    return ado::detail::compareIgnoringCaseAndTrailingBlanks(x.constData(), int(x.size()), y.constData(),
                                                             int(y.size()));
}

TEST(Collation, IgnoresCaseAndTrailingBlanksOnly)
{
    // Only blanks at the end are dropped: a leading blank still counts, and so does a tab at the
    // end. Accents count too, so á and a differ, while ñ and Ñ are equal.
    const struct {
        const char16_t* a;
        const char16_t* b;
        int sign;
    } rows[] = {
        {u"abc", u"ABC", 0},       {u"abc   ", u"ABC", 0}, {u"", u"   ", 0},    {u"   1", u"   1 ", 0},
        {u"ñandú", u"ÑANDÚ  ", 0}, {u" abc", u"abc", -1},  {u"ab", u"abc", -1}, {u"b", u"A", 1},
        {u"a\t", u"a", 1},         {u"á", u"a", 1},
    };
    for (const auto& r : rows) {
        const int c = compare(QString::fromUtf16(r.a), QString::fromUtf16(r.b));
        // Reduces the result to -1, 0 or 1, since the size of a nonzero result does not matter.
        EXPECT_EQ((c > 0) - (c < 0), r.sign)
            << QString::fromUtf16(r.a).toStdString() << " / " << QString::fromUtf16(r.b).toStdString();
    }
}

class CollationTest : public BackendTest {
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        // One Execute runs the whole batch, with the statements separated by line breaks. The code
        // of ANA has three leading blanks and one trailing blank for the comparisons below.
        cnn.Execute(u"CREATE TABLE TA_USUARIOS (nombre varchar(30) PRIMARY KEY, codigo varchar(10))\n"
                    "INSERT INTO TA_USUARIOS VALUES ('ANA', '   1 ')\n"
                    "INSERT INTO TA_USUARIOS VALUES ('beto', '2')\n"
                    "INSERT INTO TA_USUARIOS VALUES ('Ñoño', NULL)"_s);
    }

    // Gives the first column of each row in query order. A Null goes through toText() like other
    // values, so the list alone does not tell it from a text.
    QStringList column(const QString& sql)
    {
        QStringList out;
        for (ado::Recordset rs = cnn.Execute(sql); !rs.Eof(); rs.MoveNext())
            out << rs.Fields(0L).Value().toText();
        return out;
    }
};

TEST_P(CollationTest, TextColumnsAndLiteralsCompareWithoutCaseOrTrailingBlanks)
{
    EXPECT_EQ(column(u"SELECT TOP 1 * FROM TA_USUARIOS with(nolock)  WHERE LTRIM(RTRIM(nombre)) ='ana'"_s),
              QStringList{u"ANA"_s});
    // The stored code is '   1 '; its trailing blank is ignored and the three leading ones have to
    // match.
    EXPECT_EQ(column(u"SELECT nombre FROM TA_USUARIOS WHERE codigo = '   1'"_s), QStringList{u"ANA"_s});
    // The literal stands on the left here, so the rule must not depend on which side the column is
    // on.
    EXPECT_EQ(column(u"SELECT nombre FROM TA_USUARIOS WHERE 'BETO  ' = nombre"_s), QStringList{u"beto"_s});
    EXPECT_EQ(column(u"SELECT nombre FROM TA_USUARIOS WHERE UPPER(nombre) = 'ÑOÑO'"_s), QStringList{u"Ñoño"_s});
    EXPECT_EQ(column(u"SELECT nombre FROM TA_USUARIOS ORDER BY nombre"_s),
              (QStringList{u"ANA"_s, u"beto"_s, u"Ñoño"_s}));
    EXPECT_EQ(column(u"SELECT COUNT(*) FROM TA_USUARIOS WHERE nombre IN ('ana', 'BETO')"_s), QStringList{u"2"_s});
}

TEST_P(CollationTest, KeysThatDifferInCaseOrTrailingBlanksAreDuplicates)
{
    try {
        // 'ana ' differs from the stored key 'ANA' in case and one trailing blank, so the primary
        // key takes both as the same value.
        cnn.Execute(u"INSERT INTO TA_USUARIOS (nombre) VALUES ('ana ')"_s);
        FAIL() << "duplicate accepted";
    } catch (const core::VbError& e) {
        EXPECT_EQ(e.number(), ado::hrIntegrityViolation);
    }
    // The exception carries the general error number; the server's own number is found in the
    // connection's error list.
    ASSERT_EQ(cnn.Errors().Count(), 1);
    EXPECT_EQ(cnn.Errors()(0).NativeError(), ado::nativeDuplicateKey);
}

TEST_P(CollationTest, TextLongerThanItsColumnIsRefused)
{
    try {
        // Eleven characters for a column of ten.
        cnn.Execute(u"UPDATE TA_USUARIOS SET codigo = '12345678901' WHERE nombre = 'ANA'"_s);
        FAIL() << "truncation accepted";
    } catch (const core::VbError& e) {
        EXPECT_EQ(e.number(), ado::hrDataOverflow);
    }
    EXPECT_EQ(cnn.Errors()(0).NativeError(), ado::nativeTruncation);
    // The text has 13 characters, but without its three trailing blanks it fits the ten of the
    // column.
    EXPECT_NO_THROW(cnn.Execute(u"UPDATE TA_USUARIOS SET codigo = '1234567890   ' WHERE nombre = 'ANA'"_s))
        << "trailing blanks do not count";
}

// Dates typed day first are compared as dates, also where the column has an index.
TEST_P(CollationTest, TypedDatesFindTheirRowsInAnIndexedDateColumn)
{
    for (const char16_t* sql : {u"CREATE TABLE MOVS (ID int PRIMARY KEY, FECHA datetime NOT NULL, DETALLE varchar(20))",
                                u"CREATE INDEX IX_MOVS_FECHA ON MOVS (FECHA)",
                                u"INSERT INTO MOVS VALUES (1, '30/04/2024', 'a'), (2, '01/05/2024', 'b'), "
                                u"(3, '15/05/2024 18:30', 'c'), (4, '01/06/2024', 'd')"})
        cnn.Execute(QString::fromUtf16(sql));
    // Row 2 lies at midnight on 1 May, so >= takes it in and a strict < leaves it out. The rows
    // also cover an operator written with a blank inside, a date without padding and with a
    // two-digit year, the literal on the left, and BETWEEN, which includes both ends.
    const struct {
        const char16_t* where;
        QStringList ids;
    } rows[] = {
        {u"FECHA >= '01/05/2024' AND FECHA < '01/06/2024'", {u"2"_s, u"3"_s}},
        {u"FECHA > = '1/5/24' AND FECHA <= '15/05/2024 18:30'", {u"2"_s, u"3"_s}},
        {u"'01/05/2024' < FECHA", {u"3"_s, u"4"_s}},
        {u"FECHA BETWEEN '30/04/2024' AND '01/05/2024'", {u"1"_s, u"2"_s}},
        {u"FECHA = '01/06/2024'", {u"4"_s}},
    };
    for (const auto& r : rows) {
        const QString where = QString::fromUtf16(r.where);
        EXPECT_EQ(column(u"SELECT ID FROM MOVS WHERE "_s + where + u" ORDER BY ID"_s), r.ids) << where.toStdString();
    }
}

// The columns' types are known beside a view whose table was dropped, which has none.
TEST_P(CollationTest, TypedDatesAreDatesBesideAViewThatLostItsTable)
{
    // The view stays in the catalog after its table is dropped, so looking up column types meets a
    // view that cannot be resolved.
    for (const char16_t* sql : {u"CREATE TABLE VIEJA (X int)", u"CREATE VIEW V_VIEJA AS SELECT X FROM VIEJA",
                                u"DROP TABLE VIEJA", u"CREATE TABLE MOVS (ID int PRIMARY KEY, FECHA datetime NOT NULL)",
                                u"INSERT INTO MOVS VALUES (1, '30/04/2024'), (2, '01/05/2024')"})
        cnn.Execute(QString::fromUtf16(sql));
    EXPECT_EQ(column(u"SELECT ID FROM MOVS WHERE FECHA >= '01/05/2024'"_s), QStringList{u"2"_s});
    EXPECT_EQ(column(u"SELECT ID FROM MOVS WHERE FECHA < '1/5/24'"_s), QStringList{u"1"_s});
    // A temporary table is not in the catalog: its column takes the kind the name has in the other tables.
    cnn.Execute(u"CREATE TEMP TABLE TT (ID int, FECHA datetime)"_s);
    cnn.Execute(u"INSERT INTO TT VALUES (1, '2024-04-30 00:00:00'), (2, '2024-05-01 00:00:00')"_s);
    // Compared as plain text, both stored values would be greater than '01/05/2024', because '2'
    // sorts after '0', and row 1 would come back too.
    EXPECT_EQ(column(u"SELECT ID FROM TT WHERE FECHA >= '01/05/2024'"_s), QStringList{u"2"_s});
}

BRENVAT_ALL_BACKENDS(CollationTest);

} // namespace
