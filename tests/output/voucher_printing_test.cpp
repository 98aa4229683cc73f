/*
 * Runs voucher printing on a demo database and checks what it chooses for each voucher type:
 * selection, sort fields, report file per copy, formulas and copy count. A test fills a Call and
 * runs it; the hook installed in SetUp takes the place of the print run and stores the prepared
 * voucher in the fixture, where the test compares it with its table of cases. The hook has to be
 * in place before a call and gone before the fixture dies. Cases of one test share the database,
 * the global station and the run counter, so their order matters. Accounting entries and the quote
 * test do open preview windows, and the footer and clause tests call their functions directly
 * without the fixture.
 */
#include "report_files_fixture.h"

#include "output/voucher_footer.h"
#include "output/voucher_printing.h"
#include "output/voucher_types.h"
#include "session/suite_objects.h"
#include "state/session_state.h"

#include "platform/report/preview_window.h"
#include "platform/suite/dll_print.h"
#include "platform/ui/prompter.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The part before the bar also names a form: with this station, invoice 000100000123A is expected
// on FC-A-CAJA01, while station OTRA|PC gets the general FC-A.
const QString Station = u"CAJA01|OPERADOR"_s;
const QString CallerSelection = u"{V_MV_CPTE.FECHA} >= Date(2024,7,1)"_s;
const QStringList CallerSort{u"+{V_MV_CPTE.FECHA}"_s, u"+{V_MV_CPTE.NUMERO}"_s};
// Four empty names are what shownCopies returns when a report stays a bare key and no file was
// chosen for the copies.
const QStringList NoCopies{QString(), QString(), QString(), QString()};

QStringList sameCopies(const QString& file)
{
    return {file, file, file, file};
}

// A sheet that shows the company formulas and the selected vouchers, to see what the report engine makes of them.
const QByteArray FormulaSheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<report version="1" name="FormulaSheet">
  <page size="A4" margins="567 567 567 567"/>
  <data tables="V_MV_CPTE,Aux_MV_CPte">SELECT v.TC AS [V_MV_CPTE.TC], v.IDCOMPROBANTE AS [V_MV_CPTE.IDCOMPROBANTE], v.IDCOMPLEMENTO AS [V_MV_CPTE.IDCOMPLEMENTO], a.USUARIO, a.ID FROM V_MV_CPTE v LEFT JOIN AUX_MV_CPTE a ON a.TC = v.TC AND a.IDCOMPROBANTE = v.IDCOMPROBANTE</data>
  <formula name="NombreEmpresa">''</formula>
  <formula name="Direccion">''</formula>
  <formula name="Localidad">''</formula>
  <formula name="Telefono">''</formula>
  <formula name="CondicionIVA">''</formula>
  <band kind="report-header" height="1500">
    <field x="0" y="0" w="10000" h="240">'NombreEmpresa=' &amp; {@NombreEmpresa}</field>
    <field x="0" y="300" w="10000" h="240">'Direccion=' &amp; {@Direccion}</field>
    <field x="0" y="600" w="10000" h="240">'Localidad=' &amp; {@Localidad}</field>
    <field x="0" y="900" w="10000" h="240">'Telefono=' &amp; {@Telefono}</field>
    <field x="0" y="1200" w="10000" h="240">'CondicionIVA=' &amp; {@CondicionIVA}</field>
  </band>
  <band kind="detail" height="240">
    <field x="0" y="0" w="10000" h="240">'Comprobante ' &amp; {V_MV_CPTE.IDCOMPROBANTE}</field>
  </band>
</report>
)";

// One call of ImprimirComprobante with its thirteen arguments, set as the callers of the suite set them.
struct Call {
    QString tc;
    QString id;
    QString complemento = u"0"_s;
    QString reporte;
    // One empty element stands for no sort field; the list itself is not empty. The call may
    // rewrite it, so tests read it back after run().
    QStringList campos{QString()};
    QString seleccion;
    QStringList extra{QString()};
    std::int16_t destino = 0;
    // True drops the identifier and station clauses of an invoice, leaving only its type clause. A
    // settlement still gets its identifier clause with this set.
    bool sinFiltro = false;
    // Left empty, an accounting-only voucher prints no entries and shows no message.
    QString fechaAsiento;
    QString formulario = u"Todos"_s;
    // Read back after the call too: types such as TRF, NCPE and RN turn it on by themselves.
    bool soloAsientos = false;
    bool unaCopia = false;

    // The members are passed directly, so changes the procedure makes to the selection, sort list
    // or entries flag show up in this object. A second run on the same object would therefore
    // start from the changed values.
    void run()
    {
        ModGlobal::ImprimirComprobante(tc, id, complemento, reporte, campos, seleccion, extra, destino, sinFiltro,
                                       fechaAsiento, formulario, soloAsientos, unaCopia);
    }
};

