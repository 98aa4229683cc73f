/*
 * Checks the rewriting of SQL Server statements for Oracle by comparing whole texts, blanks
 * included. Rows of SQL and expected result go through expectRows, which takes the rewriting
 * function as a pointer, so different functions can run over one table. Many rows hold text that
 * looks like something to rewrite but lies in a literal, a longer name or a nested select.
 * Statements that cannot be rewritten must raise core::VbError number 5.
 */
#include "db/oracle_dialect.h"

#include "core/vb_error.h"

#include "support/qt_printers.h"

#include <gtest/gtest.h>

namespace {

QString q(const char16_t* text)
{
    return QString::fromUtf16(text);
}

struct Row {
    const char* name;
    const char16_t* sql;
    const char16_t* expected;
};

// Takes a half-open range, so end is not read. EXPECT_EQ lets the loop go on after a mismatch, and
// the row's name tells which one failed.
void expectRows(const Row* begin, const Row* end, QString (*rewrite)(const QString&))
{
    for (const Row* r = begin; r != end; ++r)
        EXPECT_EQ(rewrite(q(r->sql)), q(r->expected)) << r->name;
}

TEST(OracleDialect, KnowsAnOracleConnectionByItsProvider)
{
    struct Case {
        const char16_t* connectionString;
        bool oracle;
    };
    // The value of the Provider or Driver key decides, without regard to case or outer blanks. A
    // server, data source or DSN that merely contains the word Oracle does not count, nor does an
    // empty string.
    const Case cases[] = {
        {u"Provider=OraOLEDB.Oracle.1;Data Source=VENTAS;User Id=VENTAS;Password=VENTAS;", true},
        {u" provider = oraoledb.oracle ;Data Source=X", true},
        {u"Driver={Oracle in OraClient19Home1};DBQ=VENTAS;", true},
        {u"PROVIDER=SQLOLEDB;Server=ORACLE01;Database =ORACLE_HIST;UId=a;Pwd=b;Connect Timeout=5;", false},
        {u"Provider=SQLOLEDB;Data Source=oracle-migration", false},
        {u"DSN=Oracle;UID=x", false},
        {u"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(db::isOracleConnectionString(q(c.connectionString)), c.oracle) << q(c.connectionString).toStdString();
}

TEST(OracleDialect, RowLimits)
{
    // Cutting out "TOP n" leaves the blanks around it, hence the double blank after SELECT. The
    // limit goes to the end as AND if this select has its own WHERE, otherwise as WHERE. Oracle
    // numbers rows before it sorts or groups, so a select with ORDER BY or GROUP BY is wrapped and
    // limited from outside; otherwise TOP 5 would sort five arbitrary rows. Clauses inside
    // parentheses belong to the inner select and do not affect this choice.
    const Row rows[] = {
        {"without a condition", u"select top 10 Codigo from MA_CUENTAS",
         u"select  Codigo from MA_CUENTAS  WHERE ROWNUM <= 10  "},
        {"with a condition", u"SELECT TOP 5 * FROM T WHERE A=1", u"SELECT  * FROM T WHERE A=1  AND ROWNUM <= 5  "},
        {"key look-up", u"SELECT TOP 1  * FROM TA_USUARIOS with(nolock)  WHERE LTRIM(RTRIM(nombre)) ='ana'",
         u"SELECT   * FROM TA_USUARIOS with(nolock)  WHERE LTRIM(RTRIM(nombre)) ='ana'  AND ROWNUM <= 1  "},
        {"sorted rows are limited after sorting", u"SELECT TOP 5 * FROM T WHERE A=1 ORDER BY B",
         u"SELECT * FROM (SELECT * FROM T WHERE A=1 ORDER BY B) WHERE ROWNUM <= 5"},
        {"groups are limited after grouping",
         u"SELECT TOP 3 Caja, SUM(Importe) FROM MV_CAJA GROUP BY Caja ORDER BY 2 DESC",
         u"SELECT * FROM (SELECT Caja, SUM(Importe) FROM MV_CAJA GROUP BY Caja ORDER BY 2 DESC) WHERE ROWNUM <= 3"},
        {"a subquery keeps its limit inside",
         u"SELECT * FROM T WHERE X = (SELECT TOP 1 Y FROM U ORDER BY Z DESC) AND W=2",
         u"SELECT * FROM T WHERE X = (SELECT * FROM (SELECT Y FROM U ORDER BY Z DESC) WHERE ROWNUM <= 1) AND W=2"},
        {"conditions of a derived table are not this select's", u"SELECT TOP 1 * FROM (SELECT * FROM U WHERE Z=1) D",
         u"SELECT  * FROM (SELECT * FROM U WHERE Z=1) D  WHERE ROWNUM <= 1  "},
        {"a sort inside a subquery is not this select's",
         u"SELECT TOP 2 * FROM T WHERE X IN (SELECT Y FROM U GROUP BY Y)",
         u"SELECT  * FROM T WHERE X IN (SELECT Y FROM U GROUP BY Y)  AND ROWNUM <= 2  "},
        {"top inside a longer name is no limit", u"UPDATE T SET Laptop = 1 WHERE Desktop = 2",
         u"UPDATE T SET Laptop = 1 WHERE Desktop = 2"},
        {"top inside a literal is no limit", u"SELECT A FROM T WHERE N = 'top 5'",
         u"SELECT A FROM T WHERE N = 'top 5'"},
    };
    expectRows(std::begin(rows), std::end(rows), db::translateToOracle);
}

TEST(OracleDialect, FunctionsAndSyntax)
{
    // LEN is recognised with up to four blanks before the parenthesis, so the fifth form stays.
    // InStr wants the searched text first, so the first two arguments of CHARINDEX change places
    // and a start position stays third. Style 103 becomes a format only as a whole argument of
    // TO_CHAR, which leaves 1030, C103 and "Id=103" alone. Oracle treats '' as null, so a
    // comparison with it becomes IS NULL, while the assignment in SET keeps its ''.
    const Row rows[] = {
        {"LEN with up to four blanks",
         u"SELECT LEN(Nombre), LEN (A), LEN  (B), LEN   (C), LEN    (D), LEN     (E) FROM T",
         u"SELECT LENGTH(Nombre), LENGTH(A), LENGTH(B), LENGTH(C), LENGTH(D), LEN     (E) FROM T"},
        {"brackets", u"SELECT [Codigo] FROM [MA_CUENTAS] WHERE N LIKE '[a-c]%'",
         u"SELECT \"Codigo\" FROM \"MA_CUENTAS\" WHERE N LIKE '[a-c]%'"},
        {"CHARINDEX arguments change places", u"SELECT CHARINDEX('-', Codigo) FROM T",
         u"SELECT InStr(Codigo, '-') FROM T"},
        {"CHARINDEX with a start", u"SELECT charindex(',', Nombre, 3) FROM T", u"SELECT InStr(Nombre, ',', 3) FROM T"},
        {"nested CHARINDEX", u"SELECT CHARINDEX('a', SUBSTRING(N, CHARINDEX('b', N), 5)) FROM T",
         u"SELECT InStr(SUBSTR(N, InStr(N, 'b'), 5), 'a') FROM T"},
        {"conversions", u"SELECT CONVERT(NVARCHAR, Fecha, 103), CONVERT(INT, Codigo) FROM T",
         u"SELECT TO_CHAR( Fecha, 'DD/MM/YYYY'), TO_NUMBER( Codigo) FROM T"},
        {"style 103 of TO_CHAR only", u"SELECT TO_CHAR(Fecha,103) FROM T WHERE Id=103",
         u"SELECT TO_CHAR(Fecha,'DD/MM/YYYY') FROM T WHERE Id=103"},
        {"style 103 around a nested call", u"SELECT CONVERT(NVARCHAR,ISNULL(F, G) , 103 ) FROM T",
         u"SELECT TO_CHAR(NVL(F, G) , 'DD/MM/YYYY' ) FROM T"},
        {"103 inside a number or name", u"SELECT TO_CHAR(X,1030), TO_CHAR(Y,C103) FROM T",
         u"SELECT TO_CHAR(X,1030), TO_CHAR(Y,C103) FROM T"},
        {"SUBSTRING and ISNULL", u"SELECT ISNULL(SUBSTRING(N,1,3),'') FROM T", u"SELECT NVL(SUBSTR(N,1,3),'') FROM T"},
        {"empty comparisons in the conditions only", u"UPDATE T SET A = '' WHERE B = '' AND C=''",
         u"UPDATE T SET A = '' WHERE B  IS NULL  AND C IS NULL "},
        {"a quote inside a literal is no empty text", u"SELECT * FROM T WHERE A = '''' ",
         u"SELECT * FROM T WHERE A = '''' "},
        {"literals stay as they are",
         u"INSERT INTO T (A) VALUES ('SELECT TOP 5 [x], LEN(y), ISNULL(z), CHARINDEX(a,b), 103')",
         u"INSERT INTO T (A) VALUES ('SELECT TOP 5 [x], LEN(y), ISNULL(z), CHARINDEX(a,b), 103')"},
    };
    expectRows(std::begin(rows), std::end(rows), db::translateToOracle);
}

TEST(OracleDialect, DateLiterals)
{
    // Dates are read day first and padded, so '1/3/2024' becomes 01/03/2024, the first of March;
    // the ISO form is put into the same order. A time without seconds gets ":00". Literals already
    // inside TO_DATE are left alone, as a second conversion would nest the calls. '31/02/2024' is
    // no real day, so it stays text like '12:30' and '20240131'.
    const Row rows[] = {
        {"day, month and year", u"SELECT * FROM T WHERE F >= '01/02/2024' AND F < '1/3/2024'",
         u"SELECT * FROM T WHERE F >= TO_DATE('01/02/2024','DD/MM/YYYY') AND F < TO_DATE('01/03/2024','DD/MM/YYYY')"},
        {"the same date twice", u"SELECT * FROM T WHERE F BETWEEN '05/06/2024' AND '05/06/2024'",
         u"SELECT * FROM T WHERE F BETWEEN TO_DATE('05/06/2024','DD/MM/YYYY') AND TO_DATE('05/06/2024','DD/MM/YYYY')"},
        {"ISO form", u"SELECT * FROM T WHERE F = '2024-02-01'",
         u"SELECT * FROM T WHERE F = TO_DATE('01/02/2024','DD/MM/YYYY')"},
        {"the time is kept", u"INSERT INTO T VALUES ('01/02/2024 13:45')",
         u"INSERT INTO T VALUES (TO_DATE('01/02/2024 13:45:00','DD/MM/YYYY HH24:MI:SS'))"},
        {"already converted", u"SELECT * FROM T WHERE F = TO_DATE('01/02/2024','DD/MM/YYYY')",
         u"SELECT * FROM T WHERE F = TO_DATE('01/02/2024','DD/MM/YYYY')"},
        {"already converted with its own format", u"SELECT * FROM T WHERE F = to_date( '2024-02-01', 'YYYY-MM-DD')",
         u"SELECT * FROM T WHERE F = to_date( '2024-02-01', 'YYYY-MM-DD')"},
        {"texts that are no dates", u"INSERT INTO T VALUES ('12:30', '31/02/2024', '20240131', 'abc', '1', '')",
         u"INSERT INTO T VALUES ('12:30', '31/02/2024', '20240131', 'abc', '1', '')"},
    };
    expectRows(std::begin(rows), std::end(rows), db::translateToOracle);
}

TEST(OracleDialect, OneWordTexts)
{
    // A lone "len" is taken as a function name and renamed, whereas "LEN(Nombre)", also without
    // blanks, is not treated as a statement and stays. Both functions must agree on this, so the
    // rows run through each.
    const Row rows[] = {
        {"LEN alone", u"len", u"LENGTH"},
        {"LEN with its argument", u"LEN(Nombre)", u"LEN(Nombre)"},
        {"another word", u"Codigo", u"Codigo"},
        {"empty", u"", u""},
    };
    expectRows(std::begin(rows), std::end(rows), db::translateToOracle);
    expectRows(std::begin(rows), std::end(rows), db::adaptSqlForOracle);
}

TEST(OracleDialect, MalformedStatementsFailBeforeAnythingIsSent)
{
    // The first has nothing after its limit and the other two never close a literal: in 'it''s the
    // doubled quote stands for an apostrophe and does not end the text.
    for (const char16_t* sql : {u"SELECT TOP 5", u"SELECT * FROM T WHERE A = 'x", u"SELECT 'it''s FROM T"}) {
        try {
            db::translateToOracle(q(sql));
            ADD_FAILURE() << "no error for " << q(sql).toStdString();
        } catch (const core::VbError& e) {
            EXPECT_EQ(e.number(), 5) << q(sql).toStdString();
        }
    }
}

TEST(OracleDialect, EntryRowReadBack)
{
    // This rewriting moves what stands between TOP and the star to the end, blanks included: " 1 "
    // after "<= " gives the double blank in "<=  1 ".
    const Row rows[] = {
        {"top and star", u"Select TOP 1 * from T", u"Select  *  from T WHERE ROWNUM <=  1 "},
        {"without top", u"SELECT MAX(ID) FROM CONTROL_ACCESO", u"SELECT MAX(ID) FROM CONTROL_ACCESO"},
        {"top in a literal", u"SELECT * FROM T WHERE N = 'top *'", u"SELECT * FROM T WHERE N = 'top *'"},
    };
    expectRows(std::begin(rows), std::end(rows), db::adaptSqlForOracle);
    try {
        // The star marks where the number ends, so a TOP with a column list cannot be split and is
        // refused.
        db::adaptSqlForOracle(q(u"SELECT TOP 1 ID FROM T"));
        ADD_FAILURE() << "no error without a star";
    } catch (const core::VbError& e) {
        EXPECT_EQ(e.number(), 5);
    }
}

TEST(OracleDialect, DiscardsStatementsWithoutOracleMeaning)
{
    struct Case {
        const char16_t* sql;
        const char16_t* kept;
    };
    // A discarded statement becomes an empty text. The words "if not exists" count when they begin
    // the statement, not when they are data inside a literal.
    const Case cases[] = {
        {u"SET NOCOUNT ON", u""},
        {u"if not exists (select 1 from T) insert into T values (1)", u""},
        {u"INSERT INTO T VALUES (1)", u"INSERT INTO T VALUES (1)"},
        {u"INSERT INTO T VALUES ('if not exists')", u"INSERT INTO T VALUES ('if not exists')"},
    };
    for (const Case& c : cases) {
        // Needs a variable, because the function changes its argument as well as returning the
        // result; both are checked.
        QString sql = q(c.sql);
        EXPECT_EQ(db::discardOracleStatement(sql), q(c.kept));
        EXPECT_EQ(sql, q(c.kept));
    }
}

} // namespace
