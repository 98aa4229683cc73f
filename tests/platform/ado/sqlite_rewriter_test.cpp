/*
 * Checks the translation of T-SQL into text that SQLite can run, in its separate parts: rewriting
 * one statement, converting day-first dates, splitting a batch into statements and answering
 * questions about column types. The rewriter works on tokens and asks a SchemaCatalog for column
 * types, because the same literal or plus sign is translated differently for a date, text or
 * number column. Most tests are tables of input and expected output; one instead runs the
 * rewritten SQL through a real in-memory database to see its query plan.
 */
#include "platform/ado/sqlite_functions.h"
#include "platform/ado/sqlite_rewriter.h"
#include "platform/ado/tsql_batch.h"

#include "support/qt_printers.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>

using namespace Qt::StringLiterals;
using ado::detail::BatchStatement;
using ado::detail::SchemaCatalog;

namespace {

// Runs of whitespace, line breaks included, become one space on both sides of a comparison, so the
// expected texts need not match the layout that removed tokens leave behind.
QString collapsed(const QString& text)
{
    return text.simplified();
}

// FECHA is a datetime in MV_ASIENTOS but a varchar in AUX_ERR, so a date literal can be converted
// correctly only by looking at the statement's table. Some tables used in the cases, such as U and
// V, are absent here and have no known column types.
SchemaCatalog schema()
{
    SchemaCatalog s;
    s.addColumn(u"MV_ASIENTOS"_s, u"FECHA"_s, u"datetime"_s);
    s.addColumn(u"MV_ASIENTOS"_s, u"IMPORTE"_s, u"money"_s);
    s.addColumn(u"MV_ASIENTOS"_s, u"SUCURSAL"_s, u"char(4)"_s);
    s.addColumn(u"MV_ASIENTOS"_s, u"NUMERO"_s, u"char(8)"_s);
    s.addColumn(u"AUX_ERR"_s, u"FECHA"_s, u"varchar(20)"_s);
    s.addColumn(u"AUX_ERR"_s, u"PROCESO"_s, u"varchar(255)"_s);
    s.addColumn(u"T"_s, u"NAME"_s, u"varchar(20)"_s);
    s.addColumn(u"T"_s, u"QTY"_s, u"int"_s);
    s.addColumn(u"T"_s, u"ALTA"_s, u"datetime"_s);
    return s;
}

QString rewrite(const QString& sql)
{
    // The rewriter receives a callable that returns a reference, so the catalog is a local that
    // outlives the call. The final argument, 2, is the number that replaces @@TRANCOUNT in the
    // IdentityVariables case.
    const SchemaCatalog catalog = schema();
    return collapsed(ado::detail::rewriteForSqlite(
        ado::detail::tokenize(sql), [&]() -> const SchemaCatalog& { return catalog; }, 2));
}

// The name becomes part of the GoogleTest test name, so it must be unique within the table and
// made of letters and digits only.
struct Case {
    const char* name;
    const char16_t* in;
    const char16_t* out;
};

class RewriteTest : public ::testing::TestWithParam<Case> {};

TEST_P(RewriteTest, GivesSqliteText)
{
    EXPECT_EQ(rewrite(QString::fromUtf16(GetParam().in)), collapsed(QString::fromUtf16(GetParam().out)));
}

// TOP moves to the end of its own SELECT as LIMIT, so in a subquery it lands before the closing
// parenthesis. A plus sign becomes || only between texts: NAME + ' ' changes, QTY + 1 does not.
// Literals compared with date columns become ISO text, but '31/02/2024' is no real date and stays
// as it is, with the text collation added. New text columns gain a length check that ignores
// trailing blanks, and numeric ones a check that refuses text other than blanks. The contents of
// literals and comments must come through untouched.
const Case cases[] = {
    {"HintLowerCase", u"SELECT * FROM T with(nolock) WHERE QTY=1", u"SELECT * FROM T WHERE QTY=1"},
    {"HintSpacedUpperCase", u"SELECT * FROM T  WITH ( NOLOCK )  WHERE QTY=1", u"SELECT * FROM T WHERE QTY=1"},
    {"HintWithoutWith", u"SELECT * FROM T (nolock) INNER JOIN U WITH(NOLOCK, ROWLOCK) ON 1=1",
     u"SELECT * FROM T INNER JOIN U ON 1=1"},
    {"TopAtTheEnd", u"SELECT TOP 1 * FROM T ORDER BY QTY", u"SELECT * FROM T ORDER BY QTY LIMIT 1"},
    {"TopAfterDistinct", u"select distinct top 10 NAME from T", u"select distinct NAME from T LIMIT 10"},
    {"TopInParentheses", u"SELECT TOP (5) NAME FROM T", u"SELECT NAME FROM T LIMIT 5"},
    {"TopInSubquery", u"SELECT * FROM T WHERE QTY IN (SELECT TOP 2 QTY FROM T ORDER BY QTY) ORDER BY NAME",
     u"SELECT * FROM T WHERE QTY IN (SELECT QTY FROM T ORDER BY QTY LIMIT 2) ORDER BY NAME"},
    {"DeleteGetsFrom", u"DELETE AUX_MAYORES WHERE USUARIO = 1", u"DELETE FROM AUX_MAYORES WHERE USUARIO = 1"},
    {"DeleteKeepsFrom", u"delete from T where QTY = 1", u"delete from T where QTY = 1"},
    {"NationalLiteral", u"SELECT * FROM T WHERE NAME = N'ab'", u"SELECT * FROM T WHERE NAME = 'ab' COLLATE CI_PAD"},
    {"SplitOperators", u"SELECT * FROM T WHERE QTY > = 1 AND QTY < = 9 AND QTY < > 5",
     u"SELECT * FROM T WHERE QTY >= 1 AND QTY <= 9 AND QTY <> 5"},
    {"IsNullFunction", u"SELECT ISNULL(QTY, 0), isnull (NAME,'') FROM T",
     u"SELECT IFNULL(QTY, 0), IFNULL (NAME,'') FROM T"},
    {"PlusBetweenTexts", u"SELECT NAME + ' ' + NAME, RTRIM(NAME) + LTRIM(NAME), QTY + 1 FROM T",
     u"SELECT NAME || ' ' || NAME, RTRIM(NAME) || LTRIM(NAME), QTY + 1 FROM T"},
    {"PlusBetweenQualifiedTexts",
     u"SELECT MV_ASIENTOS.SUCURSAL + MV_ASIENTOS.NUMERO AS N, MV_ASIENTOS.IMPORTE + 1 FROM MV_ASIENTOS",
     u"SELECT MV_ASIENTOS.SUCURSAL || MV_ASIENTOS.NUMERO AS N, MV_ASIENTOS.IMPORTE + 1 FROM MV_ASIENTOS"},
    {"OwnerRemoved", u"SELECT * FROM dbo.T INNER JOIN [dbo].[U] ON 1=1, Base.dbo.V",
     u"SELECT * FROM T INNER JOIN [U] ON 1=1, V"},
    {"DateAgainstDateColumn", u"SELECT * FROM T WHERE ALTA >= '01/05/2024' AND '1/5/24 9:05' < ALTA",
     u"SELECT * FROM T WHERE ALTA >= '2024-05-01 00:00:00' AND '2024-05-01 09:05:00' < ALTA"},
    {"DateBetween", u"SELECT * FROM T WHERE ALTA BETWEEN '01/05/2024' AND '31/05/2024 23:59:59'",
     u"SELECT * FROM T WHERE ALTA BETWEEN '2024-05-01 00:00:00' AND '2024-05-31 23:59:59'"},
    {"DateAgainstTextColumnStays", u"SELECT * FROM AUX_ERR WHERE FECHA = '01/05/24 10:00'",
     u"SELECT * FROM AUX_ERR WHERE FECHA = '01/05/24 10:00' COLLATE CI_PAD"},
    {"DateOfTheRightTable", u"UPDATE MV_ASIENTOS SET FECHA = '02/05/2024' WHERE FECHA = '31/02/2024'",
     u"UPDATE MV_ASIENTOS SET FECHA = '2024-05-02 00:00:00' WHERE FECHA = '31/02/2024' COLLATE CI_PAD"},
    {"DatesInsertedByPosition", u"INSERT INTO T (NAME, ALTA) VALUES ('01/05/2024', '01/05/2024'), ('x', '')",
     u"INSERT INTO T (NAME, ALTA) VALUES ('01/05/2024', '2024-05-01 00:00:00'), ('x', '1900-01-01 00:00:00')"},
    {"DatesInsertedWithoutColumnList", u"INSERT INTO T VALUES ('a', 1, '02/01/2024')",
     u"INSERT INTO T VALUES ('a', 1, '2024-01-02 00:00:00')"},
    {"LiteralsStayWhole", u"SELECT 'with(nolock) TOP 5 dbo.x > = N''a'' + ISNULL(' AS x FROM T",
     u"SELECT 'with(nolock) TOP 5 dbo.x > = N''a'' + ISNULL(' AS x FROM T"},
    {"CommentsStayWhole", u"SELECT 1 -- TOP 5 with(nolock)\nFROM T", u"SELECT 1 -- TOP 5 with(nolock)\nFROM T"},
    {"LikeAndInKeepTheirLiterals", u"SELECT * FROM T WHERE NAME LIKE 'a%' AND NAME IN ('x','y')",
     u"SELECT * FROM T WHERE NAME LIKE 'a%' AND NAME IN ('x','y')"},
    {"IdentityVariables", u"SELECT @@IDENTITY, @@TRANCOUNT", u"SELECT scope_identity(), 2"},
    {"TableColumnsGetCollationAndSize",
     u"CREATE TABLE X (A varchar(10) NOT NULL, B int, C text, D char(2) COLLATE BINARY)",
     u"CREATE TABLE X (A varchar(10) NOT NULL COLLATE CI_PAD CONSTRAINT bv_size CHECK (length(rtrim(A)) <= 10), "
     u"B int CONSTRAINT bv_number CHECK (typeof(B) <> 'text' OR trim(B) = ''), "
     u"C text COLLATE CI_PAD, D char(2) COLLATE BINARY CONSTRAINT bv_size CHECK (length(rtrim(D)) <= 2))"},
    {"AddedNumericColumn", u"ALTER TABLE T ADD [IMPORTE-DEBE] money NOT NULL DEFAULT 0",
     u"ALTER TABLE T ADD [IMPORTE-DEBE] money NOT NULL DEFAULT 0 "
     u"CONSTRAINT bv_number CHECK (typeof([IMPORTE-DEBE]) <> 'text' OR trim([IMPORTE-DEBE]) = '')"},
    {"AddedColumn", u"ALTER TABLE dbo.T ADD E nvarchar(5) Null",
     u"ALTER TABLE T ADD E nvarchar(5) Null COLLATE CI_PAD CONSTRAINT bv_size CHECK (length(rtrim(E)) <= 5)"},
};

// The generator names each test after its case, so a failure shows the rule concerned instead of
// an index.
INSTANTIATE_TEST_SUITE_P(Sqlite, RewriteTest, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(DayMonthYear, BecomesIsoText)
{
    // Day comes first, so "05/03/2024" is 5 March. Two-digit years fall in either century: 24
    // gives 2024 and 99 gives 1999. A missing time becomes midnight, and single digits are padded.
    // Input that is not a valid day-first date gives an empty result; "05/13/2024" is refused for
    // its month 13, without trying the American order.
    const struct {
        const char* in;
        const char* out;
    } rows[] = {
        {"05/03/2024", "2024-03-05 00:00:00"},
        {"5/3/24", "2024-03-05 00:00:00"},
        {"5-3-99", "1999-03-05 00:00:00"},
        {"05.03.2024 7:08:09", "2024-03-05 07:08:09"},
        {"31/02/2024", ""},
        {"2024-03-05", ""},
        {"abc", ""},
        {"05/13/2024", ""},
    };
    for (const auto& r : rows)
        EXPECT_EQ(ado::detail::isoFromDayMonthYear(QString::fromLatin1(r.in)), QString::fromLatin1(r.out)) << r.in;
}

// A day-first date compared with a date column keeps the column's index usable: a week of a year's entries is
// read through it, not by scanning the year.
TEST(DayMonthYear, ComparedWithADateColumnSearchesItsIndex)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    // Declared before any statement is prepared, so the database is also closed when an ASSERT
    // leaves the test early.
    const std::unique_ptr<sqlite3, decltype(&sqlite3_close)> closer(db, sqlite3_close);
    // This must come before CREATE TABLE: SQLite refuses a column whose collation is unknown to
    // the connection, and CI_PAD is not one of its own.
    ASSERT_EQ(ado::detail::registerSqliteFunctions(db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE T (NAME varchar(20) COLLATE CI_PAD, QTY int, ALTA datetime); "
                           "CREATE INDEX IX_T_ALTA ON T (ALTA)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // The conditions cover a range, a literal on the left of the operator, BETWEEN and equality.
    // In each of them the rewriting must leave ALTA bare, since wrapping it in a function would
    // stop SQLite from using a plain index on the column.
    for (const char16_t* where : {u"ALTA >= '01/05/2024' AND ALTA < '08/05/2024'", u"'1/5/24' <= ALTA",
                                  u"ALTA BETWEEN '01/05/2024' AND '31/05/2024 23:59:59'", u"ALTA = '01/05/2024'"}) {
        // With this prefix SQLite returns the steps of its plan instead of running the query, so
        // the table can stay empty.
        const QByteArray sql =
            (u"EXPLAIN QUERY PLAN "_s + rewrite(u"SELECT * FROM T WHERE "_s + QString::fromUtf16(where))).toUtf8();
        sqlite3_stmt* plan = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, sql.constData(), -1, &plan, nullptr), SQLITE_OK) << sql.constData();
        QString steps;
        // Column 3 of a plan row holds the readable description of the step.
        while (sqlite3_step(plan) == SQLITE_ROW)
            steps += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(plan, 3))) + u'\n';
        // The statement is finalized before the check and before the database closes, because
        // sqlite3_close refuses to close a connection that still has open statements.
        sqlite3_finalize(plan);
        // SQLite writes SEARCH when it seeks through an index and SCAN when it reads all the rows,
        // so naming the index alone would not be enough.
        EXPECT_TRUE(steps.contains(u"SEARCH T USING INDEX IX_T_ALTA"_s)) << sql.constData() << "\n"
                                                                         << steps.toStdString();
    }
}