// Voucher printing on the demo database with the print run replaced by a recorder: two stock types, the forms each
// case needs in the program folder, the demo's report rows kept.
class VoucherPrinting : public ReportFilesTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first because the inserts and form files below need its database
        // and folders.
        ReportFilesTest::SetUp();
        // SISTEMA decides whether a type is handled as stock; later cases change this column to
        // move a type into or out of the stock system.
        execute(u"INSERT INTO TA_CPTE (CODIGO, DESCRIPCION, SISTEMA) VALUES ('STK5', 'MOVIMIENTO DE STOCK', 'STOCK'), "
                u"('STK7', 'TRANSFERENCIA DE STOCK', 'STOCK')"_s);
        for (const QString& form :
             {u"FC-A-CAJA01"_s, u"FC-A"_s,           u"FC-A-DUPLICADO"_s, u"FC-"_s,     u"OT-X"_s,
              u"OP-X"_s,        u"ParteConsumoPE"_s, u"IR-OC"_s,          u"COMANDA"_s, u"COMANDA_COCINA"_s,
              u"COMANDA_BAR"_s, u"RP_MV_3ros"_s,     u"RP_Liq_Com"_s,     u"STK5"_s,    u"STK5-X"_s,
              u"OPG-X"_s,       u"LiqOPG"_s,         u"RETIVA"_s,         u"CB-X"_s,    u"AutOT"_s,
              u"RMC-A"_s})
            writeForm(form + u".rpt"_s);
        // FC-B gets the readable sheet in place of a plain form, so an invoice whose identifier
        // ends in B can be run and its texts read back.
        writeReport(u"FC-B.rpt"_s, FormulaSheet);
        // The recorder prints nothing. It copies the prepared voucher and the selection because
        // both are inspected after the call has returned.
        output::setCorridaComprobante([this](output::ComprobantePreparado& prep, output::ParametrosCorrida& args) {
            ++runs;
            prepared = prep;
            runSelection = args.Seleccion;
        });
    }

    void TearDown() override
    {
        // The hook captures this fixture, so it is removed first; a later run would otherwise call
        // into a destroyed object.
        output::setCorridaComprobante({});
        closePreviews();
        ReportFilesTest::TearDown();
    }

    bool keepsDemoReports() const override { return true; }

    // Where a chosen file lies, by its name: "cache:" or "program:" and the file name; anything else as it is.
    QString shown(const QString& path) const
    {
        // The slash is part of the prefix, so a sibling folder whose name merely begins the same
        // way does not match. The cache is tested first and would win even if it lay below the
        // program folder.
        if (path.startsWith(cacheFolder() + u'/'))
            return u"cache:"_s + QFileInfo(path).fileName();
        if (path.startsWith(programFolder() + u'/'))
            return u"program:"_s + QFileInfo(path).fileName();
        return path;
    }
    // Copies are numbered from 1 to 4, not from 0. A number with no entry gives an empty string,
    // which makes the result comparable with NoCopies.
    QStringList shownCopies() const
    {
        QStringList out;
        for (int copy = 1; copy <= 4; ++copy)
            out << shown(prepared.Copias.value(copy));
        return out;
    }

    // Takes the text before the first equals sign, so "Localidad= 'Rosario'" gives "Localidad" and
    // the spacing around the sign does not matter. Empty elements stay as empty names, which lets
    // a case check the separators in the list as well.
    static QStringList formulaNames(const QStringList& formulas)
    {
        QStringList names;
        for (const QString& formula : formulas)
            names << formula.section(u'=', 0, 0).trimmed();
        return names;
    }

    // The formula sheet run through the printing object to the screen; the texts it shows.
    QStringList sheet(const QString& selection)
    {
        DLL_Print& print = ModGlobal::gImpresion();
        print.setDestino(DLL_Print::DestinoPantalla());
        print.ImprimeReporte(QDir(programFolder()).filePath(u"FC-B.rpt"_s), {QString()}, selection,
                             ModGlobal::gCadenaODBC);
        report::PreviewWindow* preview = print.Preview();
        if (!preview)
            return {};
        const QStringList texts = preview->document().pageTexts(0);
        delete preview;
        return texts;
    }

    // Collects the windows into a separate vector, so closePreviews can delete them while looping.
    // Qt promises no order for top-level widgets, so a test should not depend on which preview
    // comes first.
    static std::vector<report::PreviewWindow*> previews()
    {
        std::vector<report::PreviewWindow*> found;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<report::PreviewWindow*>(w))
                found.push_back(p);
        return found;
    }
    static void closePreviews()
    {
        for (report::PreviewWindow* p : previews())
            delete p;
    }

    // Queues the answer to the error box, so it has to be called before the voucher is run. The
    // answer decides whether the procedure goes on (Ignore) or ends (Abort).
    void expectErrorReport(int answer)
    {
        prompter
            .expectMsgBox(u" - ImprimirComprobante Aviso al operador!!! - 2 "_s,
                          u"Ha ocurrido el Siguiente Error (13)"_s)
            .answer(answer);
    }

    // Counts calls of the hook within one test. It is the only sign that prepared is fresh, since
    // prepared keeps the previous voucher when no run takes place.
    int runs = 0;
    output::ComprobantePreparado prepared;
    QString runSelection;
};

// One row of the type table. Fields left out take their defaults: the caller's sort list
// unchanged, no copies and the usual station. Those defaults and the table read constants defined
// above, which must stay above because globals in one source file are initialised in order of
// definition.
struct TypeCase {
    const char* label;
    QString tc;
    QString id;
    QString reporte;
    bool sinFiltro = false;
    QString selectionBefore;
    QString selection;
    // Types change this in two ways: a production order replaces just the first field and keeps
    // "+{V_MV_CPTE.NUMERO}", while a receipt replaces the whole list with one empty element.
    QStringList sort = CallerSort;
    QString report;
    QStringList copies = NoCopies;
    QString station = Station;
    // SQL run before the case. Its effect lasts for the rows that follow, so such a row must come
    // after those that need the old data.
    QString setup;
};

// Starts with " AND " so it can be appended straight to the type and identifier clauses. It fits
// rows on the default station only, as the station name is written out in it.
const QString StationClause = u" AND {V_MV_CPTE.IDCOMPLEMENTO} = 0 AND {Aux_MV_CPte.USUARIO} = 'CAJA01|OPERADOR'"_s;

