// The cash report's four definitions run by the engine over the demo database, without windows, with the
// selections and formulas the report run builds; every printed total is checked against SQL over the same rows.
#include "cashreport/selection.h"
#include "quillon_fixture.h"

#include "state/session_state.h"

#include "platform/ado/connection.h"

#include "platform/report/ado_provider.h"
#include "platform/report/demo_database.h"
#include "platform/report/report.h"
#include "platform/report/report_export.h"
#include "platform/report/run_program.h"
#include "support/fake_clock.h"

#include "core/format.h"
#include "core/format_locale.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QRegularExpression>
#include <QSignalBlocker>

#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace Qt::StringLiterals;
using cashreport::ListEntry;
using cashreport::ReportControls;
using cashreport::RunSelection;
using core::Currency;
using report::BandKind;
using report::Document;
using report::Report;

// GoogleTest finds PrintTo by argument-dependent lookup, so the overload must sit in the namespace
// of QString. These macros open that namespace when Qt is built with one and expand to nothing
// otherwise.
QT_BEGIN_NAMESPACE
// Readable failures.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

const QString Empresa = u"DEMO COMERCIAL S.A."_s;

// Pairs each entry with the character at the same position in `ticks`: 'x' means ticked, any other
// character unticked. `ticks` must be at least as long as `entries`, since at() does not allow an
// index past the end.
std::vector<ListEntry> list(const QStringList& entries, const QString& ticks)
{
    std::vector<ListEntry> out;
    for (qsizetype i = 0; i < entries.size(); ++i)
        out.push_back({entries[i], ticks.at(i) == u'x'});
    return out;
}

// The order of the five methods is fixed, because the tests tick them by position. For example
// "xx..." ticks EF and TJ, and "x...x" ticks EF and DB.
std::vector<ListEntry> medios(const QString& ticks)
{
    return list({u"EF  -EFECTIVO "_s, u"TJ  -TARJETAS "_s, u"CH  -CHEQUES"_s, u"DC  -DOCUMENTOS"_s,
                 u"DB  -DEBITOS/CREDITOS BANCARIOS"_s},
                ticks);
}

// Ticked by position like the methods: "x.xxx" leaves out CBCT and chooses CB, FC, NC and TRF.
std::vector<ListEntry> comprobantes(const QString& ticks)
{
    return list({u"CB   - COBRANZA"_s, u"CBCT - COBRANZA CUENTA CORRIENTE"_s, u"FC   - FACTURA"_s,
                 u"NC   - NOTA DE CREDITO"_s, u"TRF  - TRANSFERENCIA ENTRE CAJAS"_s},
                ticks);
}

// The window's controls for May 2024, nothing chosen.
ReportControls mayo()
{
    // Tests take this as their base and then overwrite single fields, so a change here reaches all
    // the cases built on it, along with the dates written into their SQL.
    ReportControls c;
    c.fechaDesde = u"01/05/2024"_s;
    c.fechaHasta = u"31/05/2024"_s;
    c.medios = medios(u"....."_s);
    c.comprobantes = comprobantes(u"....."_s);
    c.titulo = u"Reportes de Caja"_s;
    c.cpteTransferencia = u"TRF"_s;
    return c;
}

// Expected amounts are compared with printed text, so this pattern must match the one the reports
// print with. With the fixtures' plain locale, 33610.29 becomes "33,610.29".
QString money(const Currency& value)
{
    return core::format(core::Variant(value), u"#,##0.00");
}

QString reportFile(const QString& name)
{
    return QStringLiteral(BRENVAT_SOURCE_DIR "/reports/") + name + u".rpt"_s;
}

// The texts of the printed lines whose objects carry `styleClass`, each line's texts joined by "|".
QStringList classLines(const Document& doc, const QString& styleClass)
{
    // The map puts the lines in ascending number, whatever order the pages hold them in, and texts
    // of one line stay in item order. Pages are not part of the key, so this relies on line
    // numbers that do not start again on a new page.
    std::map<int, QStringList> lines;
    for (const report::Page& page : doc.pages)
        for (const report::PageItem& item : page.items)
            if (item.kind == report::PageItem::Kind::Text && item.style->styleClass == styleClass)
                lines[item.line] << item.text;
    QStringList out;
    for (const auto& [line, texts] : lines)
        out << texts.join(u'|');
    return out;
}

// Counts printed lines by band, whatever style their objects carry, so it also covers lines that
// have no class to search for.
int linesOf(const Document& doc, BandKind band)
{
    return int(std::count_if(doc.lines.begin(), doc.lines.end(),
                             [&](const report::PrintedLine& l) { return l.band == band; }));
}

// One run of the cash report as the window prepares it: which file, its selection and its formulas.
struct PreparedRun {
    QString reporte;
    QString seleccion;
    QStringList formulas;
};

