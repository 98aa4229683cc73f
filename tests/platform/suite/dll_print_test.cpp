/*
 * Checks the report printing object from end to end: the demo database feeds a report, which goes
 * to a file, the screen or a printer, and the result is read back. Destination, properties and
 * formulas are set on the object first, and ImprimeReporte then runs with them; they stay set for
 * later runs. Exports are verified with outside readers such as pdffonts, and previews against a
 * direct run of the same report. The last part covers ArmaSeleccion, which turns filter values
 * into a selection formula.
 */
#include "platform/suite/dll_print.h"

#include "platform/ado/connection.h"
#include "platform/ado/demo_database.h"
#include "platform/report/ado_provider.h"
#include "platform/report/formula_parser.h"
#include "platform/report/preview_window.h"
#include "platform/report/report.h"
#include "platform/report/report_error.h"
#include "platform/report/report_export.h"
#include "platform/report/run_program.h"
#include "support/file_bytes.h"
#include "support/pdf_printers.h"
#include "support/qt_printers.h"

#include "core/vb_error.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

// Covers the whole of May: the upper bound is the first day of June, excluded, so rows with a time
// on 31 May still count.
const QString Since = QStringLiteral(
    "{V_COBRANZASPORUSUARIO.fecha} >= Date(2024,5,1) AND {V_COBRANZASPORUSUARIO.fecha} < Date(2024,6,1)");

// Gives each test its own folder, a fresh demo database and a printing object connected to it, so
// tests can close the connection or change settings without affecting each other.
class DllPrintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running.
        ASSERT_TRUE(dir.isValid());
        cnn.Open(
            QStringLiteral("Provider=SQLite;Data Source=%1;Create=Yes").arg(dir.filePath(QStringLiteral("demo.db"))));
        ado::createDemoDatabase(cnn, QStringLiteral(BRENVAT_SOURCE_DIR "/demo"));
        // A factory, not a provider: each call makes a new provider over the fixture's connection,
        // which therefore has to outlive its use.
        print.setReportData([this] { return std::make_unique<report::AdoProvider>(cnn); });
        print.setPPathSistema(QStringLiteral(BRENVAT_SOURCE_DIR "\\reports"));
        // The empty last entry is legal and adds no formula.
        print.AsignaFormulas({QStringLiteral("empresa = 'DEMO COMERCIAL S.A.'"),
                              QStringLiteral("Parametros = 'Fecha: 01/05/2024 - 31/05/2024 Unidad de Negocio: '"),
                              QString()});
    }

    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    // The sample report to a file of the given type.
    void toFile(const QString& file, const core::Variant& type)
    {
        print.setDestino(print.DestinoArchivo());
        print.AsignaPropiedad(QStringLiteral("PrintFileName"), file);
        print.AsignaPropiedad(QStringLiteral("PrintFileType"), type);
        // The report is named without folder or extension and in another case than its file,
        // RP_MuestraCaja.rpt, so the lookup has to supply all three.
        print.ImprimeReporte(QStringLiteral("rp_muestracaja"), {QString()}, Since,
                             QStringLiteral("DSN=demo; UID=ana; PWD=x"), QStringLiteral("TITULO='Reportes de Caja'"));
    }

    // The order of these members matters: destruction runs backwards, so the printing object goes
    // before the connection it draws on, and the connection before the folder that holds its
    // database file.
    QTemporaryDir dir;
    ado::Connection cnn;
    DLL_Print print;
};

