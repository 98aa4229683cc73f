/*
 * Runs each selection formula through a small generated report on the demo database twice, once
 * with push down on and once with it off, and requires the same printed rows from both.
 * demoSelections() supplies the cases, definitionFor() turns one into report XML, and the
 * fixture's rows() runs it and returns the page texts in sorted order. The push-down run also
 * hands back the recorded queries, so the test can look at the SQL that was sent. The in-memory
 * run serves as the reference for row counts.
 */
#include "demo_database.h"
#include "platform/report/ado_provider.h"
#include "platform/report/definition_reader.h"
#include "platform/report/report.h"
#include "platform/report/saved_document.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

namespace report {
namespace {

using report_test::DemoDatabase;

struct DemoSelection {
    const char* name;
    const char* table;  // what the report reads
    // Goes into the data element's tables attribute. sales_detail lists two names although its
    // SELECT reads one view, because its formula refers to fields under both.
    const char* tables; // table names its fields may use
    // Printed as the only field of the detail band, so each kept row leaves one text that can be
    // compared between runs.
    const char* key;    // a formula that tells rows apart
    QString formula;
    // -1 skips the exact count; the relative checks against the whole table still apply.
    int rows;    // rows the selection keeps on the demo data
    bool pushed; // some of it runs in the query's WHERE
};

void PrintTo(const DemoSelection& s, std::ostream* os)
{
    *os << s.name;
}

// The program's selection forms on the demo data (May 2024), with padded and lower-case codes.
std::vector<DemoSelection> demoSelections()
{
    const char* cash = "V_COBRANZASPORUSUARIO";
    const char* cashKey = "{V_COBRANZASPORUSUARIO.NUMEROASIENTO} & '/' & {V_COBRANZASPORUSUARIO.RENGLON}";
    // Half-open period: any time on 31 May is kept, while 1 June at midnight is already out.
    const QString may = QStringLiteral(
        "{V_COBRANZASPORUSUARIO.fecha} >= Date(2024,5,1) AND {V_COBRANZASPORUSUARIO.fecha} < Date(2024,6,1)");
    const QString unit =
        QStringLiteral(" AND {V_COBRANZASPORUSUARIO.UNegocio} = '   1' AND {V_COBRANZASPORUSUARIO.IdCajas} = '   1'");
    // Spells the view in another case than the period does, so both halves only work together if
    // table names match without regard to case.
    const QString methods = QStringLiteral(
        " and ( {V_CobranzasPorUsuario.MedioDePago} = 'ef'  OR {V_CobranzasPorUsuario.MedioDePago} = 'TJ  ' )");
    const char* entries = "MV_ASIENTOS";
    const char* entryKey = "{MV_ASIENTOS.NUMERO ASIENTO} & '/' & {MV_ASIENTOS.RENGLON}";
    // IN against a text is a substring test. only_collections still expects a WHERE because its
    // period can be pushed, while substring_only has nothing else to push and so expects none.
    return {
        {"dates", cash, cash, cashKey, may, -1, true},
        {"unit_and_desk", cash, cash, cashKey, may + unit, -1, true},
        {"methods_any_case", cash, cash, cashKey, may + unit + methods, -1, true},
        {"only_collections", cash, cash, cashKey,
         may + methods + QStringLiteral(" and ({V_CobranzasPorUsuario.tc} IN 'CB,CBCT,CBFP')"), -1, true},
        {"without_transfers", cash, cash, cashKey, may + QStringLiteral(" and ( {V_CobranzasPorUsuario.tc} <> 'trf')"),
         -1, true},
        {"without_proformas", cash, cash, cashKey,
         may
             + QStringLiteral(
                 " and ( ({V_CobranzasPorUsuario.tc} <> 'CBFP' AND {V_CobranzasPorUsuario.tc} <> 'PGFP') )"),
         -1, true},
        {"only_proformas", cash, cash, cashKey,
         may + QStringLiteral(" and ( ({V_CobranzasPorUsuario.tc} = 'cbfp' OR {V_CobranzasPorUsuario.tc} = 'PGFP') )"),
         -1, true},
        {"trimmed_unit", cash, cash, cashKey, may + QStringLiteral(" AND TRIM({V_COBRANZASPORUSUARIO.UNEGOCIO}) = '1'"),
         -1, true},
        {"vouchers_uppercase", entries, entries, entryKey,
         QStringLiteral(
             "{MV_ASIENTOS.fecha} >= Date(2024,5,1) AND {MV_ASIENTOS.fecha} < Date(2024,6,1) AND   ( UPPERCASE({MV_ASIENTOS.TC}) = 'fc'  OR UPPERCASE({MV_ASIENTOS.TC})='NC' ) "),
         -1, true},
        {"entry_without_period", entries, entries, entryKey,
         QStringLiteral(
             "{MV_ASIENTOS.TC} = 'CB' AND {MV_ASIENTOS.SUCURSAL} = '0001' AND {MV_ASIENTOS.NUMERO} = '00000101' AND {MV_ASIENTOS.LETRA} = 'x'"),
         2, true},
        {"entry_with_period", entries, entries, entryKey,
         QStringLiteral(
             "{MV_ASIENTOS.TC} = 'CB' AND {MV_ASIENTOS.SUCURSAL} = '0001' AND {MV_ASIENTOS.NUMERO} = '00000101' AND "
             "{MV_ASIENTOS.LETRA} = 'X' AND {MV_ASIENTOS.MES_OPERATIVO} = 202404 AND {MV_ASIENTOS.NUMERO ASIENTO} = 1"),
         2, true},
        {"sales_detail", "V_MV_CPTEINSUMOS", "V_MV_CPTE,V_MV_CpteInsumos",
         "{V_MV_CpteInsumos.IDCOMPROBANTE} & '/' & {V_MV_CpteInsumos.RENGLON}",
         QStringLiteral(
             "{V_MV_CPTE.FECHA} >= Date(2024,5,1) AND {V_MV_CPTE.FECHA} < Date(2024,5,10) AND TRIM({V_MV_Cpte.UNegocio}) = '2'"
             " AND {V_MV_CpteInsumos.IDCAJA} = '   2'"),
         -1, true},
        {"opening_balance", "AUX_MAYORES", "AUX_MAYORES", "{AUX_MAYORES.ID}",
         QStringLiteral(
             " {AUX_MAYORES.USUARIO}='caja1|ana|7' AND TRIM({AUX_MAYORES.UNEGOCIO}) = '1' AND {AUX_MAYORES.IdCajas} = '   1'"),
         2, true},
        {"substring_only", cash, cash, cashKey, QStringLiteral("{V_CobranzasPorUsuario.tc} IN 'CB,CBCT,CBFP'"), -1,
         false},
    };
}

QByteArray definitionFor(const DemoSelection& s)
{
    // The key holds '&' operators, which must be escaped or the XML would not parse. The three
    // values go in through one arg() call, so a '%' followed by a digit inside one value could not
    // be taken for a later placeholder.
    return QStringLiteral(R"(<report version="1" name="sel"><data tables="%1">SELECT * FROM %2</data>
        <band kind="detail" height="240"><field x="0" y="0" w="3000" h="240">%3</field></band></report>)")
        .arg(QString::fromLatin1(s.tables), QString::fromLatin1(s.table), QString::fromLatin1(s.key).toHtmlEscaped())
        .toUtf8();
}

class DemoSelectionTest : public DemoDatabase, public ::testing::WithParamInterface<DemoSelection> {
protected:
    void SetUp() override
    {
        DemoDatabase::SetUp();
        // Rows for opening_balance, which must keep two of these four. The first matches directly.
        // The second matches because trailing blanks in the user are ignored and the unit is
        // trimmed. The third fails since desk '1' lacks the leading blanks of '   1', and the
        // fourth belongs to another user.
        cnn.Execute(QStringLiteral(
            "INSERT INTO AUX_MAYORES (USUARIO, IDCAJAS, UNEGOCIO, CUENTA) VALUES ('CAJA1|ANA|7', '   1', '   1', '1.1.01')\n"
            "INSERT INTO AUX_MAYORES (USUARIO, IDCAJAS, UNEGOCIO, CUENTA) VALUES ('CAJA1|ANA|7  ', '   1', '1', '1.1.02')\n"
            "INSERT INTO AUX_MAYORES (USUARIO, IDCAJAS, UNEGOCIO, CUENTA) VALUES ('CAJA1|ANA|7', '1', '   1', '1.1.03')\n"
            "INSERT INTO AUX_MAYORES (USUARIO, IDCAJAS, UNEGOCIO, CUENTA) VALUES ('CAJA1|ANA|8', '   1', '   1', '1.1.04')"));
    }