// Blanks in the selections are compared exactly. The clause " {V_MV_CPTE.TC} = 'FC'" brings its
// own leading blank, so joining it to a caller's selection with " AND " gives two. The form ends
// with the identifier's letter: 000100000123A leads to FC-A, 0001000001 has none and leads to FC-.
// Rows with a bare report name, such as RETIGAN, expect the caller's key back and no copies.
const TypeCase TypeCases[] = {
    {.label = "invoice: this station's report row",
     .tc = u"FC"_s,
     .id = u"000100000123A"_s,
     .selection = u" {V_MV_CPTE.TC} = 'FC' AND {V_MV_CPTE.IDCOMPROBANTE} = '000100000123A'"_s + StationClause,
     .report = u"cache:FC-A-CAJA01.rpt"_s,
     .copies = sameCopies(u"cache:FC-A-CAJA01.rpt"_s)},
    {.label = "invoice without filter: the caller's selection, two blanks, the type; the general row",
     .tc = u"FC"_s,
     .id = u"000100000123A"_s,
     .sinFiltro = true,
     .selectionBefore = CallerSelection,
     .selection = CallerSelection + u" AND  {V_MV_CPTE.TC} = 'FC'"_s,
     .report = u"cache:FC-A.rpt"_s,
     .copies = {u"cache:FC-A.rpt"_s, u"cache:FC-A-DUPLICADO.rpt"_s, u"cache:FC-A-DUPLICADO.rpt"_s,
                u"cache:FC-A-DUPLICADO.rpt"_s},
     .station = u"OTRA|PC"_s},
    {.label = "a quote in the identifier stays inside its literal",
     .tc = u"FC"_s,
     .id = u"0001'0000123A"_s,
     .selection = u" {V_MV_CPTE.TC} = 'FC' AND {V_MV_CPTE.IDCOMPROBANTE} = '0001''0000123A'"_s + StationClause,
     .report = u"cache:FC-A-CAJA01.rpt"_s,
     .copies = sameCopies(u"cache:FC-A-CAJA01.rpt"_s)},
    {.label = "an identifier without a letter: form FC-",
     .tc = u"FC"_s,
     .id = u"0001000001"_s,
     .sinFiltro = true,
     .selection = u" {V_MV_CPTE.TC} = 'FC'"_s,
     .report = u"cache:FC-.rpt"_s,
     .copies = sameCopies(u"cache:FC-.rpt"_s)},
    {.label = "work order on its second form",
     .tc = u"OT"_s,
     .id = u"000100000050X"_s,
     .reporte = u"OT2"_s,
     .selection = u" {V_MV_CPTE.TC} = 'OT' AND {V_MV_CPTE.IDCOMPROBANTE} = '000100000050X'"_s + StationClause,
     .report = u"cache:OT-X2.rpt"_s,
     .copies = sameCopies(u"cache:OT-X2.rpt"_s)},
    {.label = "production order sorted by its items",
     .tc = u"OP"_s,
     .id = u"000100000060X"_s,
     .selection = u" {V_MV_CPTE.TC} = 'OP' AND {V_MV_CPTE.IDCOMPROBANTE} = '000100000060X' "_s,
     .sort = {u"+{V_Mv_CpteInsumos.Id}"_s, u"+{V_MV_CPTE.NUMERO}"_s},
     .report = u"cache:OP-X.rpt"_s,
     .copies = sameCopies(u"cache:OP-X.rpt"_s)},
    {.label = "order consumption sheet",
     .tc = u"PE"_s,
     .id = u"000100000090X"_s,
     .selectionBefore = CallerSelection,
     .selection = CallerSelection,
     .sort = {QString(), u"+{V_MV_CPTE.NUMERO}"_s},
     .report = u"cache:ParteConsumoPE.rpt"_s,
     .copies = sameCopies(u"cache:ParteConsumoPE.rpt"_s)},
    {.label = "goods receipt outside the stock system",
     .tc = u"IR"_s,
     .id = u"000100000078X"_s,
     .selection = u" {V_MV_STOCK.TC} = 'IR' AND {V_MV_STOCK.IDCOMPROBANTE} = '000100000078X' "_s,
     .sort = {QString(), u"+{V_MV_CPTE.NUMERO}"_s},
     .report = u"cache:IR-OC.rpt"_s,
     .copies = sameCopies(u"cache:IR-OC.rpt"_s)},
    {.label = "order ticket",
     .tc = u"PEC"_s,
     .id = u"000100000090X"_s,
     .selection = u"{V_MV_CPTE.IDCOMPROBANTE} = '000100000090X' AND {V_MV_CPTE.TC} = 'PE'"_s,
     .report = u"cache:COMANDA.rpt"_s,
     .copies = sameCopies(u"cache:COMANDA.rpt"_s)},
    {.label = "bar order",
     .tc = u"PEBA"_s,
     .id = u"000100000090X"_s,
     .selection = u"{V_MV_CPTE.IDCOMPROBANTE} = '000100000090X' AND {V_MV_CPTE.TC} = 'PE'"_s,
     .report = u"cache:COMANDA_BAR.rpt"_s,
     .copies = sameCopies(u"cache:COMANDA_BAR.rpt"_s)},
    {.label = "third-party work replaces the selection when filtering",
     .tc = u"T3"_s,
     .id = u"000100000050X"_s,
     .selectionBefore = CallerSelection,
     .selection = u"({v_mv_cpte.tc} = 'OT') and ({V_MV_CPTE.IDCOMPROBANTE} = '000100000050X' )"_s,
     .report = u"cache:RP_MV_3ros.rpt"_s,
     .copies = sameCopies(u"cache:RP_MV_3ros.rpt"_s)},
    {.label = "third-party work without filter keeps the caller's selection",
     .tc = u"T3"_s,
     .id = u"000100000050X"_s,
     .sinFiltro = true,
     .selectionBefore = CallerSelection,
     .selection = CallerSelection,
     .report = u"cache:RP_MV_3ros.rpt"_s,
     .copies = sameCopies(u"cache:RP_MV_3ros.rpt"_s)},
    {.label = "settlement replaces the selection even without filter",
     .tc = u"LQ"_s,
     .id = u"000100000050X"_s,
     .sinFiltro = true,
     .selectionBefore = CallerSelection,
     .selection = u"{V_MV_CPTE.IDCOMPROBANTE} = '000100000050X' AND {V_MV_CPTE.TC} = 'OT'"_s,
     .report = u"cache:RP_Liq_Com.rpt"_s,
     .copies = sameCopies(u"cache:RP_Liq_Com.rpt"_s)},
    {.label = "stock movement: stock clauses, then its own form",
     .tc = u"STK5"_s,
     .id = u"000100000077X"_s,
     .selection = u" {V_MV_STOCK.TC} = 'STK5' AND {V_MV_STOCK.IDCOMPROBANTE} = '000100000077X' "_s,
     .sort = {QString(), u"+{V_MV_CPTE.NUMERO}"_s},
     .report = u"cache:STK5-X.rpt"_s,
     .copies = sameCopies(u"cache:STK5-X.rpt"_s)},
    {.label = "customer stock report keeps its key",
     .tc = u"STK7"_s,
     .id = u"000100000077X"_s,
     .reporte = u"STK5CLIENTE"_s,
     .report = u"STK5CLIENTE"_s,
     .setup = u"UPDATE TA_CPTE SET SISTEMA = 'VENTAS' WHERE CODIGO = 'STK7'"_s},
    {.label = "payment order",
     .tc = u"OPG"_s,
     .id = u"000100000007X"_s,
     .selectionBefore = CallerSelection,
     .selection = u"{V_MV_CPTE.TC} = 'OPG' AND  {V_MV_CPTE.IDCOMPROBANTE} = '000100000007X' and "
                  u"{AUX_MV_CPTE.USUARIO} = 'CAJA01|OPERADOR'"_s,
     .report = u"cache:OPG-X.rpt"_s,
     .copies = sameCopies(u"cache:OPG-X.rpt"_s)},
    {.label = "payment order with a withholding key",
     .tc = u"OPG"_s,
     .id = u"000100000007X"_s,
     .reporte = u"RETIGAN"_s,
     .selectionBefore = CallerSelection,
     .selection = u"{V_MV_CPTE.TC} = 'OPG' AND  {V_MV_CPTE.IDCOMPROBANTE} = '000100000007X'"_s,
     .report = u"RETIGAN"_s},
    {.label = "payment with a withholding key",
     .tc = u"PG"_s,
     .id = u"000100000007X"_s,
     .reporte = u"RETIVA"_s,
     .selection = u"{V_MV_CPTE.TC} = 'PG' AND  {V_MV_CPTE.IDCOMPROBANTE} = '000100000007X'"_s,
     .report = u"cache:RETIVA.rpt"_s,
     .copies = sameCopies(u"cache:RETIVA.rpt"_s)},
    {.label = "payment settlement prints on the payment-order row",
     .tc = u"PG"_s,
     .id = u"000100000007X"_s,
     .selectionBefore = CallerSelection,
     .selection = u"{AUX_MV_CPTE.TC} = 'PG' AND {AUX_MV_CPTE.USUARIO} = 'CAJA01|OPERADOR' AND  "
                  u"{AUX_MV_CPTE.IDCOMPROBANTE} = '000100000007X' AND {AUX_MV_CPTE.IDCOMPLEMENTO} = 0"_s,
     .report = u"cache:OPG-X.rpt"_s,
     .copies = {u"cache:OPG-X.rpt"_s, u"cache:LiqOPG.rpt"_s, u"cache:LiqOPG.rpt"_s, u"cache:LiqOPG.rpt"_s}},
    {.label = "receipt: one empty sort field",
     .tc = u"CB"_s,
     .id = u"000100000120X"_s,
     .selection = u" {AUX_MV_CPTE.TC} = 'CB' AND  {AUX_MV_CPTE.IDCOMPROBANTE} = '000100000120X' AND "
                  u"{AUX_MV_CPTE.IDCOMPLEMENTO} = 0 AND  {AUX_MV_CPTE.USUARIO} = 'CAJA01|OPERADOR'"_s,
     .sort = {QString()},
     .report = u"cache:CB-X.rpt"_s,
     .copies = sameCopies(u"cache:CB-X.rpt"_s)},
    {.label = "work authorisation prints one file for every copy",
     .tc = u"AutOt"_s,
     .id = u"000100000050X"_s,
     .selection = u" {V_MV_CPTE.TC} = 'OT' AND {V_MV_CPTE.IDCOMPROBANTE} = '000100000050X'"_s + StationClause,
     .sort = {u"+{Aux_Mv_Cpte.ID}"_s, u"+{V_MV_CPTE.NUMERO}"_s},
     .report = u"cache:AutOT.rpt"_s,
     .copies = sameCopies(u"cache:AutOT.rpt"_s)},
    {.label = "purchase delivery note",
     .tc = u"RMC"_s,
     .id = u"000100000044A"_s,
     .selection = u"{C_MV_CPTE.IDCOMPROBANTE} = '000100000044A' AND {C_MV_CPTE.TC} = 'RMC'"_s,
     .report = u"cache:RMC-A.rpt"_s,
     .copies = sameCopies(u"cache:RMC-A.rpt"_s)},
    {.label = "a type of no row keeps the caller's report and selection",
     .tc = u"ZZ"_s,
     .id = u"000100000001X"_s,
     .reporte = u"RP_Propio"_s,
     .selectionBefore = CallerSelection,
     .selection = CallerSelection,
     .report = u"RP_Propio"_s},
};