// Follows the same choices for each test: the sales detail first, then vouchers or payment
// methods, then the opening balance on top. The builders return a text that is expected to be
// empty, and a text there fails the test without stopping it.
PreparedRun prepare(const ReportControls& c)
{
    PreparedRun run;
    RunSelection sel;
    cashreport::Filtros filtros{};
    // The sales detail has its own filter and formulas and returns at once, so filtroCpte and
    // saldoInicial have no effect when detalleVtas is 1.
    if (c.detalleVtas == 1) {
        EXPECT_EQ(cashreport::ArmaFiltrosDetalleVentas(c, filtros, run.seleccion), QString());
        run.reporte = u"RP_DetalleVtas"_s;
        for (const QString& f : cashreport::FormulasDetalleVentas(c, Empresa))
            run.formulas << f;
        return run;
    }
    // This call comes first because the later builders go on working on the same `sel`.
    EXPECT_EQ(cashreport::ArmaFiltrosReporte(c, filtros, sel), QString());
    if (c.filtroCpte == 1)
        cashreport::ArmaFiltroComprobantes(c, sel);
    else
        cashreport::ArmaFiltroMedios(c, sel);
    run.reporte = c.filtroCpte == 1 ? u"RP_CobrVdorCptes"_s : u"RP_CobrVdor"_s;
    // Replaces the report chosen just above, even when filtroCpte is 1, while the selection keeps
    // building on `sel`. Any nonzero value counts here, whereas filtroCpte has to be exactly 1.
    if (c.saldoInicial != 0) {
        cashreport::ArmaSeleccionSaldos(c, sel);
        run.reporte = u"RP_CobrVdorSI"_s;
    }
    // Copied out after the last builder has run; taken earlier, it would miss the opening-balance
    // part.
    run.seleccion = sel.seleccion;
    for (const QString& f : cashreport::FormulasReporte(c, Empresa, cashreport::ArmaParametros(c, sel)))
        run.formulas << f;
    return run;
}

// The check for undefined formulas runs after the run's own formulas are set and before a test
// sets extra ones, so it covers exactly what prepare() produced.
Report reportFor(const PreparedRun& run)
{
    Report r = Report::load(reportFile(run.reporte));
    r.setSelection(run.seleccion);
    for (const QString& f : run.formulas)
        r.setFormula(f);
    EXPECT_EQ(r.undefinedFormulas(), QStringList()) << run.reporte.toStdString();
    return r;
}

class CashReportDefinitions : public report_test::DemoDatabase {
protected:
    // The provider is needed during the run only; what comes back is a finished document that
    // tests can search repeatedly.
    Document run(Report& r)
    {
        report::AdoProvider data(cnn);
        return r.run(data);
    }

    // Rows of "key, debit, credit" from SQL, amounts as exact money.
    std::vector<std::tuple<QString, Currency, Currency>> sums(const QString& sql)
    {
        // Columns are read by position, key, debit, credit, so both SQL texts below have to keep
        // that order. Amounts become Currency before anything is added up, so the grand totals do
        // not gather floating-point error.
        std::vector<std::tuple<QString, Currency, Currency>> out;
        for (ado::Recordset rs = cnn.Execute(sql); !rs.Eof(); rs.MoveNext())
            out.emplace_back(rs.Fields(0L).Value().toText(), Currency::fromDouble(rs.Fields(1L).Value().toDouble()),
                             Currency::fromDouble(rs.Fields(2L).Value().toDouble()));
        return out;
    }

    // Must stay declared before `locale`: members are initialised in declaration order, and
    // `locale` is built from this one.
    const core::FormatLocale plain{}; // "." decimals, "," thousands, dd/mm/yyyy
    const core::ScopedFormatLocale locale{plain};
    // A fixed time makes the printed date predictable: the tests look for 03/06/2024 on the page.
    FakeClock clock{QDateTime(QDate(2024, 6, 3), QTime(9, 0))};
};

// A report over May 2024 with some options, the SQL that selects the same rows, and what it groups by.
struct TotalsCase {
    const char* name;
    // Applied to the controls of mayo(), so a case states just what differs from an unfiltered
    // May.
    std::function<void(ReportControls&)> set;
    // Added to the end of an existing WHERE clause, so it has to begin with AND; an empty text
    // adds no condition. It must say in SQL what `set` says through the controls.
    QString where;       // over the report's source as the SQL below names it
    const char* groupBy; // the group's key column
    const char* footer;  // style class of the group total lines
    // The blank at the end is part of the caption: "Total " and the key EF give "Total EF".
    const char* label;   // the group total's caption before the key
};

// The group column takes the place of every %1 and the extra condition that of %2. The date range
// is half open, so rows at any time on 31 May are included. Whatever is not 'D' counts as credit.
const QString CashSql = u"SELECT %1, SUM(CASE WHEN DEBEHABER = 'D' THEN IMPORTE ELSE 0 END), "
                        u"SUM(CASE WHEN DEBEHABER = 'D' THEN 0 ELSE IMPORTE END) FROM V_COBRANZASPORUSUARIO "
                        u"WHERE FECHA >= '2024-05-01' AND FECHA < '2024-06-01' %2 GROUP BY %1 ORDER BY %1"_s;
// Voucher runs read the ledger entries themselves, so the join keeps just the entries whose
// account has a payment method; the <> '' test drops nulls as well. Extra conditions need the
// prefix A., and the brackets are needed for the hyphen in the column name.
const QString VoucherSql = u"SELECT A.%1, SUM(CASE WHEN A.[DEBE-HABER] = 'D' THEN A.IMPORTE ELSE 0 END), "
                           u"SUM(CASE WHEN A.[DEBE-HABER] = 'D' THEN 0 ELSE A.IMPORTE END) FROM MV_ASIENTOS A "
                           u"INNER JOIN MA_CUENTAS C ON A.CUENTA = C.CODIGO WHERE C.MEDIODEPAGO <> '' "
                           u"AND A.FECHA >= '2024-05-01' AND A.FECHA < '2024-06-01' %2 GROUP BY A.%1 ORDER BY A.%1"_s;

// Without this GoogleTest would describe the parameter by its raw bytes.
void PrintTo(const TotalsCase& c, std::ostream* out)
{
    *out << c.name;
}

class GroupTotals : public CashReportDefinitions, public ::testing::WithParamInterface<TotalsCase> {};

