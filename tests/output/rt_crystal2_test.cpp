/*
 * Runs reports to the screen, a printer and a file, and checks both the output and the settings
 * left on the report control. ReportCall carries the arguments of a run; the file name and type
 * are set beforehand through AsignaPropiedadCrystal, because they belong to the control and not to
 * the call. The control keeps its settings from one run to the next, so several tests make a
 * series of runs whose order matters: an argument left out keeps the earlier value. Errors come up
 * as boxes, whose expected text and answer must be queued before the run that raises them.
 */
#include "output_fixture.h"

#include "output/rt_crystal2.h"
#include "session/suite_objects.h"

#include "platform/report/preview_window.h"
#include "platform/report/run_program.h"
#include "support/pdf_printers.h"

#include "platform/ui/prompter.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// Vouchers with their items as a sub-report, and the five formula slots in the footer.
const QByteArray VouchersXml = R"(<report version="1" name="Comprobantes">
  <page size="A4" margins="567 567 567 567"/>
  <data tables="MV_CPTE">SELECT IDCOMPROBANTE, TC, NUMERO FROM MV_CPTE</data>
  <formula name="f0">'-'</formula>
  <formula name="f1">'-'</formula>
  <formula name="f2">'-'</formula>
  <formula name="f3">'-'</formula>
  <formula name="f4">'-'</formula>
  <sort field="{MV_CPTE.IDCOMPROBANTE}"/>
  <band kind="detail" height="300">
    <field x="0" y="0" w="5000" h="240">'Comprobante ' &amp; {MV_CPTE.TC} &amp; ' ' &amp; {MV_CPTE.NUMERO}</field>
    <subreport x="0" y="300" w="6000" h="240" name="Items"/>
  </band>
  <band kind="report-footer" height="300">
    <field x="0" y="0" w="9000" h="240">'Slots ' &amp; {@f0} &amp; ',' &amp; {@f1} &amp; ',' &amp; {@f2} &amp; ',' &amp; {@f3} &amp; ',' &amp; {@f4}</field>
  </band>
  <subreport name="Items">
    <data tables="MV_CPTEINSUMOS">SELECT IDCOMPROBANTE, RENGLON, IDARTICULO FROM MV_CPTEINSUMOS</data>
    <link main="{MV_CPTE.IDCOMPROBANTE}" sub="{MV_CPTEINSUMOS.IDCOMPROBANTE}"/>
    <band kind="detail" height="240"><field x="0" y="0" w="3000" h="240">'Articulo ' &amp; {MV_CPTEINSUMOS.IDARTICULO}</field></band>
  </subreport>
</report>)";

const QString ErrorTitle = QStringLiteral("Aviso al operador");
// Buttons of the run's error box, where the user chooses to stop, repeat or go on. Boxes that
// merely inform have other buttons and are spelled out in their tests.
const int ErrorButtons = ui::vbAbortRetryIgnore + ui::vbCritical;

// Fixture that adds the vouchers report to the report files, giving the tests a report with a
// sub-report and five named formulas.
class ReportRunTest : public OutputTest {
protected:
    void SetUp() override
    {
        OutputTest::SetUp();
        writeReport(QStringLiteral("RP_Comprobantes.rpt"), VouchersXml);
    }

    // A vouchers run to an HTML file; its text.
    QString vouchersToHtml(ReportCall& call, const QString& name)
    {
        // Callers pass a new name for each run. Reusing one would let the file of an earlier run
        // pass for the output of a run that failed.
        const QString file = dir.filePath(name);
        RT_Crystal2::AsignaPropiedadCrystal(QStringLiteral("PrintFileName"), file);
        RT_Crystal2::AsignaPropiedadCrystal(QStringLiteral("PrintFileType"), 22);
        // Lower case on purpose: the file was written as RP_Comprobantes.rpt and must still be
        // found.
        call.reporte = QStringLiteral("rp_comprobantes");
        // Without a selection the vouchers printed do not depend on the one ReportCall may start
        // with.
        call.seleccion.clear();
        call.destino = 2;
        call.run();
        // After an aborted run there is no file to read and the text comes out empty, which the
        // sub-report test relies on.
        return QString::fromUtf8(bytes(file));
    }