TEST_F(VoucherPrinting, EachTypeGetsItsSelectionSortAndReportFiles)
{
    for (const TypeCase& c : TypeCases) {
        SCOPED_TRACE(c.label);
        if (!c.setup.isEmpty())
            execute(c.setup);
        // Set for each row because one of them prints from another station, and the global would
        // otherwise carry over into the next.
        ModGlobal::gPcUsuario = c.station;
        Call call{.tc = c.tc, .id = c.id, .reporte = c.reporte, .campos = CallerSort, .seleccion = c.selectionBefore};
        call.sinFiltro = c.sinFiltro;
        call.run();
        // Stops the whole test if the hook did not run exactly once; the checks below would
        // otherwise compare the voucher left by the previous row.
        ASSERT_EQ(runs, 1);
        runs = 0;
        // The selection is checked twice: as handed back to the caller and as the print run
        // receives it.
        EXPECT_EQ(call.seleccion, c.selection);
        EXPECT_EQ(runSelection, c.selection) << "the run reads the caller's selection";
        EXPECT_EQ(call.campos, c.sort);
        EXPECT_EQ(shown(prepared.Reporte), c.report);
        EXPECT_EQ(shownCopies(), c.copies);
        // The caller's key survives the choice of a file: the work order called with OT2 prints
        // cache:OT-X2.rpt but still reports OT2 here.
        EXPECT_EQ(prepared.ReporteLlamada, c.reporte);
    }
}