// Compares the printed group lines, in order, with lines built from SQL, then the grand total with
// the sum of those same rows. The SQL orders by the group key, which has to be the order in which
// the report prints its groups.
TEST_P(GroupTotals, EqualSqlSumsOverTheSameSelection)
{
    const TotalsCase& t = GetParam();
    ReportControls c = mayo();
    t.set(c);
    const PreparedRun prepared = prepare(c);
    Report r = reportFor(prepared);
    const Document doc = run(r);

    const QStringList first = doc.pageTexts(0);
    EXPECT_TRUE(first.contains(u"Reportes de Caja"_s));
    EXPECT_TRUE(first.contains(Empresa));
    // Takes the text between the first and the last quote of the second formula, so quotes inside
    // it survive. For example X='abc' splits into "X=", "abc" and an empty end, and fields 1 to -2
    // give "abc".
    EXPECT_TRUE(first.contains(prepared.formulas[1].section(u'\'', 1, -2))) << first.join(u" / ").toStdString();
    EXPECT_TRUE(first.contains(u"Página 1 de %1"_s.arg(doc.pages.size())));
    EXPECT_TRUE(first.contains(u"03/06/2024"_s)); // printed on

    const QString sql = (c.filtroCpte == 1 ? VoucherSql : CashSql).arg(QString::fromLatin1(t.groupBy), t.where);
    QStringList expected;
    Currency debe, haber;
    for (const auto& [key, d, h] : sums(sql)) {
        // Rebuilds a group line as classLines returns it: caption and key, debit, credit, then
        // debit less credit.
        expected << u"%1%2|%3|%4|%5"_s.arg(QString::fromLatin1(t.label), key, money(d), money(h), money(d - h));
        debe += d;
        haber += h;
    }
    // If the SQL matched nothing, the expected group lines would be empty and an equally empty
    // report would pass the comparison.
    ASSERT_FALSE(expected.isEmpty()) << sql.toStdString();
    EXPECT_EQ(classLines(doc, QString::fromLatin1(t.footer)), expected);
    EXPECT_EQ(classLines(doc, u"TotalGeneral"_s),
              QStringList{u"TOTAL GENERAL|%1|%2|%3"_s.arg(money(debe), money(haber), money(debe - haber))});
}

INSTANTIATE_TEST_SUITE_P(
    Mayo, GroupTotals,
    ::testing::Values(TotalsCase{"EveryMethod", [](ReportControls&) {}, {}, "MEDIODEPAGO", "TotalMedio", "Total "},
                      TotalsCase{"UnitDeskAndTwoMethods",
                                 [](ReportControls& c) {
                                     // The unit's code is the first four characters, padded on the
                                     // left with blanks, and the SQL compares with those blanks: '
                                     // 1'. The name after the code plays no part in the condition.
                                     c.unegocio = u"   1 CASA CENTRAL"_s;
                                     c.caja = u"   1 CAJA PRINCIPAL"_s;
                                     c.medios = medios(u"xx..."_s);
                                 },
                                 u"AND UNEGOCIO = '   1' AND IDCAJAS = '   1' AND MEDIODEPAGO IN ('EF', 'TJ')"_s,
                                 "MEDIODEPAGO", "TotalMedio", "Total "},
                      TotalsCase{"OnlyCollections",
                                 [](ReportControls& c) {
                                     // All methods are ticked here and none in EveryMethod, yet
                                     // neither case names a method in its SQL: both ways must
                                     // leave the methods unrestricted.
                                     c.medios = medios(u"xxxxx"_s);
                                     c.soloCobranzas = 1;
                                 },
                                 u"AND TC IN ('CB', 'CBCT', 'CBFP')"_s, "MEDIODEPAGO", "TotalMedio", "Total "},
                      TotalsCase{"WithoutTransfersAndProformas",
                                 [](ReportControls& c) {
                                     c.medios = medios(u"xxxxx"_s);
                                     // The SQL of this case shows the effect of both options:
                                     // transfers go, and so do the two proforma types CBFP and
                                     // PGFP.
                                     c.sinTrf = c.sinProforma = 1;
                                 },
                                 u"AND TC NOT IN ('TRF', 'CBFP', 'PGFP')"_s, "MEDIODEPAGO", "TotalMedio", "Total "},
                      TotalsCase{"OnlyProformas",
                                 [](ReportControls& c) {
                                     c.medios = medios(u"x...x"_s);
                                     c.soloProformas = 1;
                                 },
                                 u"AND TC IN ('CBFP', 'PGFP') AND MEDIODEPAGO IN ('EF', 'DB')"_s, "MEDIODEPAGO",
                                 "TotalMedio", "Total "},
                      TotalsCase{"DeskWithoutUnit", [](ReportControls& c) { c.caja = u"   3 CAJA AUXILIAR"_s; },
                                 u"AND IDCAJAS = '   3'"_s, "MEDIODEPAGO", "TotalMedio", "Total "},
                      TotalsCase{"VoucherTypes",
                                 [](ReportControls& c) {
                                     // This switches the expected figures to VoucherSql, so the
                                     // case groups by TC, uses the voucher footer class and writes
                                     // its condition with the prefix A.
                                     c.filtroCpte = 1;
                                     c.comprobantes = comprobantes(u"x.xxx"_s);
                                 },
                                 u"AND A.TC IN ('CB', 'FC', 'NC', 'TRF')"_s, "TC", "TotalComprobante", "Total "},
                      TotalsCase{"VoucherTypesOfTheNorthUnit",
                                 [](ReportControls& c) {
                                     c.filtroCpte = 1;
                                     c.unegocio = u"   2 SUCURSAL NORTE"_s;
                                     c.comprobantes = comprobantes(u"xxxxx"_s);
                                 },
                                 u"AND A.UNEGOCIO = '   2' AND A.TC IN ('CB', 'CBCT', 'FC', 'NC', 'TRF')"_s, "TC",
                                 "TotalComprobante", "Total "}),
    [](const ::testing::TestParamInfo<TotalsCase>& info) { return std::string(info.param.name); });