    // Builds a new report on each call, so no state passes from the pushed run to the in-memory
    // one. The recorder wraps the ADO provider and sees the queries on their way to the database;
    // they are copied out only when the caller passes a vector.
    QStringList rows(bool pushDown, std::vector<RecordedQuery>* queries = nullptr)
    {
        const DemoSelection& s = GetParam();
        Report r(readDefinition(definitionFor(s), QString::fromLatin1(s.name), QString()));
        r.setSelection(s.formula);
        r.setPushDown(pushDown);
        AdoProvider ado(cnn);
        RecordingProvider recording(ado);
        const Document doc = r.run(recording);
        if (queries)
            *queries = recording.queries();
        QStringList out;
        for (size_t p = 0; p < doc.pages.size(); ++p)
            out << doc.pageTexts(int(p));
        // The SELECT has no ORDER BY, so the order of rows means nothing. Sorting removes it from
        // the comparison but keeps duplicates, so a row returned twice would still show.
        out.sort();
        return out;
    }
};

TEST_P(DemoSelectionTest, PushedDownAndInMemoryKeepTheSameRows)
{
    const DemoSelection& s = GetParam();
    std::vector<RecordedQuery> pushedQueries;
    const QStringList pushed = rows(true, &pushedQueries);
    const QStringList inMemory = rows(false);
    EXPECT_EQ(pushed, inMemory);
    // Two empty lists would compare equal, so an empty result must fail by itself.
    EXPECT_FALSE(inMemory.isEmpty());
    // Counted directly on the table, without the report, to show that the selection really drops
    // something.
    const int total = scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(s.table))).toInt();
    EXPECT_LT(inMemory.size(), total) << "the selection should leave rows out";
    if (s.rows >= 0) {
        EXPECT_EQ(inMemory.size(), s.rows) << inMemory.join(u' ').toStdString();
    }
    // Must stop the test here: back() on an empty vector is undefined.
    ASSERT_FALSE(pushedQueries.empty());
    const RecordedQuery& last = pushedQueries.back();
    // Looks for a bracketed column right after WHERE. A change in how the SQL is quoted breaks
    // this check even when the rows are right.
    EXPECT_EQ(last.sql.contains(u" WHERE ["), s.pushed) << last.sql.toStdString();
    EXPECT_FALSE(last.sql.contains(u'\'')) << "values are bound: " << last.sql.toStdString();
}

// The case name becomes part of the test name, so it must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Demo, DemoSelectionTest, ::testing::ValuesIn(demoSelections()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace report
