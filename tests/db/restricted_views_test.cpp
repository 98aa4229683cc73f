/*
 * Runs SQL statements through the rewrite that sends a session without administrator rights to SS_
 * views instead of base tables, and compares the resulting text. A session carries an
 * administrator flag, a confidentiality setting for journal statements and a program name, and
 * together these decide which table names change. The marker @Admin_ in front of a name asks for
 * the base table and is removed from the result. The first tests cover applyRestrictedViews; the
 * last two cover restrictedViewsForExecution, which rewrites far fewer statements, and
 * removeAdminMarker. No database is involved.
 */
#include "db/restricted_views.h"

#include "support/qt_printers.h"

#include <gtest/gtest.h>

namespace {

using db::RestrictedViewSession;

// Lets the case tables hold plain char16_t literals and turns them into QString when they are
// compared. No length is passed, so the text must end in a null character.
QString q(const char16_t* text)
{
    return QString::fromUtf16(text);
}

// The values are the administrator flag, the confidentiality setting and the program name. User
// and Admin differ in the first one alone, so a different result between them comes from that
// flag.
const RestrictedViewSession User{false, true, QStringLiteral("brenvat")};
const RestrictedViewSession Admin{true, true, QStringLiteral("brenvat")};

// The name is printed when a comparison fails, because all the cases of a table share one
// expectation and its position in the source would not tell them apart.
struct Row {
    const char* name;
    const char16_t* sql;
    const char16_t* expected;
};

TEST(RestrictedViews, UserGetsTheViews)
{
    // Names match in any case but take the view's fixed spelling, so ma_cuentas becomes
    // SS_MA_CUENTAS. They must match whole: MA_CUENTAS_AUX and XMA_CUENTAS stay. A brace is
    // special, since {MA_CUENTAS.Codigo} changes while {V_TA_CAJAS.IdCajas} does not. The view's
    // name can't be built by putting SS_ in front: AC_CUENTASDIARIO_CCOSTO becomes
    // SS_AC_CUENTAS_DIARIO_CCOSTO, with one more underscore, and must not be taken for
    // AC_CUENTASDIARIO plus a suffix.
    const Row rows[] = {
        {"plain select", u"SELECT * FROM MA_CUENTAS WHERE Codigo = '1'",
         u"SELECT * FROM SS_MA_CUENTAS WHERE Codigo = '1'"},
        {"any case", u"select * from ma_cuentas where x=1", u"select * from SS_MA_CUENTAS where x=1"},
        {"after parenthesis", u"SELECT * FROM (MA_CUENTAS A)", u"SELECT * FROM (SS_MA_CUENTAS A)"},
        {"qualified columns", u"SELECT MA_CUENTAS.Codigo,(MA_CUENTAS.Nombre),MA_CUENTAS.Tipo FROM MA_CUENTAS ",
         u"SELECT SS_MA_CUENTAS.Codigo,(SS_MA_CUENTAS.Nombre),SS_MA_CUENTAS.Tipo FROM SS_MA_CUENTAS "},
        {"brace before MA_CUENTAS", u"{MA_CUENTAS.Codigo} = '1'", u"{SS_MA_CUENTAS.Codigo} = '1'"},
        {"brace before another name stays", u"{V_TA_CAJAS.IdCajas} = '1'", u"{V_TA_CAJAS.IdCajas} = '1'"},
        {"name at the end", u"SELECT * FROM MA_CUENTAS", u"SELECT * FROM SS_MA_CUENTAS"},
        {"line breaks around", u"SELECT *\r\nFROM MA_CUENTAS\r\nWHERE 1=1",
         u"SELECT *\r\nFROM SS_MA_CUENTAS\r\nWHERE 1=1"},
        {"comma list", u"SELECT * FROM MV_ASIENTOS A,MA_CUENTAS C WHERE A.Cuenta=C.Codigo",
         u"SELECT * FROM SS_MV_ASIENTOS A,SS_MA_CUENTAS C WHERE A.Cuenta=C.Codigo"},
        {"subquery", u"WHERE X IN (SELECT Codigo FROM MA_CUENTAS)", u"WHERE X IN (SELECT Codigo FROM SS_MA_CUENTAS)"},
        {"longer names stay", u"SELECT * FROM MA_CUENTAS_AUX, XMA_CUENTAS ",
         u"SELECT * FROM MA_CUENTAS_AUX, XMA_CUENTAS "},
        {"bracketed table", u"SELECT * FROM [MA_CUENTAS] C, dbo.[MV_ASIENTOS] A",
         u"SELECT * FROM [SS_MA_CUENTAS] C, dbo.[SS_MV_ASIENTOS] A"},
        // A column named after its table is one bracketed name, not the table.
        {"bracketed column named after its table",
         u"SELECT c.DESCRIPCION AS [MA_CUENTAS.DESCRIPCION] FROM MA_CUENTAS c WHERE [MA_CUENTAS.DESCRIPCION] = ?",
         u"SELECT c.DESCRIPCION AS [MA_CUENTAS.DESCRIPCION] FROM SS_MA_CUENTAS c WHERE [MA_CUENTAS.DESCRIPCION] = ?"},
        {"every row of the table",
         u"SELECT * FROM V_TA_DEPOSITO , MV_ASIENTOS , V_TA_FAMILIAS , V_TA_CAJAS , AC_CUENTASDIARIO , AC_CUENTASDIARIO_CCOSTO ",
         u"SELECT * FROM SS_V_TA_DEPOSITO , SS_MV_ASIENTOS , SS_V_TA_FAMILIAS , SS_V_TA_CAJAS , SS_AC_CUENTASDIARIO , "
         u"SS_AC_CUENTAS_DIARIO_CCOSTO "},
        {"cost-centre journal keeps its own view", u"FROM AC_CUENTASDIARIO_CCOSTO WHERE",
         u"FROM SS_AC_CUENTAS_DIARIO_CCOSTO WHERE"},
        {"names inside literals are data",
         u"UPDATE T SET Nota = 'MA_CUENTAS @Admin_x' WHERE C IN (SELECT Codigo FROM MA_CUENTAS)",
         u"UPDATE T SET Nota = 'MA_CUENTAS @Admin_x' WHERE C IN (SELECT Codigo FROM SS_MA_CUENTAS)"},
        {"marker inside a literal undoes nothing", u"SELECT * FROM MA_CUENTAS WHERE Nombre = '@admin_'",
         u"SELECT * FROM SS_MA_CUENTAS WHERE Nombre = '@admin_'"},
        {"journal name inside a literal does not lift the views",
         u"SELECT * FROM V_TA_CAJAS WHERE D = 'it''s MV_ASIENTOS'",
         u"SELECT * FROM SS_V_TA_CAJAS WHERE D = 'it''s MV_ASIENTOS'"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(db::applyRestrictedViews(q(r.sql), User), q(r.expected)) << r.name;
}

TEST(RestrictedViews, MarkerKeepsTheBaseTable)
{
    // The marker's reach depends on the table. In the join, one marked MA_CUENTAS keeps the
    // unmarked one on the base table too, and in the last case a marker on another table even
    // turns the caller's SS_MA_CUENTAS back into MA_CUENTAS. V_TA_CAJAS is kept just where it is
    // marked itself, so its second mention there becomes SS_V_TA_CAJAS.
    const Row rows[] = {
        {"marked table", u"UPDATE @Admin_MA_CUENTAS SET Nombre = 'x'", u"UPDATE MA_CUENTAS SET Nombre = 'x'"},
        {"marker in any case", u"SELECT * FROM @ADMIN_V_TA_CAJAS", u"SELECT * FROM V_TA_CAJAS"},
        {"join with a marked copy", u"SELECT * FROM MA_CUENTAS A INNER JOIN @Admin_MA_CUENTAS B ON A.Codigo = B.Codigo",
         u"SELECT * FROM MA_CUENTAS A INNER JOIN MA_CUENTAS B ON A.Codigo = B.Codigo"},
        {"a marker keeps the caller's SS_MA_CUENTAS on the base table too",
         u"SELECT * FROM SS_MA_CUENTAS , @Admin_V_TA_CAJAS , V_TA_CAJAS ",
         u"SELECT * FROM MA_CUENTAS , V_TA_CAJAS , SS_V_TA_CAJAS "},
    };
    for (const Row& r : rows)
        EXPECT_EQ(db::applyRestrictedViews(q(r.sql), User), q(r.expected)) << r.name;
}

TEST(RestrictedViews, AdministratorOnlyLosesTheMarker)
{
    EXPECT_EQ(db::applyRestrictedViews(q(u"SELECT * FROM MA_CUENTAS WHERE Codigo = '1'"), Admin),
              q(u"SELECT * FROM MA_CUENTAS WHERE Codigo = '1'"));
    // The marker goes in any case, but the quoted '@Admin_' is data and stays. The unmarked
    // V_TA_CAJAS keeps its name as well, because this session gets no views.
    EXPECT_EQ(db::applyRestrictedViews(q(u"SELECT * FROM @admin_MA_CUENTAS , V_TA_CAJAS WHERE N='@Admin_'"), Admin),
              q(u"SELECT * FROM MA_CUENTAS , V_TA_CAJAS WHERE N='@Admin_'"));
}

TEST(RestrictedViews, JournalStatementsNeedTheConfidentialitySetting)
{
    // With the setting off, naming MV_ASIENTOS lifts the views from the whole statement, so
    // V_TA_CAJAS stays on its base table too. With it on, both names change. The marked MA_CUENTAS
    // ends up on the base table either way.
    const QString sql = q(u"SELECT * FROM MV_ASIENTOS A , V_TA_CAJAS C , @Admin_MA_CUENTAS M WHERE A.Caja = C.IdCajas");
    const RestrictedViewSession settingOff{false, false, QStringLiteral("brenvat")};
    EXPECT_EQ(db::applyRestrictedViews(sql, settingOff),
              q(u"SELECT * FROM MV_ASIENTOS A , V_TA_CAJAS C , MA_CUENTAS M WHERE A.Caja = C.IdCajas"));
    EXPECT_EQ(db::applyRestrictedViews(sql, User),
              q(u"SELECT * FROM SS_MV_ASIENTOS A , SS_V_TA_CAJAS C , MA_CUENTAS M WHERE A.Caja = C.IdCajas"));
    // Without the journal the setting does not matter.
    EXPECT_EQ(db::applyRestrictedViews(q(u"SELECT * FROM V_TA_CAJAS "), settingOff),
              q(u"SELECT * FROM SS_V_TA_CAJAS "));
}

TEST(RestrictedViews, StockProgramsSeeEveryDepositAndFamily)
{
    const QString sql = q(u"SELECT * FROM V_TA_DEPOSITO D , V_TA_FAMILIAS F , V_TA_CAJAS C ");
    struct Program {
        const char16_t* name;
        const char16_t* expected;
    };
    // The program name is compared without regard to case and lifts one view at a time. STKFICHA
    // and StkInforme keep V_TA_DEPOSITO, artlistaprecios and ArtCatalogo keep V_TA_FAMILIAS, and
    // V_TA_CAJAS is replaced for all five.
    const Program programs[] = {
        {u"brenvat", u"SELECT * FROM SS_V_TA_DEPOSITO D , SS_V_TA_FAMILIAS F , SS_V_TA_CAJAS C "},
        {u"STKFICHA", u"SELECT * FROM V_TA_DEPOSITO D , SS_V_TA_FAMILIAS F , SS_V_TA_CAJAS C "},
        {u"StkInforme", u"SELECT * FROM V_TA_DEPOSITO D , SS_V_TA_FAMILIAS F , SS_V_TA_CAJAS C "},
        {u"artlistaprecios", u"SELECT * FROM SS_V_TA_DEPOSITO D , V_TA_FAMILIAS F , SS_V_TA_CAJAS C "},
        {u"ArtCatalogo", u"SELECT * FROM SS_V_TA_DEPOSITO D , V_TA_FAMILIAS F , SS_V_TA_CAJAS C "},
    };
    for (const Program& p : programs)
        EXPECT_EQ(db::applyRestrictedViews(sql, {false, true, q(p.name)}), q(p.expected)) << q(p.name).toStdString();
}

TEST(RestrictedViews, RewritingTwiceChangesNothingMore)
{
    for (const char16_t* sql :
         {u"SELECT * FROM MA_CUENTAS A , MV_ASIENTOS B , V_TA_CAJAS , AC_CUENTASDIARIO_CCOSTO ",
          u"SELECT {MA_CUENTAS.Codigo} FROM (MA_CUENTAS , V_TA_FAMILIAS)",
          u"UPDATE MV_ASIENTOS SET X = 'V_TA_CAJAS' WHERE Y IN (SELECT Z FROM AC_CUENTASDIARIO)"}) {
        // SS_MA_CUENTAS contains MA_CUENTAS, so a match on part of a name would give
        // SS_SS_MA_CUENTAS on the second pass. The inputs carry no marker on purpose of the rule:
        // once a marker has been removed, a second pass can't tell that the base table was wanted.
        const QString once = db::applyRestrictedViews(q(sql), User);
        EXPECT_EQ(db::applyRestrictedViews(once, User), once) << q(sql).toStdString();
    }
}

TEST(RestrictedViews, ExecutionRewritesOnlyScriptsThatDropAndCreate)
{
    // Views are put in when DROP and CREATE both stand outside literals. A DELETE or a marker in
    // such a script switches them off again, and any other statement just loses its marker. In the
    // marked script V_TA_CAJAS therefore keeps its base name, where applyRestrictedViews would
    // change an unmarked one.
    const Row rows[] = {
        {"drop and create a view", u"DROP VIEW V_X\r\nGO\r\nCREATE VIEW V_X AS SELECT * FROM MA_CUENTAS ",
         u"DROP VIEW V_X\r\nGO\r\nCREATE VIEW V_X AS SELECT * FROM SS_MA_CUENTAS "},
        {"an update runs on the base table", u"UPDATE MA_CUENTAS SET Nombre = 'x' WHERE Codigo = '1'",
         u"UPDATE MA_CUENTAS SET Nombre = 'x' WHERE Codigo = '1'"},
        {"a marked update loses its marker", u"UPDATE @aDmIn_MA_CUENTAS SET Nombre = 'x'",
         u"UPDATE MA_CUENTAS SET Nombre = 'x'"},
        {"a script that deletes rows", u"DROP TABLE T CREATE TABLE T (A INT) DELETE FROM MA_CUENTAS ",
         u"DROP TABLE T CREATE TABLE T (A INT) DELETE FROM MA_CUENTAS "},
        {"a script with a marker", u"DROP TABLE T CREATE TABLE T AS SELECT * FROM @Admin_MA_CUENTAS , V_TA_CAJAS ",
         u"DROP TABLE T CREATE TABLE T AS SELECT * FROM MA_CUENTAS , V_TA_CAJAS "},
        {"words inside literals do not count", u"INSERT INTO T VALUES ('DROP and CREATE', 'MA_CUENTAS ')",
         u"INSERT INTO T VALUES ('DROP and CREATE', 'MA_CUENTAS ')"},
        {"a marker inside a literal stays", u"INSERT INTO T VALUES ('@Admin_x', 'y')",
         u"INSERT INTO T VALUES ('@Admin_x', 'y')"},
        {"an unterminated literal stays", u"SELECT A FROM T WHERE B = 'x", u"SELECT A FROM T WHERE B = 'x"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(db::restrictedViewsForExecution(q(r.sql), User), q(r.expected)) << r.name;
}

TEST(RestrictedViews, MarkerRemovalKeepsLiterals)
{
    // The doubled quote in 'a''@admin_b' does not close the literal, so the marker after it is
    // still data. The one in front of T stands outside quotes and is removed.
    EXPECT_EQ(db::removeAdminMarker(q(u"INSERT INTO @Admin_T VALUES ('@Admin_', 'a''@admin_b')")),
              q(u"INSERT INTO T VALUES ('@Admin_', 'a''@admin_b')"));
    // An unpaired quote keeps the rest of the statement as a literal.
    EXPECT_EQ(db::removeAdminMarker(q(u"SELECT @Admin_X WHERE A = 'x @Admin_")), q(u"SELECT X WHERE A = 'x @Admin_"));
}

} // namespace
