/*
 * Checks the functions that turn the window's controls into report filters, selection formulas,
 * the parameter line and formula assignments, without any window. controls() gives a plain
 * baseline that each case alters, and select() then runs the building steps in the order that a
 * run needs: base formula first, clauses appended to it, the opening balance's selection last.
 * Selection compares the resulting formula, lists and error mode; Records compares the filter
 * records behind it. The last test feeds the formulas to the real report definitions, to see that
 * doubled quotes are accepted.
 */
#include "cashreport/selection.h"

#include "platform/report/formula_error.h"
#include "platform/report/report.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;
using cashreport::ErrorMode;
using cashreport::ListEntry;
using cashreport::ReportControls;
using cashreport::RunSelection;

QT_BEGIN_NAMESPACE
// Readable failures.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

// Makes the five payment methods, with one character of ticks for each: "xx..." ticks EF and TJ.
// The text must have at least five characters, since the loop reads all five positions.
std::vector<ListEntry> medios(const QString& ticks)
{
    const QString entries[] = {u"EF  -EFECTIVO "_s, u"TJ  -TARJETAS "_s, u"CH  -CHEQUES PROPIOS Y DE TERCEROS"_s,
                               u"DC  -DOCUMENTOS"_s, u"DB  -DEBITOS/CREDITOS BANCARIOS"_s};
    std::vector<ListEntry> list;
    for (int i = 0; i < 5; ++i)
        list.push_back({entries[i], ticks.at(i) == u'x'});
    return list;
}

// The length of ticks sets the length of the list, unlike in medios: "x" gives a list with CB
// alone. More than three characters would read past the entries.
std::vector<ListEntry> comprobantes(const QString& ticks)
{
    const QString entries[] = {u"CB   - COBRANZA"_s, u"FC   - FACTURA"_s, u"RC   - RECIBO"_s};
    std::vector<ListEntry> list;
    for (int i = 0; i < ticks.size(); ++i)
        list.push_back({entries[i], ticks.at(i) == u'x'});
    return list;
}

// The baseline has dates but no unit, no desk and nothing ticked, so a case shows just what it
// sets. The blanks around the from-date are deliberate input: the expected formulas and records
// hold it trimmed.
ReportControls controls()
{
    ReportControls c;
    c.fechaDesde = u" 01/03/2024 "_s;
    c.fechaHasta = u"15/03/2024"_s;
    c.medios = medios(u"....."_s);
    c.comprobantes = comprobantes(u"..."_s);
    c.titulo = u"Reportes de Caja"_s;
    c.cpteTransferencia = u"TR"_s;
    c.claveSesion = u"CAJA01|OPERADOR|7"_s;
    return c;
}

// The to-date 15/03/2024 turns into "before 16 March", which keeps the last day in whatever its
// time of day.
const QString Cobranzas = u"{V_COBRANZASPORUSUARIO.fecha} >= Date(2024,3,1) AND {V_COBRANZASPORUSUARIO.fecha} < "
                          u"Date(2024,3,16)"_s;
const QString Asientos = u"{MV_ASIENTOS.fecha} >= Date(2024,3,1) AND {MV_ASIENTOS.fecha} < Date(2024,3,16)"_s;
// Formulas are compared as exact text, so the blanks count: each piece has one at both ends, and
// two pieces in a row leave two blanks before OR.
const QString Medio = u" {V_CobranzasPorUsuario.MedioDePago} = '%1' "_s;
const QString OtroMedio = u" OR {V_CobranzasPorUsuario.MedioDePago} = '%1' "_s;