TEST_F(DllPrintTest, PdfShowsTitleFormulasAndTotalsWithTheFontEmbedded)
{
    toFile(path("a.pdf"), 31);
    const QString text = report_test::pdfText(path("a.pdf"));
    EXPECT_TRUE(text.contains(u"Reportes de Caja")) << text.toStdString();
    EXPECT_TRUE(text.contains(u"DEMO COMERCIAL S.A."));
    EXPECT_TRUE(text.contains(u"Fecha: 01/05/2024 - 31/05/2024"));
    // The gap between label and amount is matched loosely, since text extracted from a PDF keeps
    // no fixed spacing.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral(R"(TOTAL GENERAL \(20 movimientos\)\s+118,305\.06)"))));
    // In the pdffonts listing, the column after the encoding tells whether the font is embedded,
    // so the "yes" after Identity-H is the proof.
    const QString fonts = report_test::runProgram(QStringLiteral("pdffonts"), {path("a.pdf")});
    EXPECT_TRUE(fonts.contains(QRegularExpression(QStringLiteral(R"(DejaVuSans\s.*Identity-H\s+yes)"))))
        << fonts.toStdString();

    // The type given as text must act like the number. The two files are compared byte for byte
    // once the creation date, which differs between runs, is taken out.
    toFile(path("b.pdf"), QStringLiteral("31"));
    EXPECT_EQ(report_test::withoutCreationDate(readBytes(path("a.pdf"))),
              report_test::withoutCreationDate(readBytes(path("b.pdf"))));
}

TEST_F(DllPrintTest, HtmlRtfAndSpreadsheetExports)
{
    toFile(path("r.html"), QStringLiteral("22"));
    const QString html = QString::fromUtf8(readBytes(path("r.html")));
    EXPECT_TRUE(
        html.contains(u"<td class=Titulo colspan=5 style=\"font-weight:bold;font-size:14pt;\">Reportes de Caja</td>"))
        << html.left(1500).toStdString();
    EXPECT_TRUE(html.contains(u"<td class=TotalGeneral"));

    toFile(path("r.rtf"), 15);
    const QByteArray rtf = readBytes(path("r.rtf"));
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    EXPECT_TRUE(rtf.contains("TOTAL GENERAL (20 movimientos)"));
    EXPECT_TRUE(rtf.contains("118,305.06"));

    toFile(path("r.xlsx"), 25);
    // Starts at a failing value, so a reader that never sets it cannot pass for a success.
    int code = -1;
    const QStringList rows = report_test::workbookRows(path("r.xlsx"), &code);
    ASSERT_EQ(code, 0) << rows.join(u'\n').toStdString();
    // Each cell reads as type:value:format. The total stays the number 118305.06 with a thousands
    // format, not the text 118,305.06 that the RTF shows.
    EXPECT_TRUE(rows.contains(u"str:TOTAL GENERAL (20 movimientos):General|float:118305.06:#,##0.00"))
        << rows.join(u'\n').toStdString();
    const auto detail =
        rows.filter(QRegularExpression(QStringLiteral(R"(^datetime:2024-05-02 00:00:00:dd/mm/yyyy\|str:CB)")));
    ASSERT_FALSE(detail.isEmpty()) << rows.join(u'\n').toStdString();
    // The type may be int or float, because a whole amount can read back without decimals.
    EXPECT_TRUE(detail.first().contains(QRegularExpression(QStringLiteral(R"(\|(int|float):[\d.]+:#,##0\.00$)"))));
}

TEST_F(DllPrintTest, SavedDocumentReopensWithoutTheDatabase)
{
    toFile(path("r.rpt"), 7);
    toFile(path("direct.pdf"), 31);
    // Both files are written before this. From here on the connection is closed, so the saved
    // document has to carry all its contents itself.
    cnn.Close();
    report::exportSavedDocument(path("r.rpt"), report::ExportPdf, path("reopened.pdf"));
    EXPECT_EQ(report_test::pdfText(path("reopened.pdf")), report_test::pdfText(path("direct.pdf")));

    // The printing object opens a saved document as it opens a definition.
    DLL_Print other;
    // This object gets no report data and no system folder, which leaves the saved file, given by
    // its full path, as its only source.
    other.setDestino(other.DestinoArchivo());
    other.AsignaPropiedad(QStringLiteral("PrintFileName"), path("again.pdf"));
    other.AsignaPropiedad(QStringLiteral("PrintFileType"), 31);
    other.ImprimeReporte(path("r.rpt"), {}, QString(), QString());
    EXPECT_EQ(report_test::pdfText(path("again.pdf")), report_test::pdfText(path("direct.pdf")));
}