TEST_F(VoucherPrinting, AnOrderTicketSentToThePrinterSetsThePrinterDestination)
{
    struct Case {
        QString tc;
        QString configured;
        std::int16_t destination;
    };
    // The type and the configured destination are both matched without regard to case, but the
    // type must match as a whole: PECO is left alone although it begins with PEC.
    const Case cases[] = {
        {u"PEC"_s, u"Impresora"_s, DLL_Print::DestinoImpresora()},
        {u"pec"_s, u"IMPRESORA"_s, DLL_Print::DestinoImpresora()},
        {u"PEC"_s, u"Pantalla"_s, 7},
        {u"PECO"_s, u"Impresora"_s, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.tc + u' ' + c.configured).toStdString());
        output::ComprobantePreparado prep;
        prep.TC = c.tc;
        prep.IdComprobante = u"000100000090X"_s;
        prep.DestinoDefault = c.configured;
        QStringList sort{QString()};
        QString selection;
        // Starts at 7 so that a row expecting 7 shows the argument was not touched.
        std::int16_t destination = 7;
        // Calls the type step alone, with a hand-filled voucher, so the destination is seen before
        // any later step could change it.
        output::aplicaTipoComprobante(prep, u"0"_s, false, sort, selection, destination);
        EXPECT_EQ(destination, c.destination);
    }
}

struct FormulaCase {
    const char* label;
    QString tc;
    QString id;
    QString reporte;
    QStringList names;
    QString setup;
};

const QStringList Company{u"NombreEmpresa"_s, u"Direccion"_s, u"Localidad"_s, u"CodigoPostal"_s, u"Telefono"_s};
// The first name is written with a blank in the list, while the sheet declares CondicionIVA
// without one; the quote test expects the tax text to reach it all the same.
const QStringList Tax{u"Condicion IVA"_s, u"CUIT"_s};
// The caller's extra formulas {"", "Extra = 'x'"}, and the empty element that ends every list.
const QStringList Extra{QString(), u"Extra"_s};
// With Company (5) and Tax (2) in front, the caller's formulas begin at index 7; the complement
// test relies on that offset.
const QStringList End{QString()};

// Two rules meet here. A stock type loses company, tax and extra formulas, yet a stock invoice
// keeps its footer. Outside stock, some types and report keys lose only the tax pair, and " stk7 "
// shows that the key is trimmed and matched without regard to case. The row that moves FC into
// stock must stay after the plain invoice row, since the change lasts.
const FormulaCase FormulaCases[] = {
    {"an invoice: company, tax, extra and footer",
     u"FC"_s,
     u"000100000123A"_s,
     {},
     Company + Tax + Extra + QStringList{u"PieDePagina"_s} + End},
    {"a work order has no footer", u"OT"_s, u"000100000050X"_s, {}, Company + Tax + Extra + End},
    {"a stock movement gets nothing", u"STK5"_s, u"000100000077X"_s, {}, End},
    {"a stock invoice keeps only its footer",
     u"FC"_s,
     u"000100000123A"_s,
     {},
     QStringList{u"PieDePagina"_s} + End,
     u"UPDATE TA_CPTE SET SISTEMA = 'STOCK' WHERE CODIGO = 'FC'"_s},
    {"a goods receipt outside stock: the extra formulas only", u"IR"_s, u"000100000078X"_s, {}, Extra + End},
    {"third-party work: no tax", u"T3"_s, u"000100000050X"_s, {}, Company + Extra + End},
    {"report STK5: no tax", u"OT"_s, u"000100000050X"_s, u"STK5"_s, Company + Extra + End},
    {"report STK7: no tax", u"OT"_s, u"000100000050X"_s, u" stk7 "_s, Company + Extra + End},
    {"report RMC: no tax", u"OT"_s, u"000100000050X"_s, u"RMC"_s, Company + Extra + End},
    {"report STK5CLIENTE: no tax", u"OT"_s, u"000100000050X"_s, u"STK5CLIENTE"_s, Company + Extra + End},
};

