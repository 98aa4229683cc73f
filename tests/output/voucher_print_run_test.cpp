/*
 * Tests output::CorridaImpresion, which turns one prepared voucher into report runs, by recording
 * the runs instead of drawing them. A test fills prep and the caller's values, run() hands both
 * over, and recorder notes each report with the destination and printer set in the shared printing
 * object at that moment. ChangingPrinters supplies the installed printers, and prompter has to be
 * told of an expected message box before run() is called. A final adjustment of 30 marks a run
 * that went through to its end, whether or not it printed; a cancelled or aborted one leaves the 0
 * from SetUp.
 */
#include "output_fixture.h"

#include "db/order_printers.h"
#include "output/voucher_print_run.h"
#include "session/config_store.h"
#include "session/suite_objects.h"
#include "state/session_state.h"

#include "platform/report/printers.h"
#include "platform/suite/dll_print.h"
#include "platform/sys/folders.h"
#include "platform/ui/prompter.h"

#include "core/program_name.h"

#include "support/fake_environment.h"
#include "support/qt_printers.h"
#include "support/scoped_install_settings_file.h"
#include "support/socat_ports.h"

#include <QDir>
#include <QFile>
#include <QPrinter>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString MissingPrinterTitle = u"No se pudo imprimir el comprobante"_s;
const QString MissingPrinterText =
    u"La impresora configurada para este comprobante no esta disponible:\r\nCaja 9\r\n\r\nDebe reconfigurarse desde "
    u"Utilidades > Configuracion de impresion de comprobantes (lo debe hacer un administrador).\r\n\r\nSi = "
    u"Reintentar\r\nNo = Ver el comprobante en pantalla\r\nCancelar = No imprimir"_s;

// Printers that a test lists; "Caja 9" shows up only after `caja9After` looks at the list.
class ChangingPrinters : public report::PrinterCatalogue {
public:
    ChangingPrinters() : installed_(*this) {}
    std::vector<report::InstalledPrinter> printers() const override
    {
        std::vector<report::InstalledPrinter> out{{u"Caja 1"_s, true, u"usb://caja1"_s},
                                                  {u"Cocina (redirected 3)"_s, false, u"lpt://cocina"_s}};
        // The counter goes up before the comparison: with caja9After at 1, the first look tests 1
        // > 1 and hides the printer, the second tests 2 > 1 and lists it. The default of 1000
        // keeps it out of sight in the other tests.
        if (++looks > caja9After)
            out.push_back({u"Caja 9"_s, false, u"usb://caja9"_s});
        return out;
    }
    std::unique_ptr<QPrinter> open(const report::InstalledPrinter&) const override
    {
        return std::make_unique<QPrinter>();
    }
    int caja9After = 1000;
    mutable int looks = 0;

private:
    report::ScopedPrinterCatalogue installed_;
};

// A report run as the printing object received it, with the destination and printer it had then.
struct RecordedRun {
    QString file;
    QString selection;
    // A slot without a value is a formula that was not sent, as distinct from one sent with empty
    // text, such as CodigoPostal=''.
    std::array<std::optional<QString>, 5> formulas;
    std::array<QString, 3> subreports;
    int destination;
    QString printer;
};

// The print run on the demo database with the report runs recorded: four copy files A, A, B, D in the program
// folder, screen as the destination unless a case says otherwise.
class PrintRun : public OutputTest {
protected:
    void SetUp() override
    {
        OutputTest::SetUp();
        ModGlobal::gPcUsuario = u"CAJA01|OPERADOR"_s;
        for (const QString& form : {u"A.rpt"_s, u"B.rpt"_s, u"D.rpt"_s, u"NCCP-A.rpt"_s, u"RP_MV_3ros.rpt"_s})
            writeReport(form, "<report/>");
        prep.TC = u"FC"_s;
        prep.IdComprobante = u"000100000101B"_s;
        prep.ReporteLlamada = u"FC"_s;
        prep.Reporte = file(u"A.rpt"_s);
        // Copies count from 1, so slot 0 is filler. The equal files in slots 1 and 2 let the tests
        // tell the screen, which skips a repeat, from the printer, which does not.
        prep.Copias = {QString(), file(u"A.rpt"_s), file(u"A.rpt"_s), file(u"B.rpt"_s), file(u"D.rpt"_s)};
        prep.CantidadCopias = 1;
        prep.NombreEmpresa = u"DEMO COMERCIAL S.A."_s;
        prep.IngresosBrutos = u"901-123456-7"_s;
        prep.InicioActividades = u"01/03/2010"_s;
        prep.DireccionEmpresa = u"San Martin 1234 (2000) Rosario - Santa Fe Tel:0341-4401234"_s;
        // The printing object is shared program state, so what an earlier test left in it is
        // cleared here.
        print().setAjusteFinal(0);
        print().setImpresoraNombre({});
        print().setImpresoraDispositivo({});
        print().setImpresoraPuerto({});
    }
    void TearDown() override
    {
        ModGlobal::gPcUsuario.clear();
        OutputTest::TearDown();
    }