// The sales detail: the articles summed by article, a credit note subtracting.
struct SalesCase {
    const char* name;
    // An empty text means no restriction, so an empty unit with a desk selects that desk in
    // whichever unit it appears.
    QString unegocio, caja;
    // Uses the alias V of the voucher table, where the desk column is IDCAJA and not IDCAJAS as in
    // the cash view.
    QString where;
};

void PrintTo(const SalesCase& c, std::ostream* out)
{
    *out << c.name;
}

class SalesDetail : public CashReportDefinitions, public ::testing::WithParamInterface<SalesCase> {};

// Checks heading, article lines and grand total of the sales detail against one SQL query. The
// expected total is added up from the rows read, so it covers exactly the articles compared.
TEST_P(SalesDetail, SumsTheArticlesAsSqlDoes)
{
    ReportControls c = mayo();
    c.detalleVtas = 1;
    c.unegocio = GetParam().unegocio;
    c.caja = GetParam().caja;
    const PreparedRun prepared = prepare(c);
    Report r = reportFor(prepared);
    const Document doc = run(r);

    const QStringList first = doc.pageTexts(0);
    EXPECT_TRUE(first.contains(u"Detalle de Ventas"_s));
    EXPECT_TRUE(first.contains(Empresa));
    EXPECT_TRUE(first.contains(u"Fecha: 01/05/2024 - 31/05/2024"_s));
    EXPECT_EQ(linesOf(doc, BandKind::Detail), 0) << "totals only";

    QStringList expected;
    Currency total;
    // Credit notes (NC) enter with a minus sign in both quantity and amount. The left join keeps
    // an article sold without a record in MA_ARTICULOS, and MAX picks one description because rows
    // are grouped by article alone. FP is in the list because mayo() sets neither proforma option.
    ado::Recordset rs = cnn.Execute(
        u"SELECT I.IDARTICULO, MAX(A.DESCRIPCION), SUM(CASE WHEN V.TC = 'NC' THEN -I.CANTIDAD ELSE I.CANTIDAD END), "
        u"SUM(CASE WHEN V.TC = 'NC' THEN -I.IMPORTE ELSE I.IMPORTE END) FROM MV_CPTEINSUMOS I "
        u"INNER JOIN MV_CPTE V ON I.IDCOMPROBANTE = V.IDCOMPROBANTE LEFT JOIN MA_ARTICULOS A ON I.IDARTICULO = "
        u"A.IDARTICULO WHERE V.FECHA >= '2024-05-01' AND V.FECHA < '2024-06-01' AND V.TC IN ('FC', 'ND', 'NC', "
        u"'FP') %1 GROUP BY I.IDARTICULO "
        u"ORDER BY I.IDARTICULO"_s.arg(GetParam().where));
    for (; !rs.Eof(); rs.MoveNext()) {
        const Currency importe = Currency::fromDouble(rs.Fields(3L).Value().toDouble());
        // The quantity passes through Currency just to get the same two-decimal pattern, so 5 is
        // expected as "5.00".
        expected << u"%1|%2|%3|%4"_s.arg(rs.Fields(0L).Value().toText(), rs.Fields(1L).Value().toText(),
                                         money(Currency::fromDouble(rs.Fields(2L).Value().toDouble())), money(importe));
        total += importe;
    }
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(classLines(doc, u"TotalArticulo"_s), expected);
    // The grand total line carries the amount alone, without a quantity.
    EXPECT_EQ(classLines(doc, u"TotalGeneral"_s), QStringList{u"TOTAL GENERAL|"_s + money(total)});
}

INSTANTIATE_TEST_SUITE_P(
    Mayo, SalesDetail,
    ::testing::Values(SalesCase{"EveryUnit", {}, {}, {}},
                      SalesCase{"MainUnitAndDesk", u"   1 CASA CENTRAL"_s, u"   1 CAJA PRINCIPAL"_s,
                                u"AND V.UNEGOCIO = '   1' AND V.IDCAJA = '   1'"_s},
                      SalesCase{"NorthUnit", u"   2 SUCURSAL NORTE"_s, {}, u"AND V.UNEGOCIO = '   2'"_s},
                      SalesCase{"DeskWithoutUnit", {}, u"   3 CAJA AUXILIAR"_s, u"AND V.IDCAJA = '   3'"_s}),
    [](const ::testing::TestParamInfo<SalesCase>& info) { return std::string(info.param.name); });

// July 2024 of the main unit and desk: invoices (two of A001), a credit note, a proforma invoice, an order and the
// delivery note made from it. Only what was sold counts; the proforma as the proforma options say.
struct JulyCase {
    const char* name;
    int sinProforma, soloProformas;
    // Written out by hand instead of taken from SQL, as article, description, quantity and amount
    // joined by "|", in the order printed.
    QStringList articulos; // the per-article lines
    QString total;         // "" when nothing is sold
};

void PrintTo(const JulyCase& c, std::ostream* out)
{
    *out << c.name;
}

class SalesDetailOfJuly : public CashReportDefinitions, public ::testing::WithParamInterface<JulyCase> {};

// Overrides the May dates and limits the run to one unit and desk, then varies just the two
// proforma options.
TEST_P(SalesDetailOfJuly, CountsWhatWasSold)
{
    ReportControls c = mayo();
    c.fechaDesde = u"01/07/2024"_s;
    c.fechaHasta = u"31/07/2024"_s;
    c.unegocio = u"   1 CASA CENTRAL"_s;
    c.caja = u"   1 CAJA PRINCIPAL"_s;
    c.detalleVtas = 1;
    c.sinProforma = GetParam().sinProforma;
    c.soloProformas = GetParam().soloProformas;
    Report r = reportFor(prepare(c));
    const Document doc = run(r);
    EXPECT_EQ(classLines(doc, u"TotalArticulo"_s), GetParam().articulos);
    // With no total given, the grand total line is left unchecked and the empty list of article
    // lines is the whole expectation.
    if (!GetParam().total.isEmpty()) {
        EXPECT_EQ(classLines(doc, u"TotalGeneral"_s), QStringList{u"TOTAL GENERAL|"_s + GetParam().total});
    }
}

