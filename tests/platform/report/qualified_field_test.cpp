/*
 * Checks that a field written with its table finds that table's column when a query joins tables
 * with equal column names. The first part binds fields to a bare list of column names. The second
 * fills two tables, joins them and runs whole reports on the back ends, comparing the printed ID
 * pairs with the push-down of conditions on and off. Subreport links and a field that names no
 * table go through the same join.
 */
#include "platform/ado/backend_fixture.h"
#include "platform/ado/demo_database.h"
#include "platform/report/ado_provider.h"
#include "platform/report/definition_reader.h"
#include "platform/report/report.h"
#include "platform/report/report_error.h"
#include "platform/report/run_context.h"
#include "platform/report/saved_document.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

namespace report {
namespace {

using namespace Qt::StringLiterals;

// Binding a field to a column of the query's result, without a database.
struct BindingCase {
    const char* name;
    const char* field;
    int column; // -1: not bound
};

void PrintTo(const BindingCase& c, std::ostream* os)
{
    *os << c.name;
}

class FieldBinding : public ::testing::TestWithParam<BindingCase> {};

TEST_P(FieldBinding, QualifiedColumnsWinAndPlainNamesStillBind)
{
    // The tables the report lists. A field of a table outside this list is not bound, even when a
    // plain column has its name.
    const DataSource source{u"SELECT ..."_s, {u"V_MV_CPTE"_s, u"Aux_MV_Cpte"_s, u"V_Mv_CpteInsumos"_s}};
    // The position in this list is the column number the cases expect. TC appears three times,
    // twice under a table alias and once plain, and ID only under aliases. No rows are needed,
    // since binding looks at names alone.
    const DataTable table{{u"V_MV_CPTE.TC"_s, u" aux_mv_cpte . tc "_s, u"TC"_s, u"Aux_Mv_Cpte.ID"_s,
                           u"V_Mv_CpteInsumos.Id"_s, u"USUARIO"_s},
                          {},
                          {}};
    const Expression e = compileExpression(QString::fromUtf8(GetParam().field));
    EXPECT_EQ(fieldColumn(*e.node, source, table), GetParam().column);
}

// A column aliased with the field's table comes first, whatever its case and the blanks around the
// dot. A listed table without such an alias takes the plain column, so {V_Mv_CpteInsumos.TC} gives
// 2. {V_MV_STOCK.TC} gives -1 because its table is not listed, and {ID} gives -1 because there is
// no plain ID and two aliased ones.
INSTANTIATE_TEST_SUITE_P(
    Cases, FieldBinding,
    ::testing::Values(BindingCase{"qualified_alias", "{V_MV_CPTE.TC}", 0},
                      BindingCase{"qualified_alias_any_case_and_blanks", "{Aux_MV_CPte.TC}", 1},
                      BindingCase{"listed_table_without_alias_takes_the_plain_column", "{V_Mv_CpteInsumos.TC}", 2},
                      BindingCase{"ids_of_two_tables", "{Aux_Mv_Cpte.ID}", 3},
                      BindingCase{"ids_of_two_tables_other", "{V_Mv_CpteInsumos.Id}", 4},
                      BindingCase{"unique_column_of_a_listed_table", "{Aux_MV_Cpte.Usuario}", 5},
                      BindingCase{"table_not_in_the_data", "{V_MV_STOCK.TC}", -1},
                      BindingCase{"unqualified_takes_the_plain_column", "{TC}", 2},
                      BindingCase{"unqualified_shared_only_by_aliases_must_say_its_table", "{ID}", -1}),
    [](const auto& info) { return std::string(info.param.name); });

// A join of the voucher print rows with the voucher actions: both have TC and ID.
const char* const JoinSelect = "SELECT a.ID AS [Aux_MV_Cpte.ID], a.TC AS [Aux_MV_Cpte.TC], a.USUARIO, a.COLUMNA1, "
                               "x.ID AS [V_MV_CPTEACCIONES.ID], x.TC, x.TIPO_ACCION "
                               "FROM AUX_MV_CPTE a INNER JOIN V_MV_CPTEACCIONES x ON a.IDCOMPROBANTE = x.IDCOMPROBANTE";

// The SELECT goes into the XML unescaped, so it must not contain an ampersand or a less-than sign.
QByteArray joinDefinition()
{
    return QStringLiteral(R"(<report version="1" name="join"><data tables="Aux_MV_Cpte,V_MV_CPTEACCIONES">%1</data>
        <band kind="detail" height="240"><field x="0" y="0" w="3000" h="240">{Aux_MV_Cpte.ID} &amp; '/' &amp; {V_MV_CPTEACCIONES.ID}</field></band></report>)")
        .arg(QString::fromLatin1(JoinSelect))
        .toUtf8();
}

// One selection and sort order for the joined report, with the rows it must print.
struct JoinCase {
    const char* name;
    QString selection;
    QStringList sorts;
    QStringList rows;   // "print row ID/action ID" in printed order
    const char* pushed; // a part of the WHERE the query gets; empty: nothing pushed
};

// A print row can join several actions, so both IDs are needed to fix the printed order; with one
// alone the database could return ties in any order.
const QStringList ByBothIds{u"+{Aux_Mv_Cpte.ID}"_s, u"+{V_MV_CPTEACCIONES.Id}"_s};

// Without a selection the join gives six rows: 1/3, 1/4, 2/2, 3/1, 4/3 and 4/4. Text comparison
// ignores case and trailing blanks, so 'fc  ' finds the FC actions and 'CAJA1|ANA' also finds
// print row 4, stored in lower case. Comparing the two TC columns leaves only print row 4, a CB
// joined to FC actions.
std::vector<JoinCase> joinCases()
{
    return {
        {"print_row_type",
         u"{Aux_MV_CPte.TC} = 'FC'"_s,
         ByBothIds,
         {u"1/3"_s, u"1/4"_s, u"2/2"_s},
         "[Aux_MV_Cpte.TC] = ?"},
        {"action_type_plain_column",
         u"{V_MV_CPTEACCIONES.TC} = 'fc  '"_s,
         ByBothIds,
         {u"1/3"_s, u"1/4"_s, u"2/2"_s, u"4/3"_s, u"4/4"_s},
         "[TC] = ?"},
        {"two_columns_compared_in_memory",
         u"{Aux_MV_Cpte.TC} <> {V_MV_CPTEACCIONES.TC}"_s,
         ByBothIds,
         {u"4/3"_s, u"4/4"_s},
         ""},
        {"unique_columns",
         u"{aux_mv_cpte.USUARIO} = 'CAJA1|ANA' AND {V_MV_CPTEACCIONES.TIPO_ACCION} = 'M'"_s,
         ByBothIds,
         {u"1/4"_s, u"4/4"_s},
         "[TIPO_ACCION] = ?"},
        {"both_ids",
         u"{Aux_MV_Cpte.ID} >= 2 AND {V_MV_CPTEACCIONES.ID} <= 2"_s,
         ByBothIds,
         {u"2/2"_s, u"3/1"_s},
         "[V_MV_CPTEACCIONES.ID] <= ?"},
        {"sorted_by_action_id_descending",
         QString(),
         {u"-{V_MV_CPTEACCIONES.ID}"_s, u"+{Aux_Mv_Cpte.ID}"_s},
         {u"1/4"_s, u"4/4"_s, u"1/3"_s, u"4/3"_s, u"2/2"_s, u"3/1"_s},
         ""},
        {"sorted_by_print_row_descending",
         QString(),
         {u"-{Aux_Mv_Cpte.ID}"_s, u"-{V_MV_CPTEACCIONES.ID}"_s},
         {u"4/4"_s, u"4/3"_s, u"3/1"_s, u"2/2"_s, u"1/4"_s, u"1/3"_s},
         ""},
    };
}

class JoinTest : public BackendTest {
protected:
    void SetUp() override
    {
        // The base class prepares the connection first, and the demo tables must exist before rows
        // are inserted into them.
        BackendTest::SetUp();
        ado::createDemoDatabase(cnn, QStringLiteral(BRENVAT_SOURCE_DIR "/demo"));
        // No ID is given, so the expected pairs rely on both tables numbering their rows from 1 in
        // this order. Voucher 000200000201B ties print rows 1 and 4 to actions 3 and 4,
        // 000200000202B ties row 2 to action 2, and 000200000011B ties row 3 to action 1. A row
        // added in between would shift the expected IDs.
        cnn.Execute(
            u"INSERT INTO AUX_MV_CPTE (TC, USUARIO, IDCOMPROBANTE, IDCOMPLEMENTO, COLUMNA1) VALUES ('FC', 'CAJA1|ANA', '000200000201B', 0, 'linea 1')\n"
            "INSERT INTO AUX_MV_CPTE (TC, USUARIO, IDCOMPROBANTE, IDCOMPLEMENTO, COLUMNA1) VALUES ('FC', 'CAJA1|ANA', '000200000202B', 0, 'linea 2')\n"
            "INSERT INTO AUX_MV_CPTE (TC, USUARIO, IDCOMPROBANTE, IDCOMPLEMENTO, COLUMNA1) VALUES ('NC', 'CAJA2|LUIS', '000200000011B', 0, 'linea 3')\n"
            "INSERT INTO AUX_MV_CPTE (TC, USUARIO, IDCOMPROBANTE, IDCOMPLEMENTO, COLUMNA1) VALUES ('CB', 'caja1|ana', '000200000201B', 0, 'linea 4')\n"
            "INSERT INTO MV_CPTEACCIONES (TC, IDCOMPROBANTE, IDCOMPLEMENTO, TIPO_ACCION) VALUES ('NC', '000200000011B', 0, 'I')\n"
            "INSERT INTO MV_CPTEACCIONES (TC, IDCOMPROBANTE, IDCOMPLEMENTO, TIPO_ACCION) VALUES ('FC', '000200000202B', 0, 'I')\n"
            "INSERT INTO MV_CPTEACCIONES (TC, IDCOMPROBANTE, IDCOMPLEMENTO, TIPO_ACCION) VALUES ('FC', '000200000201B', 0, 'I')\n"
            "INSERT INTO MV_CPTEACCIONES (TC, IDCOMPROBANTE, IDCOMPLEMENTO, TIPO_ACCION) VALUES ('FC', '000200000201B', 0, 'M')"_s);
    }