    static DLL_Print& print() { return ModGlobal::gImpresion(); }
    QString file(const QString& name) const { return QDir(programFolder()).filePath(name); }

    void run()
    {
        // args refers to the fixture's own fields, so the destination that the run settles on can
        // be read from destino afterwards.
        output::ParametrosCorrida args{campos, seleccion, destino, formulario};
        output::CorridaImpresion(prep, args);
    }

    QStringList files() const
    {
        QStringList out;
        for (const RecordedRun& r : runs)
            out << QDir(programFolder()).relativeFilePath(r.file);
        return out;
    }
    // Slot 3 holds the copy legend on plain vouchers; on electronic ones it carries the address,
    // and the legend moves to slot 4. A run without a value there shows as "-".
    QStringList headings() const
    {
        QStringList out;
        for (const RecordedRun& r : runs)
            out << r.formulas[3].value_or(u"-"_s);
        return out;
    }

    output::ComprobantePreparado prep;
    QStringList campos{QString()};
    QString seleccion = u" {V_MV_CPTE.TC} = 'FC'"_s;
    std::int16_t destino = 0;
    QString formulario = u"Todos"_s;
    std::vector<RecordedRun> runs;
    // Declared after runs, which the lambda fills, so it is destroyed first. Destination and
    // printer are copied during the run, because the printing object may hold other values by the
    // end of it.
    output::ScopedEjecutorReporte recorder{[this](const output::CorridaReporte& r) {
        runs.push_back(
            {r.Reporte, r.Seleccion, r.Formulas, r.Subreportes, print().Destino(), print().ImpresoraNombre()});
    }};
    ChangingPrinters printers;
};

TEST_F(PrintRun, TheDestinationIsTheCallersOrTheConfiguredOne)
{
    // With -1 the configured text decides, whatever its upper or lower case, and empty or unknown
    // text gives 0. A caller's 2 stays 2, although "Impresora" is configured.
    const struct {
        const char* label;
        std::int16_t asked;
        QString configured;
        int destination;
    } cases[] = {
        {"configured screen", -1, u"PANTALLA"_s, DLL_Print::DestinoPantalla()},
        {"none goes to the screen", -1, u"Ninguno"_s, DLL_Print::DestinoPantalla()},
        {"configured printer", -1, u"impresora"_s, DLL_Print::DestinoImpresora()},
        {"configured mail", -1, u"E-M@ail"_s, DLL_Print::DestinoMail()},
        {"empty configuration", -1, u""_s, 0},
        {"unknown configuration", -1, u"Archivo"_s, 0},
        {"the caller's destination stays", 2, u"Impresora"_s, DLL_Print::DestinoArchivo()},
    };
    prep.Impresora = u"Caja 1|USB001"_s;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        runs.clear();
        destino = c.asked;
        prep.DestinoDefault = c.configured;
        run();
        EXPECT_EQ(destino, c.destination);
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0].destination, c.destination);
    }
}

TEST_F(PrintRun, SelectivePrintsNothingButSetsTheFinalAdjustment)
{
    // destino is 0 here, the screen, and still nothing is shown: this configured text counts even
    // when the caller has named a destination.
    prep.DestinoDefault = u"Selectivo"_s;
    prep.CantidadCopias = 3;
    run();
    EXPECT_TRUE(runs.empty());
    EXPECT_EQ(print().AjusteFinal(), 30);
}