TEST_F(VoucherPrinting, TheFormulaListDependsOnTheSystemTheTypeAndTheReport)
{
    for (const FormulaCase& c : FormulaCases) {
        SCOPED_TRACE(c.label);
        if (!c.setup.isEmpty())
            execute(c.setup);
        Call call{.tc = c.tc, .id = c.id, .reporte = c.reporte, .extra = {QString(), u"Extra = 'x'"_s}};
        call.run();
        EXPECT_EQ(formulaNames(prepared.Formulas), c.names);
        // The full list is built apart from the caller's: the extra formulas come back without
        // company, tax or footer added.
        EXPECT_EQ(call.extra, (QStringList{QString(), u"Extra = 'x'"_s}));
    }
}

TEST_F(VoucherPrinting, AnInvoiceCarriesTheCompanyTaxAndPaymentTexts)
{
    Call call{.tc = u"FC"_s, .id = u"000100000123A"_s};
    call.run();
    // Compared as whole strings, uneven spacing before the equals signs included. The empty
    // element after CUIT is the call's default extra list, and the last one closes the list. The
    // footer has two payments, 1400 in cash and 100 by card, then 22 blanks and the arrow before
    // the legend.
    const QStringList expected{
        u"NombreEmpresa = 'DEMO COMERCIAL S.A.'"_s,
        u"Direccion = 'Av. Pellegrini 1250 (2000) Rosario - Santa Fe Tel:0341-4401234'"_s,
        u"Localidad= 'Rosario'"_s,
        u"CodigoPostal= '2000'"_s,
        u"Telefono= 'Telefono:0341-4401234'"_s,
        u"Condicion IVA= 'IVA:RESPONSABLE INSCRIPTO'"_s,
        u"CUIT= 'CUIT:30-71234567-1'"_s,
        QString(),
        u"PieDePagina = 'Su pago: caja 1400 TARJETAS DE CREDITO 100   "_s + QString(22, u' ')
            + u"-> (Gracias por su compra)'"_s,
        QString(),
    };
    EXPECT_EQ(prepared.Formulas, expected);
    EXPECT_EQ(prepared.NombreEmpresa, u"DEMO COMERCIAL S.A."_s);
    EXPECT_EQ(prepared.CondicionIva, u"1"_s);
    EXPECT_FALSE(prepared.Stock);
}

TEST_F(VoucherPrinting, MissingAddressKeysLeaveTheirBlankOnlyWhereReadUntrimmed)
{
    execute(u"DELETE FROM TA_CONFIGURACION WHERE CLAVE IN ('CPOSTAL', 'LOCALIDAD', 'TELEFONO', 'PROVINCIA')"_s);
    Call call{.tc = u"OT"_s, .id = u"000100000050X"_s};
    call.run();
    // Postcode, town and province vanish completely here, leaving "()" and the bare dash.
    EXPECT_EQ(prepared.DireccionEmpresa, u"Av. Pellegrini 1250 ()  -  Tel:"_s);
    // Elements 2 to 4 are town, postcode and telephone. The first two keep one blank for a missing
    // key, while the telephone is trimmed down to its label.
    EXPECT_EQ(prepared.Formulas.mid(2, 3),
              (QStringList{u"Localidad= ' '"_s, u"CodigoPostal= ' '"_s, u"Telefono= 'Telefono:'"_s}));
}