// The cases fit together. Leaving out proformas gives 2,567.00 + 33,610.29 + 5,100.00 = 41,277.29.
// The proforma alone is 2.00 of A001 for 200.00, so counting it raises A001 from 4.49 to 6.49 and
// the total to 41,477.29. With both options set the two conditions exclude each other and nothing
// is left.
INSTANTIATE_TEST_SUITE_P(
    Julio, SalesDetailOfJuly,
    ::testing::Values(JulyCase{"WithoutProformas",
                               1,
                               0,
                               {u"A001|YERBA MATE 1 KG|4.49|2,567.00"_s, u"A002|AZUCAR 1 KG|32.00|33,610.29"_s,
                                u"B001|AGUA MINERAL 2 L|5.00|5,100.00"_s},
                               u"41,277.29"_s},
                      JulyCase{"WithProformas",
                               0,
                               0,
                               {u"A001|YERBA MATE 1 KG|6.49|2,767.00"_s, u"A002|AZUCAR 1 KG|32.00|33,610.29"_s,
                                u"B001|AGUA MINERAL 2 L|5.00|5,100.00"_s},
                               u"41,477.29"_s},
                      JulyCase{"OnlyProformas", 0, 1, {u"A001|YERBA MATE 1 KG|2.00|200.00"_s}, u"200.00"_s},
                      JulyCase{"BothOptions", 1, 1, {}, {}}),
    [](const ::testing::TestParamInfo<JulyCase>& info) { return std::string(info.param.name); });

// The sales detail follows the cash report on the same report control, whose formula slots 3 to 5 keep what the
// cash report set: its sheet is the same whatever they carry.
TEST_F(CashReportDefinitions, SalesDetailIgnoresTheCashReportsFormulas)
{
    ReportControls c = mayo();
    c.detalleVtas = 1;
    Report plain = reportFor(prepare(c));
    const Document alone = run(plain);
    Report after = reportFor(prepare(c));
    // Set after reportFor(), so these leftovers are outside its check for undefined formulas and
    // stand on top of the run's own.
    for (const QString& f : {u"Resumido='0'"_s, u"TotalDiario=-1"_s, u"TITULO='Reportes de Caja'"_s})
        after.setFormula(f);
    const Document carried = run(after);
    EXPECT_TRUE(carried.pageTexts(0).contains(u"Detalle de Ventas"_s));
    EXPECT_FALSE(carried.pageTexts(0).contains(u"Reportes de Caja"_s));
    EXPECT_EQ(linesOf(carried, BandKind::Detail), 0);
    // Stops the test on a different page count, because the loop indexes `carried` by the pages of
    // `alone`.
    ASSERT_EQ(carried.pages.size(), alone.pages.size());
    for (size_t p = 0; p < alone.pages.size(); ++p)
        EXPECT_EQ(carried.pageTexts(int(p)), alone.pageTexts(int(p)));
}

// Summary runs keep every total and drop the detail lines, in each of the four reports.
TEST_F(CashReportDefinitions, SummaryDropsDetailLinesAndKeepsTotals)
{
    // The name serves the failure trace only; which report is loaded follows from the options that
    // `set` applies.
    for (const auto& [name, set] : std::vector<std::pair<const char*, std::function<void(ReportControls&)>>>{
             {"RP_CobrVdor", [](ReportControls&) {}}, {"RP_CobrVdorCptes", [](ReportControls& c) {
                                                           c.filtroCpte = 1;
                                                           c.comprobantes = comprobantes(u"xxxxx"_s);
                                                       }}}) {
        SCOPED_TRACE(name);
        ReportControls c = mayo();
        set(c);
        PreparedRun prepared = prepare(c);
        Report full = reportFor(prepared);
        full.setFormula(u"Resumido='0'"_s);
        const Document all = run(full);
        // The same report runs again with one formula replaced, so any difference between the two
        // documents comes from Resumido.
        full.setFormula(u"Resumido='-1'"_s);
        const Document summary = run(full);
        EXPECT_GT(linesOf(all, BandKind::Detail), 0);
        EXPECT_EQ(linesOf(summary, BandKind::Detail), 0);
        // The equality that follows would also hold for two documents without footers, so their
        // presence is checked first.
        EXPECT_GT(linesOf(summary, BandKind::GroupFooter), 0);
        EXPECT_EQ(linesOf(summary, BandKind::GroupFooter), linesOf(all, BandKind::GroupFooter));
        EXPECT_EQ(classLines(summary, u"TotalGeneral"_s), classLines(all, u"TotalGeneral"_s));
    }
}