TEST_F(PrintRun, AFiscalPrinterPrintsOnlyInTheDeferredPrintingProgram)
{
    prep.DestinoDefault = u"controlador fiscal:"_s;
    run();
    EXPECT_TRUE(runs.empty());
    EXPECT_EQ(print().AjusteFinal(), 30);

    // The settings file names this very program as the one for deferred printing. It exists from
    // here to the end of the test, so the first run goes without it and the second with it.
    const ScopedInstallSettingsFile deferred("[Impresion]\nProgramaDiferido=" + core::programName().toUtf8() + "\n");
    run();
    EXPECT_EQ(files(), QStringList{u"A.rpt"_s});
}

TEST_F(PrintRun, TheSameFormIsNotShownTwiceInARowOnTheScreen)
{
    prep.CantidadCopias = 3;
    run();
    // Copy 2 uses the same A.rpt as copy 1 and is skipped, but the copy number still advances:
    // B.rpt is copy 3 and says TRIPLICADO, not DUPLICADO.
    EXPECT_EQ(files(), (QStringList{u"A.rpt"_s, u"B.rpt"_s}));
    EXPECT_EQ(headings(), (QStringList{u"Encabezado = 'ORIGINAL'"_s, u"Encabezado = 'TRIPLICADO'"_s}));
    EXPECT_EQ(runs[0].selection, seleccion);
    EXPECT_EQ(runs[0].subreports, (std::array<QString, 3>{}));
    EXPECT_FALSE(runs[0].formulas[0] || runs[0].formulas[1] || runs[0].formulas[2] || runs[0].formulas[4]);
    EXPECT_EQ(print().AjusteFinal(), 30);
}

TEST_F(PrintRun, CopiesAfterTheFourthReuseItsFileAndSayTriplicado)
{
    prep.CantidadCopias = 6;
    prep.Impresora = u"Caja 1|USB001"_s;
    destino = std::int16_t(DLL_Print::DestinoImpresora());
    run();
    // Copies 5 and 6 take D.rpt from slot 4, the last one in Copias, and the legend stops changing
    // at the third copy. The printer gets A.rpt twice, unlike the screen.
    EXPECT_EQ(files(), (QStringList{u"A.rpt"_s, u"A.rpt"_s, u"B.rpt"_s, u"D.rpt"_s, u"D.rpt"_s, u"D.rpt"_s}));
    EXPECT_EQ(
        headings(),
        (QStringList{u"Encabezado = 'ORIGINAL'"_s, u"Encabezado = 'DUPLICADO'"_s, u"Encabezado = 'TRIPLICADO'"_s,
                     u"Encabezado = 'TRIPLICADO'"_s, u"Encabezado = 'TRIPLICADO'"_s, u"Encabezado = 'TRIPLICADO'"_s}));
    EXPECT_EQ(runs[5].printer, u"Caja 1"_s);
    EXPECT_EQ(print().ImpresoraPuerto(), u"USB001"_s);
}

TEST_F(PrintRun, AnElectronicVoucherGetsItsFiveFormulas)
{
    prep.Electronico = true;
    prep.CantidadCopias = 2;
    destino = std::int16_t(DLL_Print::DestinoImpresora());
    prep.Impresora = u"Caja 1|USB001"_s;
    run();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].formulas,
              (std::array<std::optional<QString>, 5>{
                  u"NombreEmpresa='DEMO COMERCIAL S.A.'"_s, u"Localidad='Ingresos Brutos: 901-123456-7'"_s,
                  u"Direccion='Inicio de Actividades: 01/03/2010'"_s,
                  u"Encabezado='San Martin 1234 (2000) Rosario - Santa Fe Tel:0341-4401234'"_s,
                  u"CodigoPostal='ORIGINAL' "_s}));
    EXPECT_EQ(runs[1].formulas[4], u"CodigoPostal='DUPLICADO' "_s);

    runs.clear();
    formulario = u"B.rpt"_s;
    formulario = file(formulario);
    run();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].formulas[4], u"CodigoPostal=''"_s) << "the single form has no legend and no blank after it";
}