TEST_F(DllPrintTest, ScreenRunOpensThePreviewWithoutBlocking)
{
    print.setDestino(print.DestinoPantalla());
    print.ImprimeReporte(QStringLiteral("RP_MuestraCaja"), {}, QString(), QString());
    report::PreviewWindow* preview = print.Preview();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->isVisible());
    // A direct run of the same definition gives the expected page count, so the test holds no
    // number that a change in the demo data would break.
    report::Report direct = report::Report::load(QStringLiteral(BRENVAT_SOURCE_DIR "/reports/RP_MuestraCaja.rpt"));
    report::AdoProvider data(cnn);
    const int pages = int(direct.run(data).pages.size());
    EXPECT_EQ(preview->pageCount(), pages);
    // Found by object name and read through its text property, so the test does not depend on the
    // widget's class.
    EXPECT_EQ(preview->findChild<QWidget*>(QStringLiteral("Pagina"))->property("text").toString(),
              QStringLiteral("Página 1 de %1").arg(pages));
    // Page indexes start at 0 and are held to the last page: with 3 pages, asking for 8 gives 2.
    // The label counts from 1.
    preview->showPage(pages + 5);
    EXPECT_EQ(preview->currentPage(), pages - 1);
    preview->setZoom(2.0);
    EXPECT_EQ(preview->zoom(), 2.0);
    preview->close();
    // Closing only schedules the window's deletion. Sending the deferred deletes here carries it
    // out at once, after which Preview must return null and not a dangling pointer.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(print.Preview(), nullptr);
}

// Layout continues in the event loop after ImprimeReporte returns. The footer prints
// TotalPageCount, which is not known when the first page appears, so the finished pages must match
// a complete run text by text.
TEST_F(DllPrintTest, TheScreenShowsTheFirstPageWhileTheRestIsLaidOut)
{
    QFile definition(path("largo.rpt"));
    ASSERT_TRUE(definition.open(QIODevice::WriteOnly));
    definition.write(
        R"(<report version="1" name="Asientos"><data tables="MV_ASIENTOS">SELECT CUENTA FROM MV_ASIENTOS</data>
        <band kind="detail" height="6000"><field x="0" y="0" w="3000" h="240">{MV_ASIENTOS.CUENTA}</field></band>
        <band kind="page-footer" height="300"><field x="0" y="0" w="4000" h="240">'Hoja ' &amp; PageNumber &amp; ' de ' &amp; TotalPageCount</field></band>
        </report>)");
    // Closing writes out the buffered definition before the report is loaded from it.
    definition.close();
    print.setDestino(print.DestinoPantalla());
    print.ImprimeReporte(path("largo.rpt"), {}, QString(), QString());
    report::PreviewWindow* preview = print.Preview();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->isVisible());
    // No events have been processed since the run, so exactly one page can be expected here.
    EXPECT_FALSE(preview->laidOut());
    EXPECT_EQ(preview->pagesLaidOut(), 1);
    // Going forward must work before layout ends, although only one page was ready.
    QTest::mouseClick(preview->findChild<QToolButton*>(u"Siguiente"_s), Qt::LeftButton);
    EXPECT_EQ(preview->currentPage(), 1);

    // The limit on turns makes a layout that never ends fail the next assertion instead of hanging
    // the test.
    for (int turn = 0; turn < 1000 && !preview->laidOut(); ++turn)
        QCoreApplication::processEvents();
    ASSERT_TRUE(preview->laidOut());
    report::Report direct = report::Report::load(path("largo.rpt"));
    report::AdoProvider data(cnn);
    const report::Document whole = direct.run(data);
    // With more than three pages, there is still work left beyond the first page and the one
    // reached by the click.
    ASSERT_GT(whole.pages.size(), 3u);
    ASSERT_EQ(preview->pageCount(), int(whole.pages.size()));
    for (int page = 0; page < preview->pageCount(); ++page)
        EXPECT_EQ(preview->document().pageTexts(page), whole.pageTexts(page)) << page;
    // The reader stays on the page reached earlier: index 1 shows as page 2, now with the final
    // total.
    EXPECT_EQ(preview->findChild<QWidget*>(u"Pagina"_s)->property("text").toString(),
              u"Página 2 de %1"_s.arg(whole.pages.size()));
    preview->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(DllPrintTest, PrinterRunGoesToTheInstalledPrinterOfTheName)
{
    // Two installed printers, with Oficina as the default. The other has blanks and parentheses in
    // its name, so it also tests the matching.
    PdfPrinters printers(dir.path(), {{u"Oficina"_s, true, {}}, {u"Caja 1 (redirected 2)"_s, false, u"usb://caja"_s}});
    // Outer blanks and letter case are ignored in the match. The port set below belongs to neither
    // printer, so the name alone has to decide.
    print.setImpresoraNombre(QStringLiteral(" caja 1 (REDIRECTED 2) "));
    print.setImpresoraDispositivo(QStringLiteral(" caja 1 (REDIRECTED 2) "));
    print.setImpresoraPuerto(QStringLiteral("TS001"));
    print.setDestino(print.DestinoImpresora());
    print.ImprimeReporte(QStringLiteral("RP_MuestraCaja"), {}, Since, QString(), QStringLiteral("TITULO='Impreso'"));
    EXPECT_TRUE(report_test::pdfText(printers.fileOf(u"Caja 1 (redirected 2)"_s)).contains(u"Impreso"));

    // A printer that is not installed stops the run; nothing reaches the default printer.
    print.setImpresoraNombre(QStringLiteral("Caja 9"));
    try {
        print.ImprimeReporte(QStringLiteral("RP_MuestraCaja"), {}, Since, QString());
        FAIL();
    } catch (const core::VbError& e) {
        EXPECT_EQ(e.number(), report::PrinterError);
        EXPECT_TRUE(e.description().contains(u"Caja 9")) << e.description().toStdString();
    }
    // Covers both runs so far: the one for the named printer and the refused one.
    EXPECT_FALSE(QFile::exists(printers.fileOf(u"Oficina"_s)));

    // An empty name selects the default printer, even though the device and port from the first
    // run are still set.
    print.setImpresoraNombre(QString());
    print.ImprimeReporte(QStringLiteral("RP_MuestraCaja"), {}, Since, QString());
    EXPECT_TRUE(QFile::exists(printers.fileOf(u"Oficina"_s)));
}