// Daily totals: one subtotal per method and day, and the days of a method add up to its total exactly.
TEST_F(CashReportDefinitions, DailyTotalsAddUpToTheMethodTotals)
{
    ReportControls c = mayo();
    c.totales = 1;
    const PreparedRun prepared = prepare(c);
    EXPECT_TRUE(prepared.formulas.contains(u"TotalDiario=-1"_s));
    Report r = reportFor(prepared);
    const Document doc = run(r);

    // The expected number of day lines is the number of different pairs of method and day. The
    // first ten characters of FECHA are its date, so several times on one day count once.
    const int days = scalar(u"SELECT COUNT(*) FROM (SELECT DISTINCT MEDIODEPAGO, SUBSTR(FECHA, 1, 10) FROM "
                            u"V_COBRANZASPORUSUARIO WHERE FECHA >= '2024-05-01' AND FECHA < '2024-06-01')"_s)
                         .toInt();
    // There are five methods, so more than five pairs means that at least one method has two days
    // or more and the adding up is really put to the test.
    ASSERT_GT(days, 5);
    EXPECT_EQ(classLines(doc, u"TotalDia"_s).size(), days);

    // Walk the printed lines: the day totals before each method total.
    Currency debe, haber;
    int methods = 0;
    // Holds pointers into `doc`, which therefore has to stay alive and unchanged while the map is
    // used. The line number as key gives the walk its printed order.
    std::map<int, std::vector<const report::PageItem*>> items;
    for (const report::Page& page : doc.pages)
        for (const report::PageItem& item : page.items)
            if (item.style->styleClass == u"TotalDia"_s || item.style->styleClass == u"TotalMedio"_s)
                items[item.line].push_back(&item);
    for (const auto& [line, texts] : items) {
        // Reads the value behind the text, so sums are compared exactly and not as rounded print.
        const auto amount = [&](size_t i) { return texts.at(i)->value.toCurrency(); };
        if (texts.front()->style->styleClass == u"TotalDia"_s) {
            // A day line has two texts before its amounts, so debit, credit and net are at 2, 3
            // and 4. A method line has one, which puts debit and credit at 1 and 2.
            debe += amount(2);
            haber += amount(3);
            EXPECT_EQ(amount(4), amount(2) - amount(3));
            continue;
        }
        ++methods;
        EXPECT_EQ(amount(1), debe) << texts.front()->text.toStdString();
        EXPECT_EQ(amount(2), haber) << texts.front()->text.toStdString();
        // Cleared after each method total; otherwise the next method would be compared with its
        // own days plus those of the methods before it.
        debe = haber = Currency();
    }
    EXPECT_EQ(methods, 5);

    // Run once more with the formula turned off, to show that the day lines depend on it.
    r.setFormula(u"TotalDiario=0"_s);
    EXPECT_TRUE(classLines(run(r), u"TotalDia"_s).isEmpty());
}

// Every selection the run builds compiles against its report and keeps the same rows with and without push-down.
TEST_F(CashReportDefinitions, EverySelectionCompilesAndPushesDownTheSameRows)
{
    // Each entry is applied to a fresh mayo(), so options do not leak from one turn to the next.
    // Together they reach all four report files.
    const std::vector<std::function<void(ReportControls&)>> options{
        [](ReportControls&) {},
        [](ReportControls& c) {
            c.unegocio = u"   1 CASA CENTRAL"_s;
            c.caja = u"   1 CAJA PRINCIPAL"_s;
            c.medios = medios(u"xxxxx"_s);
            c.soloCobranzas = c.sinTrf = c.sinProforma = 1;
        },
        [](ReportControls& c) {
            c.medios = medios(u"..x.x"_s);
            c.soloProformas = 2; // greyed: not ticked
            c.soloCobranzas = 2; // greyed: ticked
        },
        [](ReportControls& c) {
            c.filtroCpte = 1;
            c.caja = u"   2 CAJA NORTE"_s;
            c.comprobantes = comprobantes(u"xx.x."_s);
        },
        [](ReportControls& c) {
            c.saldoInicial = 1;
            c.unegocio = u"   1 CASA CENTRAL"_s;
            c.caja = u"   1 CAJA PRINCIPAL"_s;
            // The same text as in the USUARIO column of the rows inserted below. With desk 1 and
            // unit 1 it fits the first row alone: the second belongs to unit 2 and the third to
            // session 8.
            c.claveSesion = u"CAJA01|OPERADOR|7"_s;
        },
        [](ReportControls& c) {
            c.detalleVtas = 1;
            c.unegocio = u"   2 SUCURSAL NORTE"_s;
            c.caja = u"   2 CAJA NORTE"_s;
        },
        [](ReportControls& c) {
            c.detalleVtas = 1;
            c.sinProforma = 1;
        },
    };
    // Ledger rows for the opening-balance selection: this session's, another unit's and another session's.
    cnn.Execute(u"INSERT INTO AUX_MAYORES (USUARIO, IDCAJAS, UNEGOCIO, CUENTA, MONEDA, CCOSTO, [IMPORTE-DEBE], "
                u"[IMPORTE-HABER], FECHA) VALUES ('CAJA01|OPERADOR|7', '   1', '   1', '1.1.01', '1', '1', 10, 0, "
                u"'2024-05-02'), ('CAJA01|OPERADOR|7', '   1', '   2', '1.1.01', '1', '1', 20, 0, '2024-05-02'), "
                u"('CAJA01|OPERADOR|8', '   1', '   1', '1.1.01', '1', '1', 30, 0, '2024-05-02')"_s);
    for (size_t i = 0; i < options.size(); ++i) {
        ReportControls c = mayo();
        options[i](c);
        const PreparedRun prepared = prepare(c);
        SCOPED_TRACE(prepared.reporte.toStdString() + " " + prepared.seleccion.toStdString());
        Report r = reportFor(prepared);
        // Asks for detail lines explicitly, since the last check of the loop counts them.
        r.setFormula(u"Resumido='0'"_s);
        const Document pushed = run(r);
        // From here the report itself filters the rows instead of handing conditions to the
        // database. Equal page texts show that both ways apply the selection alike.
        r.setPushDown(false);
        const Document inMemory = run(r);
        ASSERT_EQ(pushed.pages.size(), inMemory.pages.size());
        for (size_t p = 0; p < pushed.pages.size(); ++p)
            EXPECT_EQ(pushed.pageTexts(int(p)), inMemory.pageTexts(int(p)));
        // The sales detail prints its articles' totals only.
        EXPECT_GT(linesOf(pushed, c.detalleVtas == 1 ? BandKind::GroupFooter : BandKind::Detail), 0);
    }
}