    // Returns the control's live settings by reference, so a check sees what the latest run left
    // and not a copy from before it.
    const output::ReportControlSettings& control() { return RT_Crystal2::CrystalReport1().settings(); }
};

TEST_F(ReportRunTest, ScreenRunOpensThePreviewAndReturns)
{
    ReportCall call;
    call.reporte = QStringLiteral("rp_muestracaja"); // any case
    call.run();

    EXPECT_TRUE(prompter.prompts().empty());
    report::PreviewWindow* preview = RT_Crystal2::CrystalReport1().preview();
    // Stops the test here when there is no preview, since the next lines dereference it.
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->isVisible());
    EXPECT_GE(preview->pageCount(), 1);
    // The name on the control is the caller's spelling with the program folder and .rpt added, not
    // the spelling of the file on disk.
    EXPECT_EQ(control().reportFileName, programFolder() + QStringLiteral("/rp_muestracaja.rpt"));
    EXPECT_EQ(control().destination, 0);
    EXPECT_EQ(control().numbered.at(125), core::Variant(true));
    EXPECT_EQ(control().numbered.at(67).toInt64(), 2);
    EXPECT_EQ(control().numbered.at(17).toInt64(), 1);
}

TEST_F(ReportRunTest, PrinterRunPrintsOnThePrinterNamedOnThePrintingObject)
{
    const PdfPrinters printers(dir.path(), {{QStringLiteral("Caja 1"), false, {}}, {QStringLiteral("Otra"), true, {}}});
    // The printer is chosen by the name on the printing object, not by an argument of the call, so
    // it must be set before the run.
    ModGlobal::gImpresion().setImpresoraNombre(QStringLiteral("Caja 1"));
    ReportCall call;
    call.destino = 1;
    call.run();

    ASSERT_TRUE(QFileInfo::exists(printers.fileOf(QStringLiteral("Caja 1"))));
    // Two printers are installed so that a print sent to the wrong one would show.
    EXPECT_FALSE(QFileInfo::exists(printers.fileOf(QStringLiteral("Otra"))));
    const QString text = report_test::pdfText(printers.fileOf(QStringLiteral("Caja 1")));
    EXPECT_TRUE(text.contains(u"Reportes de Caja")) << text.toStdString();
    EXPECT_TRUE(text.contains(u"DEMO COMERCIAL S.A."));
    EXPECT_TRUE(text.contains(u"TOTAL GENERAL (20 movimientos)"));

    // A printer that is not installed is the control's error, never a print elsewhere.
    ModGlobal::gImpresion().setImpresoraNombre(QStringLiteral("No existe"));
    prompter.expectMsgBox(ErrorTitle, QStringLiteral("Ha ocurrido el siguiente error: 30006 "))
        .buttons(ErrorButtons)
        .answer(ui::vbIgnore);
    call.run();
    // The expected box gives just the start of the message, so its ending is checked apart. The
    // counter is still 0 at the first error.
    EXPECT_TRUE(prompter.messages().constLast().endsWith(u" ContErr% = 0"));
}

TEST_F(ReportRunTest, FileRunWritesPrintFileNameInItsType)
{
    const QString pdf = dir.filePath(QStringLiteral("caja.pdf"));
    RT_Crystal2::AsignaPropiedadCrystal(QStringLiteral("PrintFileName"), pdf);
    // The type is given as text here, and so is the destination below; both must be converted to
    // numbers, "31" to 31 and "2" to 2.
    RT_Crystal2::AsignaPropiedadCrystal(QStringLiteral("PrintFileType"), QStringLiteral("31"));
    ReportCall call;
    call.destino = QStringLiteral("2");
    call.run();
    EXPECT_TRUE(report_test::pdfText(pdf).contains(u"TOTAL GENERAL (20 movimientos)"));

    // The name and type stay for the next run; a saved document reopens as the same report.
    const QString saved = dir.filePath(QStringLiteral("caja.rpt"));
    // Name and type are changed on the control while the same call is run again, so the second
    // file differs through the control's settings alone.
    RT_Crystal2::AsignaPropiedadCrystal(QStringLiteral("PrintFileName"), saved);
    RT_Crystal2::AsignaPropiedadCrystal(QStringLiteral("PrintFileType"), 7);
    call.run();
    EXPECT_TRUE(bytes(saved).contains("<brenvat-document"));
    EXPECT_EQ(control().printFileType, 7);
}