TEST_F(DllPrintTest, BareNameFindsTheReportInTheBuildsProgramFolder)
{
    // Replaces the source folder set in SetUp, so the report must be found under the build's
    // program folder.
    print.setPPathSistema(QStringLiteral(BRENVAT_PROGRAM_BUILD_DIR));
    toFile(path("programa.pdf"), 31);
    EXPECT_TRUE(report_test::pdfText(path("programa.pdf")).contains(u"Reportes de Caja"));
}

// Units with an optional sub-report of their cash desks.
const char* const UnitsXml = R"(<report version="1" name="Unidades">
  <data tables="TA_UNIDADNEGOCIO">SELECT CODIGO, DESCRIPCION FROM TA_UNIDADNEGOCIO</data>
  <formula name="empresa">''</formula>
  <band kind="detail" height="300">
    <field x="0" y="0" w="4000" h="240">'UNIDAD ' &amp; {TA_UNIDADNEGOCIO.DESCRIPCION}</field>
    <subreport x="500" y="300" w="4000" h="240" name="RP_Cajas"/>
  </band>
  <subreport name="RP_Cajas" optional="true">
    <data tables="TA_CAJAS">SELECT IDCAJAS, DESCRIPCION, UNIDADNEGOCIO FROM TA_CAJAS</data>
    <link main="{TA_UNIDADNEGOCIO.CODIGO}" sub="{TA_CAJAS.UNIDADNEGOCIO}"/>
    <band kind="detail" height="240"><field x="0" y="0" w="4000" h="240">{TA_CAJAS.DESCRIPCION}</field></band>
  </subreport>
</report>)";