TEST_F(PrintRun, TheRunTableChoosesReportAndSubreports)
{
    const struct {
        const char* label;
        QString tc;
        QString callerReport;
        QString prepared;
        QString setting;
        QString file;
        std::array<QString, 3> subreports;
    } cases[] = {
        {"purchase voucher", u"NCCP"_s, u"NCCP"_s, {}, {}, u"A.rpt"_s, {u"RP_CPTESER"_s, {}, u"RP_CpteObs"_s}},
        {"withholding certificate", u"OPG"_s, u"RETIVA"_s, u"RETIVA"_s, {}, u"RETIVA"_s, {}},
        {"payment with sub-report", u"OPG"_s, u"OPG"_s, {}, u"SI"_s, u"A.rpt"_s, {u"OPGSR"_s, {}, {}}},
        {"payment without", u"PG"_s, u"PG"_s, {}, u"NO"_s, u"A.rpt"_s, {}},
        {"production order", u"OP"_s, u"OP"_s, {}, {}, u"A.rpt"_s, {u"opSub"_s, {}, {}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        runs.clear();
        // Removes the value of the case before, and the cache reset below makes the run read the
        // table again; otherwise "SI" could carry over into a case that sets nothing.
        execute(u"DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'ImpresionPagosConSubReporte'"_s);
        if (!c.setting.isEmpty())
            putConfig(u"ImpresionPagosConSubReporte"_s, c.setting);
        ModGlobal::gCfgCache.reset();
        prep.TC = c.tc;
        prep.ReporteLlamada = c.callerReport;
        // Reporte keeps "RETIVA" after the withholding case, yet the later cases print A.rpt. The
        // prepared report is used where the caller's report, RETIVA, differs from the type, OPG;
        // in the other cases the two agree and the file of the copy is printed.
        if (!c.prepared.isEmpty())
            prep.Reporte = c.prepared;
        run();
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(files().value(0), c.file);
        EXPECT_EQ(runs[0].subreports, c.subreports);
        EXPECT_FALSE(runs[0].formulas[3]) << "no legend";
    }
}

TEST_F(PrintRun, APurchaseVoucherNamedByTheCallerPrintsWithoutItsSubreports)
{
    prep.TC = u"NCCP"_s;
    formulario = file(u"NCCP-A.rpt"_s);
    run();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(files(), QStringList{u"NCCP-A.rpt"_s});
    EXPECT_EQ(runs[0].subreports, (std::array<QString, 3>{}));
    EXPECT_EQ(runs[0].formulas, (std::array<std::optional<QString>, 5>{}));
}

TEST_F(PrintRun, ThirdPartyAndSettlementFormsGetTheCompanyName)
{
    execute(u"UPDATE TA_CONFIGURACION SET VALOR = 'O''Brien S.R.L.' WHERE CLAVE = 'NOMBRE'"_s);
    ModGlobal::gCfgCache.reset();
    prep.TC = u"T3"_s;
    // Slot 2 is empty, so the second copy has no form and the message ends without a file name.
    // The first copy is printed all the same.
    prep.Copias = {QString(), file(u"RP_MV_3ros.rpt"_s), {}, {}, {}};
    prep.CantidadCopias = 2;
    prompter.expectMsgBox(u"Atencion"_s, u"No se encuentra el Formulario "_s).buttons(ui::vbInformation);
    run();
    ASSERT_EQ(runs.size(), 1u) << "the second copy has no file";
    EXPECT_EQ(runs[0].formulas, (std::array<std::optional<QString>, 5>{u"Empresa='O'Brien S.R.L.'"_s}));
    EXPECT_EQ(print().AjusteFinal(), 30);
}

TEST_F(PrintRun, AMissingFormIsToldAndTheNextCopyStillPrints)
{
    prep.Copias[1] = file(u"NoExiste.rpt"_s);
    prep.CantidadCopias = 2;
    prompter.expectMsgBox(u"Atencion"_s, u"No se encuentra el Formulario "_s + file(u"NoExiste.rpt"_s))
        .buttons(ui::vbOKOnly + ui::vbInformation);
    run();
    EXPECT_EQ(files(), QStringList{u"A.rpt"_s});
    // The legend follows the copy number, not the number of forms printed: after the missing first
    // form, the second still says DUPLICADO.
    EXPECT_EQ(headings(), QStringList{u"Encabezado = 'DUPLICADO'"_s});
}

TEST_F(PrintRun, AMissingPrinterAsksRetryScreenOrCancel)
{
    prep.Impresora = u" Caja 9 | USB009 "_s;
    prep.CantidadCopias = 2;
    destino = std::int16_t(DLL_Print::DestinoImpresora());

    SCOPED_TRACE("Yes tries again and prints once the printer is there");
    // The first look fails and brings up the question, and the look after Yes succeeds. Since the
    // counter keeps growing, the second copy finds the printer without asking again.
    printers.caja9After = 1;
    prompter.expectMsgBox(MissingPrinterTitle, MissingPrinterText)
        .buttons(ui::vbYesNoCancel + ui::vbExclamation)
        .answer(ui::vbYes);
    run();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].destination, DLL_Print::DestinoImpresora());
    EXPECT_EQ(runs[0].printer, u"Caja 9"_s);
    EXPECT_EQ(print().ImpresoraPuerto(), u"USB009"_s);
    EXPECT_EQ(print().AjusteFinal(), 30);
}