// The run's selection steps as the window takes them: base formula, then the voucher or the payment-method
// clauses, the opening balance's own selection when asked for.
RunSelection select(const ReportControls& c)
{
    RunSelection run;
    // The records are needed by the call but dropped here; the Records suite looks at them.
    cashreport::Filtros filtros{};
    // An empty text means that no date was rejected. EXPECT is used because ASSERT would need a
    // function that returns void.
    EXPECT_EQ(cashreport::ArmaFiltrosReporte(c, filtros, run), QString());
    // Just one of the two clause builders runs. The voucher one also switches the run to
    // ErrorMode::Skip, as the voucher cases show.
    if (c.filtroCpte == 1)
        cashreport::ArmaFiltroComprobantes(c, run);
    else
        cashreport::ArmaFiltroMedios(c, run);
    // This comes last since it replaces the formula built so far, while the lists already filled
    // in stay for the parameter line. Any value but 0 counts, so a greyed box does too.
    if (c.saldoInicial != 0)
        cashreport::ArmaSeleccionSaldos(c, run);
    return run;
}

struct SelectionCase {
    const char* name;
    std::function<void(ReportControls&)> set;
    QString seleccion;
    QString medios;
    QString comprobantes;
    // Payment-method cases leave this out and so expect Handler; voucher cases state Skip.
    ErrorMode modo = ErrorMode::Handler;
};

class Selection : public ::testing::TestWithParam<SelectionCase> {};

// The case edits a fresh baseline, so cases cannot affect one another.
TEST_P(Selection, GivesTheFormulaAndTheLists)
{
    ReportControls c = controls();
    GetParam().set(c);

    const RunSelection run = select(c);

    EXPECT_EQ(run.seleccion, GetParam().seleccion);
    EXPECT_EQ(run.medios, GetParam().medios);
    EXPECT_EQ(run.comprobantes, GetParam().comprobantes);
    EXPECT_EQ(run.modo, GetParam().modo);
}

// The clause for EF and TJ: the first method opens the parenthesis after "and", the next is joined
// with OR, and the closing parenthesis comes once at the end.
const QString EfTj = Cobranzas + u" and ("_s + Medio.arg(u"EF") + OtroMedio.arg(u"TJ") + u')';
const QString Voucher = u" UPPERCASE({MV_ASIENTOS.TC}) = '%1' "_s;
// Later vouchers are written without blanks around the equals sign, unlike the first one. The
// comparison is exact, so the two templates cannot be merged.
const QString OtherVoucher = u" OR UPPERCASE({MV_ASIENTOS.TC})='%1' "_s;