// Setting a property has its own error box, with a critical icon and no choice of retry or ignore,
// unlike the box of a run.
TEST_F(ReportRunTest, APropertyTheControlLacksShowsItsOwnBoxAndTheRunGoesOn)
{
    prompter
        .expectMsgBox(QStringLiteral("Aviso al operador!!!"),
                      QStringLiteral("Se ha producido el siguiente Error: 438 "))
        .buttons(ui::vbCritical);
    // The control has no property of this name, which gives 438, the code for an unsupported
    // property or method.
    RT_Crystal2::AsignaPropiedadCrystal(QStringLiteral("PrintFileTipo"), 31);
    prompter
        .expectMsgBox(QStringLiteral("Aviso al operador!!!"), QStringLiteral("Se ha producido el siguiente Error: 13 "))
        .buttons(ui::vbCritical);
    // The property exists but "PDF" cannot be made a number, which gives 13, a type mismatch, and
    // leaves the type at 0.
    RT_Crystal2::AsignaPropiedadCrystal(QStringLiteral("PrintFileType"), QStringLiteral("PDF"));
    EXPECT_EQ(control().printFileType, 0);
}

TEST_F(ReportRunTest, MissingFormulasKeepWhatThePreviousRunSetInTheirSlots)
{
    ReportCall call;
    // The arguments count from 1 and the report's formulas from 0, so f1 fills the formula f0 and
    // f5 fills f4.
    call.f1 = QStringLiteral("f0 = 'a1'");
    call.f2 = QStringLiteral("f1 = 'a2'");
    call.f3 = QStringLiteral("f2 = 'a3'");
    call.f4 = QStringLiteral("f3 = 'a4'");
    call.f5 = QStringLiteral("f4 = 'a5'");
    EXPECT_TRUE(vouchersToHtml(call, QStringLiteral("1.html")).contains(u"Slots a1,a2,a3,a4,a5"));

    // The sales-detail run gives only the first two.
    call.f1 = QStringLiteral("f0 = 'b1'");
    call.f2 = QStringLiteral("f1 = 'b2'");
    // reset() makes the argument absent, which is not the same as passing a text: an absent
    // formula leaves its slot alone. Slots 2 to 4 therefore still print a3, a4 and a5 after b1 and
    // b2.
    call.f3.reset();
    call.f4.reset();
    call.f5.reset();
    EXPECT_TRUE(vouchersToHtml(call, QStringLiteral("2.html")).contains(u"Slots b1,b2,a3,a4,a5"));
    EXPECT_EQ(control().formulas.at(2), QStringLiteral("f2 = 'a3'"));
}