TEST_F(PrintRun, AMissingPrinterAnsweredNoShowsTheRestOnTheScreen)
{
    prep.Impresora = u"Caja 9|USB009"_s;
    prep.CantidadCopias = 3;
    destino = std::int16_t(DLL_Print::DestinoImpresora());
    // The question is expected once: after No the destination becomes the screen for the whole
    // rest of the run, so the later copies do not ask about the printer again.
    prompter.expectMsgBox(MissingPrinterTitle, MissingPrinterText).answer(ui::vbNo);
    run();
    EXPECT_EQ(files(), (QStringList{u"A.rpt"_s, u"B.rpt"_s})) << "on the screen A is shown once";
    EXPECT_EQ(runs[0].destination, DLL_Print::DestinoPantalla());
    EXPECT_EQ(print().ImpresoraNombre(), u"Caja 9"_s) << "the printer is still set to the one configured";
    EXPECT_EQ(print().AjusteFinal(), 30);
}

TEST_F(PrintRun, AMissingPrinterAnsweredCancelEndsEverything)
{
    prep.Impresora = u"Caja 9|USB009"_s;
    destino = std::int16_t(DLL_Print::DestinoImpresora());
    prompter.expectMsgBox(MissingPrinterTitle, MissingPrinterText).answer(ui::vbCancel);
    run();
    EXPECT_TRUE(runs.empty());
    EXPECT_EQ(print().AjusteFinal(), 0);
}

TEST_F(PrintRun, AConfiguredPrinterWithoutPortIsAnError)
{
    prep.Impresora = u"Caja 1"_s;
    destino = std::int16_t(DLL_Print::DestinoImpresora());
    // Once before the copies and once for the copy.
    prompter.expectMsgBox(u" - ImprimirComprobante Aviso al operador!!! - 2 "_s, u"(9)"_s)
        .answer(ui::vbIgnore)
        .times(2);
    run();
    ASSERT_EQ(runs.size(), 1u) << "Ignore goes on with the name alone";
    EXPECT_EQ(runs[0].printer, u"Caja 1"_s);

    runs.clear();
    print().setAjusteFinal(0);
    // Abort ends the run at the first of the two boxes, so one is expected here and not two.
    prompter.expectMsgBox(u" - ImprimirComprobante Aviso al operador!!! - 2 "_s, u"(9)"_s).answer(ui::vbAbort);
    run();
    EXPECT_TRUE(runs.empty());
    EXPECT_EQ(print().AjusteFinal(), 0);
}