TEST_F(CashReportDefinitions, SpreadsheetHasNumbersAndHtmlHasClasses)
{
    const PreparedRun prepared = prepare(mayo());
    Report r = reportFor(prepared);
    report::AdoProvider data(cnn);
    const QString xlsx = dir.filePath(u"caja.xlsx"_s);
    report::exportReport(r, data, report::ExportSpreadsheet, xlsx);
    // Starts as a failure, so the assertion passes only if the helper has stored a zero.
    int exitCode = -1;
    const QStringList rows = report_test::workbookRows(xlsx, &exitCode);
    ASSERT_EQ(exitCode, 0) << rows.join(u'\n').toStdString();
    // The grand total's debit, credit and net are numbers with the report's pattern.
    static const QRegularExpression amount(u"\\|(int|float):-?[0-9.]+:#,##0\\.00"_s);
    // value(0) gives an empty text when there is no such row, so the count below fails with 0
    // instead of reading past the end of the list.
    const QString grand = rows.filter(u"TOTAL GENERAL"_s).value(0);
    EXPECT_EQ(grand.count(amount), 3) << grand.toStdString();
    const QStringList cash = rows.filter(u"Cobranza cliente Perez"_s);
    // Checked before cash[0] is read. The cell must hold the number 1500.5 with a display pattern,
    // not the formatted text "1,500.50".
    ASSERT_EQ(cash.size(), 1);
    EXPECT_TRUE(cash[0].contains(u"|float:1500.5:#,##0.00"_s)) << cash[0].toStdString();

    // Uses the same report and provider as the spreadsheet, so one report is exported twice in a
    // row.
    const QString html = dir.filePath(u"caja.html"_s);
    report::exportReport(r, data, report::ExportHtml, html);
    QFile file(html);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(file.readAll());
    for (const char* cls : {"Titulo", "Empresa", "Parametros", "Cabecera", "Medio", "Fecha", "Detalle", "Importe",
                            "TotalMedio", "TotalGeneral", "Pie"})
        EXPECT_TRUE(page.contains(u"class=%1"_s.arg(QString::fromLatin1(cls)))) << cls;
}

TEST_F(CashReportDefinitions, PdfShowsHeadingTotalsAndPageNumbers)
{
    ReportControls c = mayo();
    // A title other than the default of mayo() shows that the printed heading comes from the
    // controls.
    c.titulo = u"Caja de mayo"_s;
    Report r = reportFor(prepare(c));
    report::AdoProvider data(cnn);
    const QString pdf = dir.filePath(u"caja.pdf"_s);
    report::exportReport(r, data, report::ExportPdf, pdf);
    const QString text = report_test::pdfText(pdf);
    for (const QString& expected :
         {u"Caja de mayo"_s, Empresa, u"Fecha: 01/05/2024 - 31/05/2024"_s, u"Medios de Pago: Todos"_s,
          u"Página 1 de 1"_s, u"Impreso el"_s, u"03/06/2024"_s, u"Total EF"_s, u"TOTAL GENERAL"_s})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
}

// The opening-balance report after a ledger fill of May 2024: per account and currency, the opening line, the
// movements with their running balance and the closing balance, in the account's currency.
class OpeningBalanceReport : public QuillonTest {
protected:
    // The order matters: the options and lists are reset before GeneraAuxiliarCuenta fills the
    // ledger from the window, and the test's own connection to the same database file is opened
    // afterwards.
    void SetUp() override
    {
        QuillonTest::SetUp();
        load(u"ADMIN"_s);
        for (QCheckBox* box : {window->ChkSinProforma, window->ChkSoloProformas, window->ChkSoloCobranzas})
            box->setChecked(false);
        // Every unit and desk.
        for (QComboBox* combo : {window->cboCaja, window->cboUnegocio}) {
            // Emptying and refilling the list would emit index changes and run the window's
            // handlers. The blocker ends with each turn of the loop, so signals work again
            // afterwards.
            const QSignalBlocker quiet(combo);
            combo->clear();
            combo->addItem(QString());
        }
        // Identifies this session's ledger rows. balances() looks for it in USUARIO and print()
        // passes it as claveSesion, so both must use the same text for report and expectation to
        // cover the same rows.
        key = ModGlobal::gPcUsuario + u'|' + QString::number(ModGlobal::gIdControlAcceso);
        QString desde = u"01/05/2024"_s, hasta = u"31/05/2024"_s;
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so no test goes on
        // with an unfilled ledger.
        ASSERT_TRUE(window->GeneraAuxiliarCuenta(desde, hasta));
        cnn.Open(u"Provider=SQLite;Data Source="_s + dir.filePath(DatabaseName));
    }

    // Builds the report anew on each call. Resumido is set after prepare()'s formulas, so the
    // caller's choice has the last word: '0' shows the movements and '-1' gives the summary.
    Document print(const QString& resumido = u"Resumido='0'"_s)
    {
        ReportControls c = mayo();
        c.saldoInicial = 1;
        c.claveSesion = key;
        const PreparedRun prepared = prepare(c);
        EXPECT_EQ(prepared.reporte, u"RP_CobrVdorSI"_s);
        Report r = reportFor(prepared);
        r.setFormula(resumido);
        report::AdoProvider data(cnn);
        return r.run(data);
    }

    struct Balance {
        Currency anterior, debe, haber;
    };