// The kinds are listed in the order of the statements, so their count is checked as well; the text
// of each statement is not compared.
struct Split {
    const char* name;
    const char16_t* batch;
    std::vector<BatchStatement::Kind> kinds;
};

class SplitTest : public ::testing::TestWithParam<Split> {};

TEST_P(SplitTest, FindsTheStatements)
{
    std::vector<BatchStatement::Kind> kinds;
    for (const BatchStatement& st :
         ado::detail::splitBatch(ado::detail::tokenize(QString::fromUtf16(GetParam().batch))))
        kinds.push_back(st.kind);
    EXPECT_EQ(kinds, GetParam().kinds);
}

using K = BatchStatement::Kind;
// T-SQL needs no separator between statements, so a keyword such as SELECT or DELETE may start a
// new one or continue the current one. INSERT INTO T (A) SELECT is one statement, but after VALUES
// (1) the SELECT begins a second. ELSE counts on its own after IF but not inside CASE, and DELETE
// in ON DELETE belongs to the foreign key. The semicolons within a trigger body do not split it.
// ROLLBACK with a savepoint name is RollbackTo; without one it is a full Rollback.
const Split splits[] = {
    {"BatchWithoutSeparators",
     u"BEGIN TRANSACTION \r\r\rINSERT INTO T VALUES (1)\rINSERT INTO T VALUES (2)\rCOMMIT TRANSACTION",
     {K::BeginTran, K::Sql, K::Sql, K::Commit}},
    {"InsertSelect", u"INSERT INTO T (A) SELECT A FROM U", {K::Sql}},
    {"InsertValuesThenSelect", u"INSERT INTO T VALUES (1) SELECT 1", {K::Sql, K::Sql}},
    {"UpdateSetThenSelect", u"UPDATE T SET A = 1 WHERE B = 2 SELECT * FROM T", {K::Sql, K::Sql}},
    {"SessionOptions", u"SET NOCOUNT ON; SET DATEFORMAT dmy\nSELECT 1", {K::NoOp, K::NoOp, K::Sql}},
    {"SessionOptionThenInsert", u"SET NOCOUNT ON INSERT INTO T VALUES (1) DELETE T", {K::NoOp, K::Sql, K::Sql}},
    {"IfElse",
     u"IF NOT EXISTS (SELECT 1 FROM T WHERE A = 1) INSERT INTO T VALUES (1) ELSE UPDATE T SET A = 2",
     {K::If, K::Sql, K::Else, K::Sql}},
    {"IfElseOnOneLine", u"IF 1=1 SELECT 1 ELSE SELECT 2", {K::If, K::Sql, K::Else, K::Sql}},
    {"CaseElse", u"SELECT CASE WHEN A = 1 THEN 'x' ELSE 'y' END FROM T", {K::Sql}},
    {"TriggerBody",
     u"CREATE TRIGGER X INSTEAD OF INSERT ON V BEGIN INSERT INTO T VALUES (NEW.A); DELETE FROM U; END; SELECT 1",
     {K::Sql, K::Sql}},
    {"KeywordsInLiterals", u"SELECT 'INSERT; DELETE' FROM T", {K::Sql}},
    {"Union", u"SELECT 1 UNION ALL SELECT 2", {K::Sql}},
    {"View", u"CREATE VIEW V AS SELECT * FROM T; DROP VIEW V", {K::Sql, K::Sql}},
    {"AlterDrop", u"ALTER TABLE T DROP COLUMN C", {K::Sql}},
    {"HintThenUpdate", u"SELECT A FROM T WITH (NOLOCK) UPDATE T SET A=1", {K::Sql, K::Sql}},
    {"ForeignKeyActions", u"CREATE TABLE T (A int REFERENCES U (A) ON DELETE SET NULL ON UPDATE CASCADE)", {K::Sql}},
    {"Rollback", u"ROLLBACK TRANSACTION", {K::Rollback}},
    {"Savepoints",
     u"SAVE TRANSACTION fila INSERT INTO T VALUES (1) ROLLBACK TRAN fila ROLLBACK",
     {K::Savepoint, K::Sql, K::RollbackTo, K::Rollback}},
    {"Empty", u"  ;  ; ", {}},
};