TEST_F(PrintRun, AFailingRunIsReportedAndIgnoreGoesOnWithTheNextCopy)
{
    prep.CantidadCopias = 3;
    int calls = 0;
    output::ScopedEjecutorReporte failing([&](const output::CorridaReporte& r) {
        if (++calls == 1)
            throw core::VbError(20515, u"Error en la formula"_s);
        runs.push_back({r.Reporte, r.Seleccion, r.Formulas, r.Subreportes, print().Destino(), {}});
    });
    prompter.expectMsgBox(u" - ImprimirComprobante Aviso al operador!!! - 2 "_s, u"(20515)"_s).answer(ui::vbIgnore);
    run();
    // The copies are A, A, B. The first throws, the second is skipped as a repeat of the file just
    // tried, so a failed copy still counts as shown, and B.rpt is the second call.
    EXPECT_EQ(files(), QStringList{u"B.rpt"_s});
}

TEST_F(PrintRun, AnOrderNoteIsFollowedByItsCategoryPrintAfterEachCopy)
{
    prep.TC = u"NP"_s;
    prep.IdComprobante = u"000100000020X"_s;
    prep.CantidadCopias = 2;
    prep.Copias = {QString(), file(u"A.rpt"_s), file(u"B.rpt"_s), {}, {}};
    seleccion = u" {V_MV_CPTE.TC} = 'NP'"_s;
    run();
    const QString items =
        u" {V_MV_CPTE.TC} = 'NP' and ( {AUX_MV_CPTE.IDARTICULO}='A001'  or  {AUX_MV_CPTE.IDARTICULO}='A002' ) "_s;
    // Each copy runs its form twice: first with the full selection, then narrowed to the items of
    // the category. That second run is not taken for a repeat, although the screen skips equal
    // forms of neighbouring copies.
    ASSERT_EQ(files(), (QStringList{u"A.rpt"_s, u"A.rpt"_s, u"B.rpt"_s, u"B.rpt"_s}));
    EXPECT_EQ(runs[0].selection, seleccion);
    EXPECT_EQ(runs[1].selection, items);
    EXPECT_EQ(runs[3].selection, items);
    EXPECT_EQ(headings(),
              (QStringList{u"Encabezado = 'ORIGINAL'"_s, u"Encabezado = 'ORIGINAL'"_s, u"Encabezado = 'DUPLICADO'"_s,
                           u"Encabezado = 'DUPLICADO'"_s}));
}

TEST_F(PrintRun, CategoryPrintsGoToTheCategorysPrinter)
{
    prep.TC = u"NP"_s;
    prep.IdComprobante = u"000100000020X"_s;
    prep.Impresora = u"Caja 1|USB001"_s;
    destino = std::int16_t(DLL_Print::DestinoImpresora());
    // The part of VALORAUX before the bar lists the categories; the blanks around 0002 and the
    // empty entry after its comma do no harm. Of the two items of the order, A002 is the one
    // selected.
    execute(u"UPDATE TA_CONFIGURACION SET VALOR = 'Cocina|LPT3', VALORAUX = ' 0002 , |  1,2' "
            u"WHERE CLAVE = 'NPS_IMPRESION_1'"_s);
    putConfig(u"NPS_IMPRESION_2"_s, u"Bar|LPT4"_s, u"0003"_s);
    putConfig(u"NPS_IMPRESION_3"_s, u"Bar|LPT4"_s, u"0003|1"_s);
    run();
    ASSERT_EQ(runs.size(), 2u) << "no \"|\" or no items of the category print nothing";
    EXPECT_EQ(runs[0].printer, u"Caja 1"_s);
    EXPECT_EQ(runs[1].printer, u"Cocina (redirected 3)"_s);
    EXPECT_EQ(runs[1].selection, seleccion + u" and ( {AUX_MV_CPTE.IDARTICULO}='A002' ) "_s);
    // "Cocina" matches the installed printer once the redirection is left out of its name. Such a
    // match replaces the configured port LPT3 by the one listed for that printer, just as it
    // replaces the name.
    EXPECT_EQ(print().ImpresoraPuerto(), u"lpt://cocina"_s);
}

TEST_F(PrintRun, AnOrderForTheOrderPrinterPrintsNoReport)
{
    prep.TC = u"PEBA"_s;
    prep.IdComprobante = u"000100000042P"_s;
    prep.DestinoDefault = u"Comandera : Barra"_s;
    prompter.expectMsgBox(u"Aviso al operador!!! - 7"_s, u"No se ha configurado una comandera en este equipo"_s)
        .answer(ui::vbOK);
    run();
    EXPECT_TRUE(runs.empty());
    EXPECT_EQ(print().AjusteFinal(), 30);
}