TEST_F(ReportRunTest, ABarSplitsTheFirstAndFourthSubreportOnlyAndTheSelectionStays)
{
    ReportCall call;
    // The text before the bar names the sub-report and the text after it is the selection to apply
    // there.
    call.s1 = QStringLiteral("Items|{MV_CPTEINSUMOS.IDARTICULO} = 'B001'");
    const QString html = vouchersToHtml(call, QStringLiteral("1.html"));
    EXPECT_TRUE(html.contains(u"Articulo B001"));
    EXPECT_FALSE(html.contains(u"Articulo A002"));
    ASSERT_EQ(control().subreportSelections.size(), 1u);
    EXPECT_EQ(control().subreportSelections[0].second, QStringLiteral("{MV_CPTEINSUMOS.IDARTICULO} = 'B001'"));
    // After the run the control no longer points at a sub-report, so settings made later go to the
    // main report.
    EXPECT_TRUE(control().subreportToChange.isEmpty());
    // The sub-report receives a connection entry of its own besides the main report's.
    EXPECT_EQ(control().subreportConnections.at(0).second.dataSource, QStringLiteral("demo.db"));

    // A later run that does not touch the sub-report keeps its selection.
    call.s1.clear();
    EXPECT_FALSE(vouchersToHtml(call, QStringLiteral("2.html")).contains(u"Articulo A002"));

    // As the fourth sub-report the text is split too; as the second it is a name the report lacks.
    call.s4 = QStringLiteral("Items|{MV_CPTEINSUMOS.IDARTICULO} = 'A002'");
    const QString fourth = vouchersToHtml(call, QStringLiteral("3.html"));
    EXPECT_TRUE(fourth.contains(u"Articulo A002"));
    // The new selection replaces the one stored for Items by the first run; they are not combined.
    EXPECT_FALSE(fourth.contains(u"Articulo B001"));

    call.s4.clear();
    // As second sub-report the whole text, bar included, is taken for a name, so the error quotes
    // all of it.
    call.s2 = QStringLiteral("Items|{MV_CPTEINSUMOS.IDARTICULO} = 'A001'");
    prompter
        .expectMsgBox(ErrorTitle,
                      QStringLiteral("Ha ocurrido el siguiente error: 30001 El subreporte "
                                     "'Items|{MV_CPTEINSUMOS.IDARTICULO} = 'A001'' no existe"))
        .buttons(ErrorButtons)
        .answer(ui::vbAbort);
    EXPECT_TRUE(vouchersToHtml(call, QStringLiteral("4.html")).isEmpty());
    // The failed run leaves the selection of the third run, A002, in place.
    EXPECT_EQ(control().subreportSelections[0].second, QStringLiteral("{MV_CPTEINSUMOS.IDARTICULO} = 'A002'"));
}

TEST_F(ReportRunTest, TheConnectionIsSplitWithoutKeepingThePasswordAndABlankOneSetsNothing)
{
    ReportCall call;
    // Blanks alone count as no connection, the same as an empty text.
    call.conexion = QStringLiteral("   ");
    call.run();
    EXPECT_TRUE(control().connection.connect.isEmpty());
    EXPECT_TRUE(control().connection.dataSource.isEmpty());

    call.conexion = QStringLiteral("DSN=demo.db; UID=ana; PWD=secreta99");
    call.run();
    // The stored text has the password replaced by asterisks, and the flag below records just that
    // one was given. The parts are trimmed: " UID=ana" yields the user ana.
    EXPECT_EQ(control().connection.connect, QStringLiteral("DSN=demo.db; UID=ana; PWD=***"));
    EXPECT_EQ(control().connection.dataSource, QStringLiteral("demo.db"));
    EXPECT_EQ(control().connection.userName, QStringLiteral("ana"));
    EXPECT_TRUE(control().connection.passwordGiven);

    // A blank connection leaves what the run before set.
    call.conexion.clear();
    call.run();
    EXPECT_EQ(control().connection.userName, QStringLiteral("ana"));
}

TEST_F(ReportRunTest, NoErrorTextShowsThePassword)
{
    // Without the ";" after the data source the split fails; the run goes on when told to.
    ReportCall call;
    // The missing separator gives error 5, yet the text kept on the control is masked all the
    // same, and Ignore carries the run on to the preview.
    call.conexion = QStringLiteral("DSN=demo.db PWD=secreta99");
    prompter.expectMsgBox(ErrorTitle, QStringLiteral("Ha ocurrido el siguiente error: 5 ")).answer(ui::vbIgnore);
    call.run();
    EXPECT_EQ(control().connection.connect, QStringLiteral("DSN=demo.db PWD=***"));
    EXPECT_NE(RT_Crystal2::CrystalReport1().preview(), nullptr);

    // The connection's password is taken out of whatever error text holds it.
    call.conexion = QStringLiteral("DSN=demo.db; UID=ana; PWD=secreta99");
    call.reporte = QStringLiteral("RP_Comprobantes");
    // Using the password as a sub-report name makes the control quote it in its error, a text that
    // would otherwise show it.
    call.s3 = QStringLiteral("secreta99");
    prompter.expectMsgBox(ErrorTitle, QStringLiteral("El subreporte '***' no existe")).answer(ui::vbIgnore);
    call.run();
    // Goes over the messages of both runs, so the failed split is covered as well.
    for (const QString& text : prompter.messages())
        EXPECT_FALSE(text.contains(u"secreta99")) << text.toStdString();
}