INSTANTIATE_TEST_SUITE_P(
    Cases, Selection,
    ::testing::Values(
        SelectionCase{"EfThenTj", [](ReportControls& c) { c.medios = medios(u"xx..."_s); }, EfTj, u"TJ,EF,"_s, {}},
        SelectionCase{"AllFive",
                      [](ReportControls& c) { c.medios = medios(u"xxxxx"_s); },
                      Cobranzas + u" and ("_s + Medio.arg(u"EF") + OtroMedio.arg(u"TJ") + OtroMedio.arg(u"CH")
                          + OtroMedio.arg(u"DC") + OtroMedio.arg(u"DB") + u')',
                      u"DB,DC,CH,TJ,EF,"_s,
                      {}},
        SelectionCase{"NoneAndEveryOptionTicked",
                      [](ReportControls& c) { c.soloCobranzas = c.sinTrf = c.sinProforma = c.soloProformas = 1; },
                      Cobranzas,
                      u"Todos"_s,
                      {}},
        // "DE" is found inside "MedioDePago": listed, never compared.
        SelectionCase{"CodeAlreadyInTheClause",
                      [](ReportControls& c) {
                          c.medios = medios(u"x...."_s);
                          // The match ignores case, as the field name is spelled "De". EF has to
                          // be ticked before it, since its comparison is what brings the field
                          // name into the clause.
                          c.medios.push_back({u"DE  -DEPOSITOS"_s, true});
                      },
                      Cobranzas + u" and ("_s + Medio.arg(u"EF") + u')',
                      u"DE,EF,"_s,
                      {}},
        SelectionCase{"OnlyCollections",
                      [](ReportControls& c) {
                          c.medios = medios(u"xx..."_s);
                          c.soloCobranzas = 1;
                      },
                      EfTj + u" and ({V_CobranzasPorUsuario.tc} IN 'CB,CBCT,CBFP')"_s,
                      u"TJ,EF,"_s,
                      {}},
        SelectionCase{"OnlyCollectionsGreyed",
                      [](ReportControls& c) {
                          c.medios = medios(u"xx..."_s);
                          // 2 is a greyed box. This option takes it as ticked, whereas the
                          // transfer option below wants exactly 1.
                          c.soloCobranzas = 2;
                      },
                      EfTj + u" and ({V_CobranzasPorUsuario.tc} IN 'CB,CBCT,CBFP')"_s,
                      u"TJ,EF,"_s,
                      {}},
        SelectionCase{"WithoutTransfers",
                      [](ReportControls& c) {
                          c.medios = medios(u"xx..."_s);
                          // The excluded code is not fixed: "TR" comes from cpteTransferencia in
                          // the baseline.
                          c.sinTrf = 1;
                      },
                      EfTj + u" and ( {V_CobranzasPorUsuario.tc} <> 'TR')"_s,
                      u"TJ,EF,"_s,
                      {}},
        SelectionCase{"WithoutTransfersGreyedIsNotTicked",
                      [](ReportControls& c) {
                          c.medios = medios(u"xx..."_s);
                          // The greyed counterpart of the case above: no transfer clause is added.
                          c.sinTrf = 2;
                      },
                      EfTj,
                      u"TJ,EF,"_s,
                      {}},
        SelectionCase{
            "WithoutProformas",
            [](ReportControls& c) {
                c.medios = medios(u"xx..."_s);
                c.sinProforma = 1;
            },
            EfTj + u" and ( ({V_CobranzasPorUsuario.tc} <> 'CBFP' AND {V_CobranzasPorUsuario.tc} <> 'PGFP') )"_s,
            u"TJ,EF,"_s,
            {}},
        SelectionCase{
            "BothProformaOptions",
            [](ReportControls& c) {
                c.medios = medios(u"xx..."_s);
                // Neither option cancels the other: both clauses are appended, the exclusion
                // first.
                c.sinProforma = c.soloProformas = 1;
            },
            EfTj + u" and ( ({V_CobranzasPorUsuario.tc} <> 'CBFP' AND {V_CobranzasPorUsuario.tc} <> 'PGFP') )"_s
                + u" and ( ({V_CobranzasPorUsuario.tc} = 'CBFP' OR {V_CobranzasPorUsuario.tc} = 'PGFP') )"_s,
            u"TJ,EF,"_s,
            {}},
        // Without a base formula the clause stands alone, without its parenthesis.
        SelectionCase{"NoDates",
                      [](ReportControls& c) {
                          // With both dates cleared and no unit or desk, the base formula is
                          // empty. The option clause is still appended, because a method is
                          // ticked.
                          c.fechaDesde.clear();
                          c.fechaHasta.clear();
                          c.medios = medios(u"x...."_s);
                          c.soloCobranzas = 1;
                      },
                      Medio.arg(u"EF") + u" and ({V_CobranzasPorUsuario.tc} IN 'CB,CBCT,CBFP')"_s,
                      u"EF,"_s,
                      {}},
        SelectionCase{"VouchersAllSelected",
                      [](ReportControls& c) {
                          // On a voucher run the payment side is ignored: the ticked methods and
                          // the collections option leave no trace in the formula, and the list of
                          // methods stays empty.
                          c.filtroCpte = 1;
                          c.medios = medios(u"xx..."_s);
                          c.soloCobranzas = 1;
                          c.comprobantes = comprobantes(u"xxx"_s);
                      },
                      Asientos + u" AND   ("_s + Voucher.arg(u"CB") + OtherVoucher.arg(u"FC") + OtherVoucher.arg(u"RC")
                          + u") "_s,
                      {},
                      u",CB,FC,RC"_s,
                      ErrorMode::Skip},
        SelectionCase{"VouchersLastUnselected",
                      [](ReportControls& c) {
                          c.filtroCpte = 1;
                          c.comprobantes = comprobantes(u"xx."_s);
                      },
                      Asientos + u" AND   ("_s + Voucher.arg(u"CB") + OtherVoucher.arg(u"FC") + u") "_s,
                      {},
                      u"No son todos"_s,
                      ErrorMode::Skip},
        SelectionCase{"VouchersInnerUnselected",
                      [](ReportControls& c) {
                          c.filtroCpte = 1;
                          c.comprobantes = comprobantes(u"x.x"_s);
                      },
                      Asientos + u" AND   ("_s + Voucher.arg(u"CB") + OtherVoucher.arg(u"RC") + u") "_s,
                      {},
                      u"No son todos,RC"_s,
                      ErrorMode::Skip},
        SelectionCase{"VouchersNoneSelected",
                      [](ReportControls& c) { c.filtroCpte = 1; },
                      Asientos,
                      {},
                      u"No son todos"_s,
                      ErrorMode::Skip},
        SelectionCase{"VouchersEmptyList",
                      [](ReportControls& c) {
                          c.filtroCpte = 1;
                          c.comprobantes.clear();
                      },
                      Asientos,
                      {},
                      u"Todos"_s,
                      ErrorMode::Skip},
        // A code cannot be cut out of an entry without a dash: it adds nothing.
        SelectionCase{"VoucherEntryWithoutDash",
                      [](ReportControls& c) {
                          c.filtroCpte = 1;
                          c.comprobantes = comprobantes(u"x"_s);
                          c.comprobantes.push_back({u"ZZ SIN GUION"_s, true});
                      },
                      Asientos + u" AND   ("_s + Voucher.arg(u"CB") + u") "_s,
                      {},
                      u",CB"_s,
                      ErrorMode::Skip},
        SelectionCase{"OpeningBalanceWithUnitAndDesk",
                      [](ReportControls& c) {
                          c.saldoInicial = 1;
                          c.medios = medios(u"xx..."_s);
                          c.soloCobranzas = 1;
                          // The two codes are treated differently: the unit loses its padding and
                          // is compared as '1' under TRIM, while the desk "2" is padded to '   2'.
                          // The payment clause and the collections option vanish from the formula,
                          // but "TJ,EF," stays in the list.
                          c.unegocio = u"   1 CENTRAL"_s;
                          c.caja = u"2    CAJA DOS"_s;
                      },
                      u" {AUX_MAYORES.USUARIO}='CAJA01|OPERADOR|7' AND TRIM({AUX_MAYORES.UNEGOCIO}) = '1' AND "
                      u"{AUX_MAYORES.IdCajas} = '   2'"_s,
                      u"TJ,EF,"_s,
                      {}},
        SelectionCase{"OpeningBalanceOnAVoucherRun",
                      [](ReportControls& c) {
                          // A greyed box asks for the opening balance as well. Without unit or
                          // desk the session key is the sole condition, and the error mode set by
                          // the voucher step is kept.
                          c.saldoInicial = 2;
                          c.filtroCpte = 1;
                          c.comprobantes = comprobantes(u"xxx"_s);
                      },
                      u" {AUX_MAYORES.USUARIO}='CAJA01|OPERADOR|7'"_s,
                      {},
                      u",CB,FC,RC"_s,
                      ErrorMode::Skip},
        // Quotes in a key or a code stay inside their literal.
        SelectionCase{"QuotesDoubled",
                      [](ReportControls& c) {
                          c.saldoInicial = 1;
                          // Each quote is doubled within the literal, so O'NEIL becomes O''NEIL.
                          // The unit is cut at its first blank, which gives U'1 before doubling.
                          c.claveSesion = u"CAJA'01|O'NEIL|7"_s;
                          c.unegocio = u"U'1 CENTRAL"_s;
                      },
                      u" {AUX_MAYORES.USUARIO}='CAJA''01|O''NEIL|7' AND TRIM({AUX_MAYORES.UNEGOCIO}) = 'U''1'"_s,
                      u"Todos"_s,
                      {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct RecordCase {
    const char* name;
    bool detalle; // the sales detail's records over the cash report's
    QString unegocio;
    QString caja;
    // Record 0 is expected empty in every case; 1 holds the dates, 2 the unit and 3 the desk.
    std::vector<FiltroReporte> records; // 0 to 3
    QString seleccion;
};

class Records : public ::testing::TestWithParam<RecordCase> {};

// Checks the records one by one as well as the formula, since a wrong record could otherwise hide
// behind a correct text.
TEST_P(Records, FillTheDateUnitAndDeskRecords)
{
    ReportControls c = controls();
    c.unegocio = GetParam().unegocio;
    c.caja = GetParam().caja;
    cashreport::Filtros filtros{};
    RunSelection run;
    QString seleccion;
    ASSERT_EQ(cashreport::ArmaFiltrosReporte(c, filtros, run), QString());
    // The sales detail is built over the records that the cash report has just filled, as in a
    // run. Anything left behind would show, such as a field name of the cash report's view in the
    // date record.
    if (GetParam().detalle)
        ASSERT_EQ(cashreport::ArmaFiltrosDetalleVentas(c, filtros, seleccion), QString());
    else
        seleccion = run.seleccion;

    for (int i = 0; i < 4; ++i) {
        const FiltroReporte& got = filtros.at(size_t(i));
        const FiltroReporte& want = GetParam().records.at(size_t(i));
        // The index goes into the message because the same five checks run for each record.
        EXPECT_EQ(got.Campo, want.Campo) << "record " << i;
        EXPECT_EQ(got.Desde, want.Desde) << "record " << i;
        EXPECT_EQ(got.Hasta, want.Hasta) << "record " << i;
        EXPECT_EQ(got.Tipo, want.Tipo) << "record " << i;
        EXPECT_EQ(got.Flag, want.Flag) << "record " << i;
    }
    EXPECT_EQ(seleccion, GetParam().seleccion);
}

const FiltroReporte Empty{};
// The from-date is held trimmed, although the baseline gives it with blanks around it. The bounds
// are the dates as entered; the day added to the upper one appears in the formula alone.
const FiltroReporte Dates{u"01/03/2024"_s, u"15/03/2024"_s, u"{V_COBRANZASPORUSUARIO.fecha}"_s, 7, false};
const FiltroReporte SalesDates{u"01/03/2024"_s, u"15/03/2024"_s, u"{V_MV_CPTE.FECHA}"_s, 7, false};

// A code is taken from the first four characters of the combo text: "1    CENTRAL" gives "1",
// padded to "   1", and "  12 CAJA DOCE" gives "  12". In the short-text case "7" is padded to "
// 7" while the letters "AB" stay as they are. A blank or empty text leaves its record empty and
// adds no condition.
INSTANTIATE_TEST_SUITE_P(
    Cases, Records,
    ::testing::Values(
        RecordCase{"NeitherUnitNorDesk", false, u" "_s, {}, {Empty, Dates, Empty, Empty}, Cobranzas},
        RecordCase{
            "UnitAndDesk",
            false,
            u"1    CENTRAL"_s,
            u"  12 CAJA DOCE"_s,
            {Empty,
             Dates,
             {u"   1"_s, u"   1"_s, u"{V_COBRANZASPORUSUARIO.UNegocio}"_s, 129, true},
             {u"  12"_s, u"  12"_s, u"{V_COBRANZASPORUSUARIO.IdCajas}"_s, 129, true}},
            Cobranzas
                + u" AND {V_COBRANZASPORUSUARIO.UNegocio} = '   1' AND {V_COBRANZASPORUSUARIO.IdCajas} = '  12'"_s},
        // The whole of a short text is the code.
        RecordCase{
            "ComboTextUnderFourCharacters",
            false,
            u"7"_s,
            u"AB"_s,
            {Empty,
             Dates,
             {u"   7"_s, u"   7"_s, u"{V_COBRANZASPORUSUARIO.UNegocio}"_s, 129, true},
             {u"AB"_s, u"AB"_s, u"{V_COBRANZASPORUSUARIO.IdCajas}"_s, 129, true}},
            Cobranzas + u" AND {V_COBRANZASPORUSUARIO.UNegocio} = '   7' AND {V_COBRANZASPORUSUARIO.IdCajas} = 'AB'"_s},
        // The unit goes unformatted and compared trimmed; the desk as in the cash report.
        RecordCase{"SalesDetail",
                   true,
                   u"1    CENTRAL"_s,
                   u"  12 CAJA DOCE"_s,
                   {Empty,
                    SalesDates,
                    {u"1"_s, u"1"_s, u"{V_MV_Cpte.UNegocio}"_s, 129, false},
                    {u"  12"_s, u"  12"_s, u"{V_MV_CpteInsumos.IDCAJA}"_s, 129, true}},
                   u"{V_MV_CPTE.FECHA} >= Date(2024,3,1) AND {V_MV_CPTE.FECHA} < Date(2024,3,16) AND "
                   u"TRIM({V_MV_Cpte.UNegocio}) = '1' AND {V_MV_CpteInsumos.IDCAJA} = '  12'"_s},
        RecordCase{"SalesDetailWithoutUnitOrDesk",
                   true,
                   {},
                   {},
                   {Empty, SalesDates, Empty, Empty},
                   u"{V_MV_CPTE.FECHA} >= Date(2024,3,1) AND {V_MV_CPTE.FECHA} < Date(2024,3,16)"_s}),
    [](const auto& info) { return std::string(info.param.name); });

// Here a code ends at the first blank after it: "C1 CENTRAL" gives "C1". A text with no blank,
// such as "SINBLANCO", gives no code at all, so nothing stands between "Caja:" and the next label.
TEST(ParameterLine, NamesTheDatesTheCodesAndTheLists)
{
    ReportControls c = controls();
    c.unegocio = u"C1 CENTRAL"_s;
    c.caja = u"SINBLANCO"_s;
    RunSelection run;
    // The lists are set by hand: the line prints them as they come, trailing comma included.
    run.medios = u"TJ,EF,"_s;
    EXPECT_EQ(cashreport::ArmaParametros(c, run),
              u"Fecha: 01/03/2024 - 15/03/2024 Unidad de Negocio: C1  Caja:  "
              u"Medios de Pago: TJ,EF, Comprobantes: "_s);
    // An empty list keeps its label, so the line has the same parts on each run.
    run.medios.clear();
    run.comprobantes = u"No son todos,RC"_s;
    EXPECT_TRUE(cashreport::ArmaParametros(c, run).endsWith(u" Medios de Pago:  Comprobantes: No son todos,RC"_s));
    // The demo's codes are right-aligned: their padding is part of the code, not its end.
    c.unegocio = u"   1 CASA CENTRAL"_s;
    c.caja = u"  12 CAJA NORTE"_s;
    EXPECT_TRUE(cashreport::ArmaParametros(c, run).contains(u" Unidad de Negocio:    1  Caja:   12  Medios"_s));
}

// Ticked boxes become -1 and the others 0. Resumido carries its number in quotes and TotalDiario
// without them, so the two are not interchangeable for the report.
TEST(ReportFormulas, CarryTheOptionsAndTheCaption)
{
    ReportControls c = controls();
    // A company name of one blank is passed on as it is, not trimmed away.
    EXPECT_EQ(cashreport::FormulasReporte(c, u" "_s, u"Fecha: x"_s),
              (std::array{u"empresa = ' '"_s, u"Parametros = 'Fecha: x'"_s, u"Resumido='0'"_s, u"TotalDiario=0"_s,
                          u"TITULO='Reportes de Caja'"_s}));
    c.resumido = c.totales = 1;
    c.titulo = u"Caja del turno"_s;
    const auto formulas = cashreport::FormulasReporte(c, u"DEMO SA"_s, {});
    EXPECT_EQ(formulas[2], u"Resumido='-1'"_s);
    EXPECT_EQ(formulas[3], u"TotalDiario=-1"_s);
    EXPECT_EQ(formulas[4], u"TITULO='Caja del turno'"_s);
    // The sales detail has its own name for the company formula, and its parameter text stops
    // after the dates.
    EXPECT_EQ(cashreport::FormulasDetalleVentas(c, u"DEMO SA"_s),
              (std::array{u"nombreempresa = 'DEMO SA'"_s, u"Parametros = 'Fecha: 01/03/2024 - 15/03/2024'"_s}));
}

// The cash report's definition of `name`, as shipped.
report::Report definition(const QString& name)
{
    // The source folder is joined to the text at compile time, so the macro has to be a string
    // literal.
    return report::Report::load(QStringLiteral(BRENVAT_SOURCE_DIR "/reports/") + name + u".rpt"_s);
}

// Text comparisons alone cannot show that a formula is valid, so this test loads the report
// definitions and lets their parser judge.
TEST(QuotedValues, GiveFormulasTheEngineTakes)
{
    ReportControls c = controls();
    c.medios = medios(u"x...."_s);
    c.sinTrf = 1;
    // A code with a quote in it, to reach the literal in the transfer clause. One ticked method is
    // needed, or that clause would not be added.
    c.cpteTransferencia = u"T'R"_s;
    report::Report cobranzas = definition(u"RP_CobrVdor"_s);
    // From here on this name hides the helper function medios, which can no longer be called in
    // this test.
    const QString medios = select(c).seleccion;
    EXPECT_TRUE(medios.endsWith(u"<> 'T''R')"_s)) << medios.toStdString();
    EXPECT_NO_THROW(cobranzas.setSelection(medios));

    // From this point select gives the ledger selection, so the remaining selections are tried on
    // the opening balance report, whose fields they use. Key, unit and desk each carry a quote.
    c.saldoInicial = 1;
    c.claveSesion = u"CAJA'01|OPERADOR|7"_s;
    c.unegocio = u"D'A CENTRAL"_s;
    c.caja = u"O'1 CAJA"_s;
    report::Report saldos = definition(u"RP_CobrVdorSI"_s);
    EXPECT_NO_THROW(saldos.setSelection(select(c).seleccion));
    // The same key left single would end the literal early.
    EXPECT_THROW(saldos.setSelection(u" {AUX_MAYORES.USUARIO}='CAJA'01|OPERADOR|7'"_s), report::FormulaError);

    // A quote in the company name or the caption prints as it is.
    c.titulo = u"Caja de D'Angelo"_s;
    const auto formulas = cashreport::FormulasReporte(c, u"D'Angelo SA"_s, u"Fecha: 01/03/2024"_s);
    // All five go in, so a formula that the definition did not take would show here too.
    for (const QString& formula : formulas)
        cobranzas.setFormula(formula);
    // The report gives an assignment back as name, equals sign and value with blanks between them,
    // so "TITULO=" was set but "TITULO = " is looked for. The doubled quote stands for a single
    // one when printed.
    EXPECT_TRUE(cobranzas.formulaAssignments().contains(u"empresa = 'D''Angelo SA'"_s));
    EXPECT_TRUE(cobranzas.formulaAssignments().contains(u"TITULO = 'Caja de D''Angelo'"_s));
}

} // namespace