TEST_F(DllPrintTest, NamedSubreportsRunAndUndefinedFormulasGoToTheDebugLog)
{
    writeBytes(path("unidades.rpt"), UnitsXml);
    // The message handler is a plain function pointer, so its lambda cannot capture; a static list
    // is reachable without that. It is cleared because it would keep entries if the test ran twice
    // in one process.
    static QStringList logged;
    logged.clear();
    QLoggingCategory::setFilterRules(QStringLiteral("brenvat.report.debug=true"));
    // Messages of other categories are dropped while this handler is installed.
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext& context, const QString& text) {
            if (context.category && qstrcmp(context.category, "brenvat.report") == 0)
                logged << text;
        });
    // The local name hides the fixture's printing object, hence this->print inside. Each call runs
    // the same report and differs only in the output file and the sub-report argument.
    auto print = [&](const char* file, const QString& subreport) {
        this->print.setDestino(this->print.DestinoArchivo());
        this->print.AsignaPropiedad(QStringLiteral("PrintFileName"), path(file));
        this->print.AsignaPropiedad(QStringLiteral("PrintFileType"), 31);
        this->print.ImprimeReporte(path("unidades.rpt"), {}, QString(), QString(), QStringLiteral("Empresa = 'X'"),
                                   QStringLiteral("TITULO = 'Unidades'"), std::nullopt, std::nullopt, std::nullopt,
                                   subreport);
        return report_test::pdfText(path(file));
    };
    const QString plain = print("plain.pdf", QString());
    // The argument joins a sub-report name and a selection with a bar. The name matches RP_Cajas
    // in any case, and the selection removes one desk from the rows.
    const QString named = print("named.pdf", QStringLiteral("rp_cajas|{TA_CAJAS.DESCRIPCION} <> 'CAJA NORTE'"));
    // Handler and filter rules are put back before the checks, so a failing assertion cannot leave
    // them in place for later tests.
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());

    EXPECT_TRUE(plain.contains(u"UNIDAD SUCURSAL NORTE")) << plain.toStdString();
    // An optional sub-report that the call does not name is left out entirely.
    EXPECT_FALSE(plain.contains(u"CAJA"));
    EXPECT_TRUE(named.contains(u"CAJA PRINCIPAL")) << named.toStdString();
    EXPECT_FALSE(named.contains(u"CAJA NORTE"));
    // Formulas set on the object (AsignaFormulas) and in the call: the report defines only "empresa".
    ASSERT_EQ(logged.size(), 4) << logged.join(u'\n').toStdString();
    // Two runs with two undefined formulas each make four entries, the object's own formulas
    // before those of the call. "Empresa" matches the defined "empresa" despite its case and logs
    // nothing, and neither does the empty entry.
    EXPECT_TRUE(logged[0].contains(u"'Parametros'")) << logged[0].toStdString();
    EXPECT_TRUE(logged[1].contains(u"'TITULO'")) << logged[1].toStdString();
    EXPECT_TRUE(logged[1].contains(u"unidades.rpt"));
}

TEST_F(DllPrintTest, FormulasPersistUntilReplacedAndMissingReportIsAnError)
{
    toFile(path("first.pdf"), 31);
    // The new list replaces the old one whole and is not merged with it.
    print.AsignaFormulas({QStringLiteral("empresa = 'OTRA'"), QString()});
    print.setDestino(print.DestinoArchivo());
    print.AsignaPropiedad(QStringLiteral("PrintFileName"), path("second.pdf"));
    // The file type is not set again: it persists from the first run, so this is a PDF too.
    print.ImprimeReporte(QStringLiteral("RP_MuestraCaja"), {}, Since, QString());
    const QString second = report_test::pdfText(path("second.pdf"));
    EXPECT_TRUE(second.contains(u"OTRA"));
    EXPECT_FALSE(second.contains(u"DEMO COMERCIAL"));
    try {
        print.ImprimeReporte(QStringLiteral("NoExiste"), {}, QString(), QString());
        FAIL();
    } catch (const core::VbError& e) {
        EXPECT_EQ(e.number(), 53);
        EXPECT_TRUE(e.description().contains(u"NoExiste"));
    }
}

// One set of filters with the formula expected from it; the name becomes part of the test's name.
struct SelectionCase {
    const char* name;
    // Each filter holds a lower value, an upper value, the field, a type number and a flag. An
    // entry left at its defaults adds no condition.
    std::vector<FiltroReporte> filtros;
    const char16_t* seleccion;
};