TEST_F(VoucherPrinting, ElectronicVouchersTakeTheirCopiesFromTheSettings)
{
    struct Case {
        const char* label;
        QString id;
        std::optional<QString> setting; // nullopt: the key is missing
        bool unaCopia;
        std::int16_t copies;
        bool electronic;
    };
    // An electronic voucher gets at least one copy, so a missing setting and 0 both give 1. Asking
    // for one copy overrides a setting of 3. A voucher that is not electronic reports 0 whatever
    // the setting says.
    const Case cases[] = {
        {"missing setting", u"000100000102A"_s, std::nullopt, false, 1, true},
        {"zero", u"000100000102A"_s, u"0"_s, false, 1, true},
        {"three", u"000100000102A"_s, u"3"_s, false, 3, true},
        {"three, one copy asked", u"000100000102A"_s, u"3"_s, true, 1, true},
        {"not electronic", u"000100000123A"_s, u"3"_s, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Removes the key before each case; the first needs it missing, and a value left by an
        // earlier case would spoil the others.
        execute(u"DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'copias_efactura'"_s);
        if (c.setting)
            putConfig(u"copias_efactura"_s, *c.setting);
        Call call{.tc = u"FC"_s, .id = c.id};
        call.unaCopia = c.unaCopia;
        call.run();
        EXPECT_EQ(prepared.CantidadCopias, c.copies);
        EXPECT_EQ(prepared.Electronico, c.electronic);
    }
}

TEST_F(VoucherPrinting, AccountingVouchersPrintTheirEntriesAndNothingElse)
{
    struct Case {
        const char* label;
        QString tc;
        bool soloAsientos;
        QString formulario;
        std::vector<QString> reports; // the entry layouts shown
    };
    // The three accounting types are expected to show no layout, and the invoice shows its layout
    // twice. The layout name is matched without regard to case, as the cost-centre row is given in
    // lower case.
    const Case cases[] = {
        {"an accounting type", u"TRF"_s, false, u"Todos"_s, {}},
        {"NCPE", u"NCPE"_s, false, u"Todos"_s, {}},
        {"RN", u"rn"_s, false, u"Todos"_s, {}},
        {"entries asked for", u"FC"_s, true, u"Todos"_s, {u"Asientos"_s, u"Asientos"_s}},
        {"cost-centre layout",
         u"FC"_s,
         true,
         u"asientos con centro de costo"_s,
         {u"AsientoCCosto"_s, u"AsientoCCosto"_s}},
    };
    DLL_Print& print = ModGlobal::gImpresion();
    // Points the printing object at the report layouts of the source tree, which the entry
    // printing needs to open Asientos and AsientoCCosto.
    print.setPPathSistema(QStringLiteral(BRENVAT_SOURCE_DIR "/reports"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Plants a known company name in the shared printing object. If the voucher handed over
        // its own formulas, this value would be gone when the sheet is printed below.
        print.AsignaFormulas({u"NombreEmpresa = 'ANTES'"_s, QString()});
        Call call{.tc = c.tc, .id = u"000100000123A"_s, .fechaAsiento = u"15/08/2024"_s, .formulario = c.formulario};
        call.soloAsientos = c.soloAsientos;
        call.run();
        EXPECT_TRUE(call.soloAsientos);
        // Never reset in this loop, so it covers all cases so far: accounting entries bypass the
        // voucher print run.
        EXPECT_EQ(runs, 0);
        std::vector<QString> shownReports;
        for (const report::PreviewWindow* p : previews())
            shownReports.push_back(p->document().name);
        // Both previews of a case carry the same name, so the order in which the windows are found
        // cannot upset the comparison.
        EXPECT_EQ(shownReports, c.reports);
        // Closed before the sheet is printed, so that the next case counts only its own windows.
        closePreviews();
        EXPECT_TRUE(sheet({}).contains(u"NombreEmpresa=ANTES"_s)) << "no formulas were handed over";
    }
}

// The callers that print a voucher from its e-mail or budget link pass no entry date: an accounting-only voucher
// then prints nothing, and says nothing.
TEST_F(VoucherPrinting, AccountingVouchersWithoutAnEntryDatePrintNothingQuietly)
{
    for (const QString& tc : {u"TRF"_s, u"NCPE"_s, u"RN"_s}) {
        SCOPED_TRACE(tc.toStdString());
        Call call{.tc = tc, .id = u"000100000123A"_s};
        call.run();
        EXPECT_TRUE(call.soloAsientos);
        EXPECT_EQ(runs, 0);
        EXPECT_TRUE(previews().empty());
    }
    // No message box was raised for any of the three types, which is the quiet part of the rule.
    EXPECT_TRUE(prompter.prompts().empty());
}

TEST_F(VoucherPrinting, QuotesInCompanyTextsReachTheReportAsTheyAre)
{
    // The voucher's unit and, for the identifier that names no voucher, the company-wide name.
    execute(u"UPDATE TA_UNIDADNEGOCIO SET RAZON_SOCIAL = 'D''Angelo S.A.' WHERE CODIGO = '   1'"_s);
    // The doubled quotes are SQL escaping; the stored name has a single one, and the sheet must
    // show it that way.
    execute(u"UPDATE TA_CONFIGURACION SET VALOR = 'D''Angelo S.A.' WHERE CLAVE = 'NOMBRE'"_s);
    execute(u"UPDATE TA_CONFIGURACION SET VALOR = 'O''Higgins' WHERE CLAVE = 'CALLE'"_s);
    execute(u"UPDATE TA_CONFIGURACION SET VALOR = 'Villa O''Connor' WHERE CLAVE = 'LOCALIDAD'"_s);
    // The selection of a filtered invoice asks for this station in AUX_MV_CPTE, so without this
    // row the detail band would find no voucher.
    execute(u"INSERT INTO AUX_MV_CPTE (TC, USUARIO, IDCOMPROBANTE, IDCOMPLEMENTO) "
            u"VALUES ('FC', 'CAJA01|OPERADOR', '000100000101B', 0)"_s);
    // Replaces the recorder from SetUp with a real run to the screen, using the chosen file and
    // the selection as prepared. This shows that the quoting holds when the engine evaluates
    // formulas and selection, not only in the text of the strings.
    output::setCorridaComprobante([this](output::ComprobantePreparado& prep, output::ParametrosCorrida& args) {
        ++runs;
        DLL_Print& print = ModGlobal::gImpresion();
        print.setDestino(DLL_Print::DestinoPantalla());
        print.ImprimeReporte(prep.Reporte, args.CamposOrden, args.Seleccion, ModGlobal::gCadenaODBC);
        const QStringList texts = print.Preview()->document().pageTexts(0);
        EXPECT_TRUE(texts.contains(u"NombreEmpresa=D'Angelo S.A."_s)) << texts.join(u'|').toStdString();
        EXPECT_TRUE(texts.contains(u"Direccion=O'Higgins 1250 (2000) Villa O'Connor - Santa Fe Tel:0341-4401234"_s));
        EXPECT_TRUE(texts.contains(u"Localidad=Villa O'Connor"_s));
        EXPECT_TRUE(texts.contains(u"CondicionIVA=IVA:RESPONSABLE INSCRIPTO"_s));
        // Both sides are booleans: the detail line must appear for the existing voucher and must
        // be absent for the identifier with a quote in it, which matches no row.
        EXPECT_EQ(texts.contains(u"Comprobante 000100000101B"_s), prep.IdComprobante == u"000100000101B"_s)
            << "the selection picks this station's print rows of the voucher";
        delete print.Preview();
    });
    // Both identifiers end in B and so lead to FC-B, the readable sheet. The second has a quote
    // inside, which must neither break the selection nor widen it.
    for (const QString& id : {u"000100000101B"_s, u"0001'0000101B"_s}) {
        SCOPED_TRACE(id.toStdString());
        Call call{.tc = u"FC"_s, .id = id};
        call.run();
    }
    // The checks sit inside the hook, so this count is what proves they were carried out for both
    // identifiers.
    EXPECT_EQ(runs, 2);
}

TEST_F(VoucherPrinting, AComplementThatIsNoNumberIsReportedNotWrittenIntoTheSelection)
{
    expectErrorReport(ui::vbIgnore);
    Call call{.tc = u"FC"_s, .id = u"000100000123A"_s, .complemento = u"0 OR 1=1"_s};
    call.run();
    // The failing step leaves only the type clause behind; neither the identifier nor the
    // complement text reached the selection.
    EXPECT_EQ(call.seleccion, u" {V_MV_CPTE.TC} = 'FC'"_s);
    EXPECT_EQ(runs, 1) << "Ignore goes on with the next step";
    // After Ignore the formulas are still built. Skipping the seven company and tax names leaves
    // the default extra element, the footer and the closing element.
    EXPECT_EQ(formulaNames(prepared.Formulas).mid(7), (QStringList{QString(), u"PieDePagina"_s, QString()}));

    expectErrorReport(ui::vbAbort);
    // A new Call is needed because the first run already wrote its type clause into the old one's
    // selection.
    call = Call{.tc = u"FC"_s, .id = u"000100000123A"_s, .complemento = u"0 OR 1=1"_s};
    call.run();
    // The count stays at 1 from the first run, so the aborted call never reached printing.
    EXPECT_EQ(runs, 1) << "any other answer ends the procedure";
    EXPECT_TRUE(prompter.allAnswered());
}

struct FooterCase {
    const char* label;
    output::MediosPagoCpte paid;
    QString legend;
    QString formula;
};

// The amounts used in the table, such as 1234.5 and 10.25, are exact in binary, so the conversion
// from double adds no rounding to the expected texts.
core::Currency money(double value)
{
    return core::Currency::fromDouble(value);
}

// Absent parts keep their separators, which explains the runs of blanks: "Caja 150" is followed by
// five. An amount of 0 prints as nothing. The label needs both a total other than 0 and a
// description that is not blank, so 100 and -100 lose it, and so does 5 under a blank description.
// The 22 blanks and arrow appear only when a legend stands beside a paid total; otherwise the
// legend follows directly.
const FooterCase FooterCases[] = {
    {"cash only",
     {.DescripcionEfectivo = u"Caja"_s, .ImporteEfectivo = money(150)},
     {},
     u"PieDePagina = 'Su pago: Caja 150     '"_s},
    {"every kind, no blank before the cheque",
     {u"Caja"_s, money(100), u"Visa"_s, money(1234.5), u"Transferencia"_s, money(300), u"Cheque"_s, money(10.25)},
     {},
     u"PieDePagina = 'Su pago: Caja 100 Visa 1234.5 Transferencia 300Cheque 10.25'"_s},
    {"a legend beside a paid amount gets the arrow",
     {.DescripcionTarjeta = u"Visa"_s, .ImporteTarjeta = money(80)},
     u" Gracias "_s,
     u"PieDePagina = 'Su pago:   Visa 80   "_s + QString(22, u' ') + u"-> (Gracias)'"_s},
    {"nothing paid: the legend alone, no label",
     {.DescripcionEfectivo = u"Caja"_s},
     u"Gracias"_s,
     u"PieDePagina = 'Caja      Gracias'"_s},
    {"amounts that add up to 0 count as nothing paid",
     {.DescripcionEfectivo = u"Caja"_s,
      .ImporteEfectivo = money(100),
      .DescripcionTarjeta = u"Visa"_s,
      .ImporteTarjeta = money(-100)},
     u"Gracias"_s,
     u"PieDePagina = 'Caja 100 Visa -100   Gracias'"_s},
    {"blank descriptions drop the label",
     {.DescripcionOtros = u"  "_s, .ImporteOtros = money(5)},
     {},
     u"PieDePagina = '       5 '"_s},
};

TEST(VoucherFooter, LabelAmountsAndLegend)
{
    for (const FooterCase& c : FooterCases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(output::FormulaPieDePagina(c.paid, c.legend), c.formula);
    }
}

TEST(VoucherSelection, AClauseJoinsANonBlankSelectionOnly)
{
    struct Case {
        QString before, clause, after;
    };
    // A selection of blanks counts as empty but is not trimmed, so its three blanks stay in front
    // of the clause. In the last row " AND " meets the clause's own leading blank, giving the
    // double blank also seen in the type table.
    const Case cases[] = {
        {{}, u" {T.F} = 'A'"_s, u" {T.F} = 'A'"_s},
        {u"   "_s, u"{T.F} = 'A'"_s, u"   {T.F} = 'A'"_s},
        {u"{T.G} = 1"_s, u" {T.F} = 'A'"_s, u"{T.G} = 1 AND  {T.F} = 'A'"_s},
    };
    for (const Case& c : cases) {
        QString selection = c.before;
        output::agregaClausula(selection, c.clause);
        EXPECT_EQ(selection, c.after);
    }
}

} // namespace