// An order of table 7 with a kitchen and a bar item, and this station's bar printer "Barra" on a serial port made by
// socat (Comanderas.cfg and the port's device in the program folder).
class OrderPrinterRun : public PrintRun {
protected:
    void SetUp() override
    {
        PrintRun::SetUp();
        folders.reset();
        folders.emplace(sys::FolderOverrides{programFolder(), {}, tempFolder()});
        // Shared program state, emptied so that order printers loaded by an earlier test do not
        // stand in for the files written below.
        ModGlobal::gComandera = {};
        // Tables under the names of the views give the test its own rows for the order, its items
        // and the articles. A view has to be dropped first, because a table cannot take a name
        // still in use.
        execute(u"DROP VIEW V_MV_CPTE"_s);
        execute(u"CREATE TABLE V_MV_CPTE (TC varchar(4), IDCOMPROBANTE varchar(13), TRANSPORTE varchar(10), "
                u"IDVENDEDOR varchar(4), NOMBRE varchar(60), IMPORTE money)"_s);
        execute(u"INSERT INTO V_MV_CPTE VALUES ('PE', '000100000042P', '7', NULL, NULL, 0)"_s);
        execute(u"DROP VIEW V_MV_CPTEINSUMOS"_s);
        execute(u"CREATE TABLE V_MV_CPTEINSUMOS (ID INTEGER PRIMARY KEY, TC varchar(4), IDCOMPROBANTE varchar(13), "
                u"IDARTICULO varchar(15), DESCRIPCION varchar(100), CANTIDAD float, CANTIDADPREPARADA float, "
                u"CANTIDADAFACTURAR float, IMPORTE_S_IVA money, IMPORTE money)"_s);
        execute(u"INSERT INTO V_MV_CPTEINSUMOS VALUES (1, 'PE', '000100000042P', 'K1', 'Milanesa', 1, 0, 0, 0, 0), "
                u"(2, 'PE', '000100000042P', 'B1', 'Cerveza', 2, 0, 0, 0, 0)"_s);
        execute(u"DROP VIEW V_MA_ARTICULOS"_s);
        execute(u"CREATE TABLE V_MA_ARTICULOS (IDARTICULO varchar(15), PESABLE bit, TALLEDEFAULT varchar(10))"_s);
        execute(u"INSERT INTO V_MA_ARTICULOS VALUES ('K1', NULL, 'C'), ('B1', NULL, 'B')"_s);
        // The record has a fixed length and fixed positions: station key at 0, printer name at
        // 254, port at 404. Each replacement is as long as the blanks it covers (15, 5 and 4
        // bytes), so nothing behind it shifts and the length stays 910.
        QByteArray record(910, ' ');
        record.replace(0, 15, "caja01|operador");
        record.replace(254, 5, "Barra");
        record.replace(404, 4, "COM4");
        writeReport(u"Comanderas.cfg"_s, record);
        writeReport(u"Osmirel.INI"_s, (u"[Puertos]\r\nCOM4="_s + ports.device() + u"\r\n"_s).toUtf8());
    }

    FakeEnvironment environment;
    SocatPorts ports;
};

TEST_F(OrderPrinterRun, ABarOrderGoesToTheBarPrinterAsAnOrderTicketAndPrintsNoReport)
{
    ASSERT_TRUE(ports.ready()) << "socat did not start";
    prep.TC = u"PEBA"_s;
    prep.IdComprobante = u"000100000042P"_s;
    prep.DestinoDefault = u"Comandera : Barra"_s;
    run();
    // Reads as far as the bytes 1D 56 00, so that the check for the absent "Milanesa" covers the
    // ticket up to there and not just its first part.
    const QByteArray ticket = ports.readUntil(QByteArray::fromHex("1D5600"));
    EXPECT_TRUE(ticket.contains("Cerveza")) << ticket.toStdString();
    EXPECT_FALSE(ticket.contains("Milanesa")) << "a bar ticket lists the bar's items only";
    EXPECT_TRUE(runs.empty());
    EXPECT_EQ(print().AjusteFinal(), 30);
}

} // namespace