    // From this session's ledger rows: per account and currency, the opening balance and the movements in the
    // account's currency; and the whole in local currency.
    std::map<std::pair<QString, QString>, Balance> balances(Currency& local)
    {
        // Sorted by account and then currency, the order in which the closing lines are expected
        // on paper. `local` is added to and not cleared, so the caller has to pass it in as zero.
        std::map<std::pair<QString, QString>, Balance> out;
        ado::Recordset rs =
            cnn.Execute(u"SELECT CUENTA, MONEDA, CCOSTO, SALDO_ANTERIOR, ADICIONAL1, [IMPORTE-DEBE], "
                        u"[IMPORTE-HABER], COTIZACION FROM AUX_MAYORES WHERE USUARIO = '%1'"_s.arg(key));
        // Hides the formatting function of the same name inside this method: here it reads column
        // i as an amount, with null counting as zero.
        const auto money = [&](long i) {
            const core::Variant v = rs.Fields(i).Value();
            return v.isNull() ? Currency() : v.toCurrency();
        };
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString moneda = rs.Fields(1L).Value().toText().trimmed();
            const Currency cotizacion = money(7);
            // Currency 1 and an empty code are local. Requiring a rate above zero also keeps the
            // divisions below from dividing by zero; without a rate the amount is taken as it
            // stands.
            const bool foreign = moneda != u"1"_s && !moneda.isEmpty() && cotizacion > Currency();
            Balance& b = out[{rs.Fields(0L).Value().toText(), moneda}];
            // A row with CCOSTO "0" is an opening balance, not a movement. Its SALDO_ANTERIOR goes
            // to the group, while for a foreign currency the local total takes ADICIONAL1 instead.
            if (rs.Fields(2L).Value().toText() == u"0"_s) {
                b.anterior += money(3);
                local += foreign ? money(4) : money(3);
                continue;
            }
            // Movements are stored in local currency, so foreign ones are divided by the row's
            // rate: a debit of 900 at a rate of 9 adds 100 to the group but 900 to `local`.
            b.debe += foreign ? money(5) / cotizacion : money(5);
            b.haber += foreign ? money(6) / cotizacion : money(6);
            local += money(5) - money(6);
        }
        return out;
    }

    QString key;
    ado::Connection cnn;
    const core::FormatLocale plain{};
    const core::ScopedFormatLocale locale{plain};
};

TEST_F(OpeningBalanceReport, ClosingIsOpeningPlusDebitsLessCredits)
{
    // The first run has movements, the second at the end is a summary; both are held against the
    // same closing lines, computed from the ledger rows.
    const Document doc = print();
    const QStringList first = doc.pageTexts(0);
    EXPECT_TRUE(first.contains(u"Reportes de Caja"_s));
    EXPECT_TRUE(first.contains(u"Fecha: 01/05/2024 - 31/05/2024 Unidad de Negocio:  Caja:  Medios de Pago: Todos "
                               u"Comprobantes: "_s));

    Currency local;
    const auto expected = balances(local);
    // Makes sure that there are enough groups for the comparison to mean something before the
    // lists are built.
    ASSERT_GE(expected.size(), 5u);
    QStringList openings, closings;
    for (const auto& [group, b] : expected) {
        // Each group adds one opening and one closing line in map order. The closing balance is
        // opening plus debits less credits, in the group's own currency.
        openings << u"Saldo Anterior|"_s + money(b.anterior);
        closings << u"Saldo Final|%1|%2|%3"_s.arg(money(b.debe), money(b.haber), money(b.anterior + b.debe - b.haber));
    }
    EXPECT_EQ(classLines(doc, u"SaldoAnterior"_s), openings);
    EXPECT_EQ(classLines(doc, u"SaldoFinal"_s), closings);
    EXPECT_EQ(classLines(doc, u"TotalGeneral"_s), QStringList{u"SALDO TOTAL EN MONEDA LOCAL|"_s + money(local)});

    // The account with an opening balance from April, and the dollars shown in dollars, not in pesos.
    const Balance efectivo = expected.at({u"1.1.01"_s, u"1"_s});
    // These two groups are held against fixed figures, because balances() reads the same ledger
    // rows as the report and would share an error made while filling them.
    EXPECT_EQ(efectivo.anterior, Currency::fromInteger(10000));
    const Balance dolares = expected.at({u"1.1.01"_s, u"2"_s});
    EXPECT_EQ(dolares.anterior + dolares.debe - dolares.haber, Currency::fromInteger(100));
    EXPECT_TRUE(classLines(doc, u"Moneda"_s).contains(u"Moneda: 2 Dolares"_s));

    // The running balance of the last movement of each group is its closing balance; a group without movements
    // closes on its opening balance.
    std::map<int, std::vector<const report::PageItem*>> items;
    for (const report::Page& page : doc.pages)
        for (const report::PageItem& item : page.items)
            if (item.style->styleClass == u"Saldo"_s || item.style->styleClass == u"SaldoFinal"_s)
                items[item.line].push_back(&item);
    QString running;
    // Moves on one group per closing line, so it keeps in step only while the report prints its
    // groups in the order of the map.
    auto group = expected.begin();
    for (const auto& [line, texts] : items) {
        if (texts.front()->style->styleClass == u"Saldo"_s) {
            // Overwritten by each movement, so at the closing line it holds the balance after the
            // group's last one.
            running = texts.front()->text;
            continue;
        }
        // Stops the test when there are more closing lines than groups, before the iterator is
        // read past its end.
        ASSERT_NE(group, expected.end());
        EXPECT_EQ(running.isEmpty() ? money(group->second.anterior) : running, texts.back()->text);
        // An empty text marks a group without movements, so it has to be cleared before the next
        // group starts.
        running.clear();
        ++group;
    }
    // Catches the opposite case, a group for which no closing line was printed.
    EXPECT_EQ(group, expected.end());

    // The summary drops the running balances but must keep the closing lines unchanged.
    const Document summary = print(u"Resumido='-1'"_s);
    EXPECT_TRUE(classLines(summary, u"Saldo"_s).isEmpty());
    EXPECT_EQ(classLines(summary, u"SaldoFinal"_s), closings);
}

} // namespace