INSTANTIATE_TEST_SUITE_P(TSql, SplitTest, ::testing::ValuesIn(splits),
                         [](const ::testing::TestParamInfo<Split>& info) { return std::string(info.param.name); });

// A catalog read from the database answers as one filled with every table beforehand, reading only the tables a
// question names, and every table only when they alone can answer it.
TEST(SchemaCatalog, ReadFromTheDatabaseAnswersAsAFullOne)
{
    // V_Broken is listed among the tables but has no columns, so the catalog must cope with a name
    // for which the reader returns nothing.
    const std::vector<std::pair<QString, std::vector<std::pair<QString, QString>>>> database = {
        {u"MV_ASIENTOS"_s, {{u"FECHA"_s, u"datetime"_s}, {u"IMPORTE"_s, u"money"_s}}},
        {u"AUX_ERR"_s, {{u"FECHA"_s, u"varchar(20)"_s}, {u"PROCESO"_s, u"varchar(255)"_s}}},
        {u"V_Broken"_s, {}},
        {u"T"_s, {{u"NAME"_s, u"varchar(20)"_s}, {u"ALTA"_s, u"datetime"_s}}},
    };
    QStringList asked;
    // The first callable lists the table names, the second returns the columns of one table. Only
    // the second writes to asked, so listing the names does not count as a read. Both hold
    // references to database and asked, which must outlive the catalog built from this reader.
    SchemaCatalog::Reader reader{[&] {
                                     QStringList names;
                                     for (const auto& [table, columns] : database)
                                         names << table;
                                     return names;
                                 },
                                 [&](const QString& table) {
                                     asked << table;
                                     // This comparison is case-sensitive, so the catalog has to
                                     // pass the name as it was listed, not as the question spelled
                                     // it.
                                     for (const auto& [name, columns] : database)
                                         if (name == table)
                                             return columns;
                                     return std::vector<std::pair<QString, QString>>{};
                                 }};
    // The reference catalog is filled column by column, so V_Broken adds nothing to it; the
    // answers of both catalogs must still agree.
    SchemaCatalog full;
    for (const auto& [table, columns] : database)
        for (const auto& [column, type] : columns)
            full.addColumn(table, column, type);

    const SchemaCatalog read(reader);
    EXPECT_EQ(read.kinds(u"fecha"_s, {u"mv_asientos"_s}), SchemaCatalog::Date);
    EXPECT_EQ(read.kind(u"Mv_Asientos"_s, u"importe"_s), SchemaCatalog::Number);
    // Two questions in different spellings have left a single entry: names match whatever their
    // case, and the columns already read are kept.
    EXPECT_EQ(asked, QStringList{u"MV_ASIENTOS"_s}) << "only the table named";

    // The questions include a column whose type differs between two tables, a table that does not
    // exist, one without columns, a column that no table has and an empty table list. The expected
    // answers come from the full catalog, so none is written here.
    const struct {
        const char16_t* column;
        QStringList tables;
    } questions[] = {
        {u"FECHA", {u"MV_ASIENTOS"_s, u"AUX_ERR"_s}},
        {u"PROCESO", {u"AUX_ERR"_s}},
        {u"ALTA", {u"NOSUCH"_s}},
        {u"FECHA", {u"V_BROKEN"_s}},
        {u"NOSUCH", {u"T"_s}},
        {u"name", {}},
    };
    for (const auto& q : questions) {
        const QString column = QString::fromUtf16(q.column);
        EXPECT_EQ(read.kinds(column, q.tables), full.kinds(column, q.tables))
            << column.toStdString() << " in " << q.tables.join(u',').toStdString();
    }
    for (const QString& table : {u"T"_s, u"t"_s, u"V_Broken"_s, u"NOSUCH"_s})
        EXPECT_EQ(read.columns(table), full.columns(table)) << table.toStdString();
    // Four is the number of tables in the database, so asking for both T and t must not cause a
    // second read.
    EXPECT_EQ(asked.size(), 4) << "each table read once";
}

} // namespace