    static QStringList printed(const Document& doc)
    {
        QStringList out;
        for (size_t p = 0; p < doc.pages.size(); ++p)
            out << doc.pageTexts(int(p));
        return out;
    }
};

class JoinSelectionTest : public JoinTest {
protected:
    // Builds a new report on each call, so that no selection or sort order is carried over from
    // the previous case. The recorder stands between report and database and keeps the SQL that
    // was really sent.
    QStringList rows(const JoinCase& c, bool pushDown, QString* lastSql = nullptr)
    {
        Report r(readDefinition(joinDefinition(), u"join"_s, QString()));
        r.setSelection(c.selection);
        r.setSortFields(c.sorts);
        r.setPushDown(pushDown);
        AdoProvider ado(cnn);
        RecordingProvider recording(ado);
        const QStringList out = printed(r.run(recording));
        // The report reads its data in every run, so there is a last query to take.
        if (lastSql)
            *lastSql = recording.queries().back().sql;
        return out;
    }
};

TEST_P(JoinSelectionTest, QualifiedFieldsSelectAndSortByTheirOwnTable)
{
    // Each case runs twice, with conditions in the query and with conditions tested in memory, and
    // both must print the same rows.
    for (const JoinCase& c : joinCases()) {
        QString sql;
        EXPECT_EQ(rows(c, true, &sql), c.rows) << c.name;
        EXPECT_EQ(rows(c, false), c.rows) << c.name << " in memory";
        if (*c.pushed) {
            EXPECT_TRUE(sql.contains(QString::fromLatin1(c.pushed))) << c.name << ": " << sql.toStdString();
        } else {
            // A pushed condition follows the report's own SELECT wrapped as a subquery named q.
            // JoinSelect has no WHERE of its own, so this text can only come from a push-down.
            EXPECT_FALSE(sql.contains(u" q WHERE "_s)) << c.name << ": " << sql.toStdString();
        }
    }
}

TEST_P(JoinTest, SubreportLinkComparesTheQualifiedColumn)
{
    // The main report prints one line for each distinct TC, and the link narrows the subreport to
    // that value. Both joined tables have a TC, so the link must use the column aliased for
    // Aux_MV_Cpte and not the plain TC of the actions.
    const QByteArray xml = QStringLiteral(R"(<report version="1" name="tipos">
        <data tables="AUX_MV_CPTE">SELECT DISTINCT TC FROM AUX_MV_CPTE</data>
        <sort field="{AUX_MV_CPTE.TC}"/>
        <band kind="detail" height="240"><field x="0" y="0" w="1000" h="240">{AUX_MV_CPTE.TC}</field>
          <subreport x="1000" y="0" w="3000" h="240" name="Acciones"/></band>
        <subreport name="Acciones"><data tables="Aux_MV_Cpte,V_MV_CPTEACCIONES">%1</data>
          <link main="{AUX_MV_CPTE.TC}" sub="{Aux_MV_Cpte.TC}"/>
          <sort field="{Aux_MV_Cpte.ID}"/><sort field="{V_MV_CPTEACCIONES.ID}"/>
          <band kind="detail" height="240"><field x="0" y="0" w="3000" h="240">{Aux_MV_Cpte.ID} &amp; '/' &amp; {V_MV_CPTEACCIONES.ID}</field></band>
        </subreport></report>)")
                               .arg(QString::fromLatin1(JoinSelect))
                               .toUtf8();
    Report r(readDefinition(xml, u"tipos"_s, QString()));
    AdoProvider ado(cnn);
    // CB prints 4/3 and 4/4. Had the link compared the actions' TC, CB would print nothing and
    // those two rows would appear under FC.
    EXPECT_EQ(printed(r.run(ado)),
              (QStringList{u"CB"_s, u"4/3"_s, u"4/4"_s, u"FC"_s, u"1/3"_s, u"1/4"_s, u"2/2"_s, u"NC"_s, u"3/1"_s}));
}

TEST_P(JoinTest, SharedColumnWithoutItsTableIsAnError)
{
    // Reading the definition succeeds; the field is refused only when the report runs and the
    // columns of the query are known.
    Report r(readDefinition(
        QStringLiteral(R"(<report version="1" name="join"><data tables="Aux_MV_Cpte,V_MV_CPTEACCIONES">%1</data>
        <band kind="detail" height="240"><field x="0" y="0" w="3000" h="240">{ID}</field></band></report>)")
            .arg(QString::fromLatin1(JoinSelect))
            .toUtf8(),
        u"join"_s, QString()));
    AdoProvider ado(cnn);
    try {
        r.run(ado);
        FAIL() << "{ID} names two columns";
    } catch (const core::VbError& e) {
        EXPECT_EQ(e.number(), FormulaRunError);
        EXPECT_TRUE(e.description().contains(u"{ID}")) << e.description().toStdString();
    }
}

// Parameterized tests are instantiated for each fixture class by itself, so the derived fixture
// needs its own line.
BRENVAT_ALL_BACKENDS(JoinSelectionTest);
BRENVAT_ALL_BACKENDS(JoinTest);

} // namespace
} // namespace report