// The folder is checked before the report name or a numbered setting reaches the control, so both
// are still empty after the box.
TEST_F(ReportRunTest, ABlankProgramFolderStopsBeforeAnySetting)
{
    ModGlobal::gImpresion().setPPathSistema(QStringLiteral("   "));
    prompter
        .expectMsgBox(ErrorTitle, QStringLiteral("Se debe informar la Variable pPathSistema$ del Control DLL_Print"))
        .buttons(ui::vbCritical);
    ReportCall call;
    call.run();
    EXPECT_TRUE(control().reportFileName.isEmpty());
    EXPECT_TRUE(control().numbered.empty());
}

TEST_F(ReportRunTest, AReportWithAFolderIsUsedAsGivenAndAMissingFileIsTheRunsError)
{
    ReportCall call;
    // The path already has a folder and an extension, so neither is added; the control must hold
    // it unchanged.
    call.reporte = QDir(programFolder()).filePath(QStringLiteral("RP_MuestraCaja.rpt"));
    call.run();
    EXPECT_EQ(control().reportFileName, call.reporte);
    EXPECT_NE(RT_Crystal2::CrystalReport1().preview(), nullptr);

    call.reporte = QStringLiteral("RP_CobrVdorCptes");
    // Retry prints again and fails again, so a second box must be queued; its Abort ends the run.
    prompter.expectMsgBox(ErrorTitle, QStringLiteral("Ha ocurrido el siguiente error: 30001 "))
        .buttons(ErrorButtons)
        .answer(ui::vbRetry);
    prompter.expectMsgBox(ErrorTitle, QStringLiteral("RP_CobrVdorCptes.rpt")).answer(ui::vbAbort);
    call.run();
    EXPECT_EQ(control().reportFileName, programFolder() + QStringLiteral("/RP_CobrVdorCptes.rpt"));
}

TEST_F(ReportRunTest, SpecialReportsTakeTheirSubreportsOnTheMailPathOnly)
{
    struct Case {
        const char16_t* reporte;
        bool mail;
        const char16_t* s1;
        const char16_t* s2;
    };
    // On the mail path rp_ctacte2 has both names replaced, and RP_CtaCteSaldos02a just the first,
    // so its B stays. Without mail, rp_ctacte2 keeps A and B.
    for (const Case& c : {Case{u"rp_ctacte2", false, u"A", u"B"}, Case{u"rp_ctacte2", true, u"RP_RM", u"RP_RMC"},
                          Case{u"RP_CtaCteSaldos02a", true, u"RP_RM", u"B"}}) {
        // A new call for each case, because the run writes the replaced names into the caller's
        // arguments.
        ReportCall call;
        call.reporte = QString::fromUtf16(c.reporte);
        call.mail = c.mail;
        call.s1 = QStringLiteral("A");
        call.s2 = QStringLiteral("B");
        // The report files are not there: the run stops at the print.
        prompter.expectMsgBox(ErrorTitle, QStringLiteral("30001")).answer(ui::vbAbort);
        call.run();
        EXPECT_EQ(call.s1, QString::fromUtf16(c.s1)) << call.reporte.toStdString() << c.mail;
        EXPECT_EQ(call.s2, QString::fromUtf16(c.s2)) << call.reporte.toStdString() << c.mail;
    }
}

} // namespace