// Found by GoogleTest through the type's namespace; without it, a failing case would be printed as
// raw bytes.
void PrintTo(const SelectionCase& c, std::ostream* os)
{
    *os << c.name;
}

class ArmaSeleccion : public ::testing::TestWithParam<SelectionCase> {};

TEST_P(ArmaSeleccion, WritesFormulaThatCompiles)
{
    const SelectionCase& c = GetParam();
    DLL_Print print;
    // Both start with text, so the test also proves that each one is overwritten, even when the
    // result is empty.
    QString seleccion = QStringLiteral("antes"), error = QStringLiteral("antes");
    print.ArmaSeleccion(c.filtros, seleccion, error);
    EXPECT_EQ(seleccion, QString::fromUtf16(c.seleccion));
    EXPECT_TRUE(error.isEmpty());
    // The parser must accept every expected formula, including the empty one.
    EXPECT_NO_THROW(report::parseFormula(seleccion));
}

const QString V = QStringLiteral("{V_COBRANZASPORUSUARIO.fecha}");

// An upper date turns into "before the next day", across month and year ends: 31/12/2023 gives <
// Date(2024,1,1). A missing or impossible date such as 31/02/2024 drops its bound. With the flag
// set, a code is compared with its blanks, '   1'; without it, both sides are trimmed, so '1   '
// becomes TRIM(field) = '1'. A quote inside a value is doubled, as in 'O''X'. Conditions are
// joined with AND.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArmaSeleccion,
    ::testing::Values(
        SelectionCase{
            "date_unit_and_desk",
            {{},
             {u"02/05/2024"_qs, u"31/05/2024"_qs, V, 7, false},
             {u"   1"_qs, u"   1"_qs, u"{V_COBRANZASPORUSUARIO.UNegocio}"_qs, 129, true},
             {u"   2"_qs, u"   2"_qs, u"{V_COBRANZASPORUSUARIO.IdCajas}"_qs, 129, true}},
            u"{V_COBRANZASPORUSUARIO.fecha} >= Date(2024,5,2) AND {V_COBRANZASPORUSUARIO.fecha} < Date(2024,6,1)"
            u" AND {V_COBRANZASPORUSUARIO.UNegocio} = '   1' AND {V_COBRANZASPORUSUARIO.IdCajas} = '   2'"},
        SelectionCase{
            "dates_only",
            {{}, {u"31/12/2023"_qs, u"31/12/2023"_qs, V, 7, false}, {}, {}},
            u"{V_COBRANZASPORUSUARIO.fecha} >= Date(2023,12,31) AND {V_COBRANZASPORUSUARIO.fecha} < Date(2024,1,1)"},
        SelectionCase{"unflagged_code_trimmed",
                      {{},
                       {},
                       {u"1   "_qs, u"1   "_qs, u"{V_MV_Cpte.UNegocio}"_qs, 129, false},
                       {u"O'X"_qs, u"O'X"_qs, u"{V_MV_CpteInsumos.IDCAJA}"_qs, 129, true}},
                      u"TRIM({V_MV_Cpte.UNegocio}) = '1' AND {V_MV_CpteInsumos.IDCAJA} = 'O''X'"},
        SelectionCase{"blank_and_unreadable_dates_add_nothing", {{}, {u""_qs, u"31/02/2024"_qs, V, 7, false}}, u""},
        SelectionCase{"open_upper_bound",
                      {{u""_qs, u""_qs, u""_qs, 7, false}, {u"01/05/2024"_qs, u""_qs, V, 7, false}},
                      u"{V_COBRANZASPORUSUARIO.fecha} >= Date(2024,5,1)"}),
    [](const auto& info) { return std::string(info.param.name); });

// An unsupported type is reported through the error text, not an exception, and no partial
// selection is left behind.
TEST(ArmaSeleccionError, UnknownTipoGivesErrorText)
{
    DLL_Print print;
    QString seleccion, error;
    print.ArmaSeleccion({{QStringLiteral("a"), QStringLiteral("a"), QStringLiteral("{T.F}"), 8, false}}, seleccion,
                        error);
    EXPECT_FALSE(error.trimmed().isEmpty());
    EXPECT_TRUE(seleccion.isEmpty());
}

} // namespace
