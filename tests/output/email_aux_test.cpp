/*
 * Checks the eMailAux helpers: temporary file names, text turned into an HTML page, colour numbers
 * turned into HTML colours, the style sheet built from the classification table, and reports
 * exported to files. The text and colour tests need no fixture; the others build on OutputTest,
 * using its folders, its database and its scripted prompter. Message boxes are announced to the
 * prompter before the call that shows them, and the answer given there decides how the export goes
 * on.
 */
#include "output_fixture.h"

#include "output/email_aux.h"
#include "output/rt_crystal2.h"

#include "platform/report/report_export.h"
#include "platform/report/run_program.h"
#include "platform/ui/prompter.h"
#include "support/raised_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using MailHelpersTest = OutputTest;

// With no name given, the file is called after the time, so 09:05:07 gives 090507. The fixture's
// time stands still, which lets the test know the name beforehand and put an old file in its
// place.
TEST_F(MailHelpersTest, TemporaryFileIsNamedByTheTimeAndAnOldOneIsDeleted)
{
    QString extension = QStringLiteral(".RPT");
    EXPECT_EQ(eMailAux::ArchivoTemporal(QString(), extension), tempFolder() + QStringLiteral("/090507.RPT"));

    const QString old = tempFolder() + QStringLiteral("/090507.PDF");
    QFile file(old);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // The extension is passed by reference: PDF without its dot comes back as .PDF, and the later
    // call for "cuerpo" already uses the completed form.
    extension = QStringLiteral("PDF");
    EXPECT_EQ(eMailAux::ArchivoTemporal(QString(), extension), old);
    EXPECT_EQ(extension, QStringLiteral(".PDF"));
    EXPECT_FALSE(QFileInfo::exists(old));

    // A given name takes the place of the time, while folder and extension are added as before.
    EXPECT_EQ(eMailAux::ArchivoTemporal(QStringLiteral("cuerpo"), extension),
              tempFolder() + QStringLiteral("/cuerpo.PDF"));
}

TEST(TextoAHtml, CarriageReturnsBecomeBreaksInTheCallersTextToo)
{
    struct Case {
        QString text;
        QString page;
    };
    // Only the carriage return turns into <BR>; a line feed stays where it is. So "uno\r\ndos"
    // becomes "uno<BR>\ndos", and a text with a lone line feed gets no break at all. An empty text
    // still gives a complete page.
    for (const Case& c : {Case{u"uno\r\ndos"_qs, u"<HTML><BODY>uno<BR>\ndos</BODY></HTML>"_qs},
                          Case{u"a\rb\rc"_qs, u"<HTML><BODY>a<BR>b<BR>c</BODY></HTML>"_qs},
                          Case{u"sin saltos\n"_qs, u"<HTML><BODY>sin saltos\n</BODY></HTML>"_qs},
                          Case{QString(), u"<HTML><BODY></BODY></HTML>"_qs}}) {
        // TextoAHtml changes its argument as well as returning the page, so the text needs a
        // variable of its own that can be checked afterwards.
        core::Variant text = c.text;
        EXPECT_EQ(eMailAux::TextoAHtml(text), c.page);
        // The caller's text gets the breaks but not the page around them, so the expected value is
        // the page with its opening and closing tags removed.
        EXPECT_EQ(text.toText(), QString(c.page).remove(u"<HTML><BODY>"_qs).remove(u"</BODY></HTML>"_qs));
    }
    // A Null is not treated as empty text; it raises 94, Visual Basic's "Invalid use of Null".
    core::Variant null = core::Variant::null();
    EXPECT_EQ(raisedErrorNumber([&] { eMailAux::TextoAHtml(null); }), 94);
}

TEST(ColorAHtml, RedIsTheLowestByte)
{
    struct Case {
        const char16_t* number;
        const char16_t* html;
    };
    // The lowest byte is red, the next green, the third blue. 1193046 is hex 123456, so its bytes
    // are read backwards as #563412. The highest byte is dropped, which is how negative numbers
    // work: -2 is hex FFFFFFFE and gives #FEFFFF, and -16777216 is FF000000 and gives black.
    for (const Case& c : {Case{u"0", u"#000000"}, Case{u"255", u"#FF0000"}, Case{u"16711680", u"#0000FF"},
                          Case{u"65280", u"#00FF00"}, Case{u"1193046", u"#563412"}, Case{u"-1", u"#FFFFFF"},
                          Case{u"-16777216", u"#000000"}, Case{u"-2", u"#FEFFFF"}})
        EXPECT_EQ(eMailAux::ColorAHtml(QString::fromUtf16(c.number)), QString::fromUtf16(c.html))
            << QString::fromUtf16(c.number).toStdString();
    // A word raises 13, Visual Basic's type mismatch.
    EXPECT_EQ(raisedErrorNumber([] { eMailAux::ColorAHtml(QStringLiteral("rojo")); }), 13);
    // 4294967296 is 2 to the 32nd, one more than 32 bits can hold, and raises 6, overflow.
    EXPECT_EQ(raisedErrorNumber([] { eMailAux::ColorAHtml(QStringLiteral("4294967296")); }), 6);
}

// The sheet as it must be on disk, with the class lines between its two fixed parts.
QByteArray expectedSheet(const QByteArray& classes, bool complete = true)
{
    // Compared byte for byte, so the CRLF line ends and the odd spellings in the rules matter. The
    // accented letters are single bytes, not UTF-8; each escape ends by itself because the g and n
    // that follow are not hex digits.
    QByteArray sheet =
        "/* Control de Diferencias: style sheet */\r\n"
        "/* Define colores, fuentes y atributos de estilo  */\r\n"
        "/* Background de p\xE1gina */\r\n"
        "body { background-color: #FFFFFF }\r\n"
        "/* Colores de los enlaces */\r\n"
        "A:active { COLOR: red; text-decoration: none}\r\n"
        "A:link { COLOR: black; text-decoration: none }\r\n"
        "A:visited { COLOR: black; text-decoration: none }\r\n"
        "A {COLOR: black; text-decoration: none }\r\n"
        "/* Colores generales */\r\n"
        ".Header { background: #EEEEEE; font-size: 17; FONT-WEIGHT: bolder; color: black;}\r\n"
        ".SubroutineHeader { COLOR: #3333cc; FONT-SIZE: 15; FONT-WEIGHT: bolder; Text-Decoration: "
        "Underline;}\r\n"
        "/* Colores de tabla */\r\n"
        ".TableTitulo{ background: #000066; font-size: 11; FONT-FAMILY: Verdana; Text-Decoration: Bold; "
        "color: #FFFFFF; }\r\n"
        ".TableCaption { background: #000066; font-size: 10; FONT-FAMILY: Verdana; color: #FFFFFF;}\r\n"
        ".TableSubcaption { background: #EEEEEE; font-size: 12; FONT-WEIGHT: bolder; color: #AA00AA;}\r\n"
        ".TableDetalles{ Border=0 CellPadding=3 CellSpacing=1;}\r\n"
        ".TableRow{ background: #E6E6E6; font-size: 10; FONT-FAMILY: Verdana; font-color: black;}\r\n"
        ".TableRow2{ background: #f0dab9; font-size: 10; FONT-FAMILY: Verdana; font-color: black;}\r\n"
        ".TableRowPar{ background: #E6E6E6; font-size: 10; FONT-FAMILY: Verdana; font-color: black;}\r\n"
        ".TableRowImpar{ background: white; font-size: 10; FONT-FAMILY: Verdana; font-color: black;}\r\n"
        ".TableNormal{ background: #E6E6E6; font-size: 10; FONT-FAMILY: Verdana; font-color: black;}\r\n";
    sheet += classes;
    // With complete false the sheet stops right after the class lines, as it does when a colour
    // cannot be converted.
    if (!complete)
        return sheet;
    sheet += ".TableRowAbierto{  font-size: 10; FONT-FAMILY: Verdana; font-color: black;}\r\n"
             ".TableRowColor { background: #FFFFFF; }\r\n"
             ".RowHeader { background: #EEEEFF;}\r\n"
             ".TableCABDetalle{ font-size: 10; FONT-FAMILY: verdana; font-color: black; Text-Decoration: Bold;}\r\n"
             ".TableRowDetalle{ font-size: 10; FONT-FAMILY: verdana; font-color: black; Text-Decoration: Italic;}\r\n"
             ".TableCabeceraCaption{ font-size: 11; FONT-FAMILY: arial; font-color: black; Text-Decoration: "
             "Bold;}\r\n"
             ".TableCabeceraValor{ font-size: 10; FONT-FAMILY: arial; font-color: black; Text-Decoration: Bold;}\r\n"
             ".TableCABpIE{ font-size: 10; FONT-FAMILY: verdana; font-color: black; Text-Decoration: Bold;}\r\n"
             "/* Barra de navegaci\xF3n */\r\n"
             ".BotonEnabled {background-color:#EEEEFF; color:#0000FF;}\r\n"
             ".BotonDisabled {background-color:#CCCCFF; color:#000000;}\r\n";
    return sheet;
}

class StyleSheetTest : public OutputTest {
protected:
    // Adds one classification. A null pointer stores NULL and an empty string stores '', two cases
    // the sheet has to skip alike.
    void classification(const char* codigo, const char* color)
    {
        execute(QStringLiteral("INSERT INTO TA_CLASIFICACIONES (CODIGO, DESCRIPCION, COLOR) VALUES ('%1', 'x', %2)")
                    .arg(QString::fromLatin1(codigo),
                         color ? u'\'' + QString::fromLatin1(color) + u'\'' : QStringLiteral("NULL")));
    }
    QString sheetFile() const { return dir.filePath(QStringLiteral("Style_CtrlDIFF.css")); }
};

TEST_F(StyleSheetTest, OneClassPerClassificationWithAColour)
{
    // Code and colour are both stored with blanks around them: " 7 " must still give the class
    // name TableRowClasificacion7, and " 65280 " the colour #00FF00.
    classification(" 7 ", "255");
    classification("8", nullptr);
    classification("9", "");
    classification("10", " 65280 ");
    eMailAux::GeneraEstiloCtrlDiff(dir.path());
    EXPECT_EQ(bytes(sheetFile()),
              expectedSheet(".TableRowClasificacion7{ background: #FF0000; font-size: 10; FONT-FAMILY: Verdana; "
                            "font-color: black;}\r\n"
                            ".TableRowClasificacion10{ background: #00FF00; font-size: 10; FONT-FAMILY: Verdana; "
                            "font-color: black;}\r\n"));

    // Written again from scratch.
    execute(QStringLiteral("DELETE FROM TA_CLASIFICACIONES"));
    // The folder ends in a slash this time and must lead to the same file. With no classifications
    // left, the two fixed parts follow each other directly.
    eMailAux::GeneraEstiloCtrlDiff(dir.path() + u'/');
    EXPECT_EQ(bytes(sheetFile()), expectedSheet({}));
}

// The error on "rojo" does not reach the caller. What was written before it stays, so class 1 is
// there, while class 3, although valid, and the second fixed part are not.
TEST_F(StyleSheetTest, AColourThatIsNotANumberEndsTheSheetThere)
{
    classification("1", "255");
    classification("2", "rojo");
    classification("3", "0");
    eMailAux::GeneraEstiloCtrlDiff(dir.path());
    EXPECT_EQ(bytes(sheetFile()),
              expectedSheet(".TableRowClasificacion1{ background: #FF0000; font-size: 10; "
                            "FONT-FAMILY: Verdana; font-color: black;}\r\n",
                            false));
}

TEST_F(StyleSheetTest, WhenTheUsualFileCannotBeOpenedTheSheetTakesTheTimesName)
{
    ASSERT_TRUE(QDir().mkpath(sheetFile())); // something that is not a writable file holds the name
    eMailAux::GeneraEstiloCtrlDiff(dir.path());
    // The substitute name adds date and time, 2024-05-31 09:05:07, to the usual one, and the sheet
    // inside is complete.
    EXPECT_EQ(bytes(dir.filePath(QStringLiteral("Style_CtrlDIFF_20240531_090507.css"))), expectedSheet({}));
}

class ExportTest : public OutputTest {
protected:
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    // The sample report written as a saved document, as the mail run writes it.
    void savedDocument(const QString& file)
    {
        // The file name and type are handed over as report properties, so they must be set before
        // call.run(), which writes the document according to them.
        ReportCall call;
        RT_Crystal2::AsignaPropiedadCrystal(QStringLiteral("PrintFileName"), file);
        RT_Crystal2::AsignaPropiedadCrystal(QStringLiteral("PrintFileType"), 7);
        call.destino = 2;
        call.run();
    }
};

TEST_F(ExportTest, ASavedDocumentBecomesAPdfWithoutTheDatabase)
{
    savedDocument(path("caja.rpt"));
    // Closing the database after the document is saved and before it is exported proves that the
    // export uses only the data saved in the file. The total of 20 movements shows that the rows
    // were saved with it.
    closeForGood();
    eMailAux::ExportarArchivo(path("caja.rpt"), path("caja.pdf"), report::ExportPdf);
    const QString text = report_test::pdfText(path("caja.pdf"));
    EXPECT_TRUE(text.contains(u"Reportes de Caja")) << text.toStdString();
    EXPECT_TRUE(text.contains(u"TOTAL GENERAL (20 movimientos)"));
}

TEST_F(ExportTest, ADefinitionIsExportedFromTheMainConnection)
{
    // A definition, unlike the saved document above, brings no rows of its own, so the total can
    // only appear if the main connection was read.
    eMailAux::ExportaReporte(QDir(programFolder()).filePath(QStringLiteral("RP_MuestraCaja.rpt")), path("r.html"),
                             report::ExportHtml);
    EXPECT_TRUE(bytes(path("r.html")).contains("TOTAL GENERAL"));
}

TEST_F(ExportTest, AMissingSourceIsToldAndNothingIsWritten)
{
    // Both functions have the same signature, so one loop checks that they give the same message.
    // The expectation is queued anew in each pass because each call shows its own box.
    for (auto exportFile : {&eMailAux::ExportarArchivo, &eMailAux::ExportaReporte}) {
        prompter
            .expectMsgBox(QStringLiteral("Aviso al Operador!!!"),
                          QStringLiteral("No se encontró el Reporte: \r\n") + path("falta.rpt"))
            .buttons(ui::vbInformation);
        exportFile(path("falta.rpt"), path("falta.pdf"), report::ExportPdf);
        EXPECT_FALSE(QFileInfo::exists(path("falta.pdf")));
    }
}

TEST_F(ExportTest, AFailureIsAskedAboutRetryRepeatsIgnoreGoesOnAbortLeaves)
{
    savedDocument(path("caja.rpt"));
    const QString failure = QStringLiteral("Ha ocurrido el siguiente error al intentar exportar el Archivo 30005 ");
    const int buttons = ui::vbAbortRetryIgnore + ui::vbQuestion;
    // Two boxes for one call: Retry runs the export again, it fails with the same 30005, and Abort
    // then leaves without a file.
    prompter.expectMsgBox(QStringLiteral("ExportarArchivo"), failure).buttons(buttons).answer(ui::vbRetry);
    prompter.expectMsgBox(QStringLiteral("ExportarArchivo"), failure).buttons(buttons).answer(ui::vbAbort);
    eMailAux::ExportarArchivo(path("caja.rpt"), path("caja.doc"), 0);
    EXPECT_FALSE(QFileInfo::exists(path("caja.doc")));

    // A source the engine refuses fails at the opening; going on, the export has nothing to write.
    QFile binary(path("binario.rpt"));
    ASSERT_TRUE(binary.open(QIODevice::WriteOnly));
    // The length is given because the data contains a zero byte, where a plain C string would end.
    binary.write(QByteArray("\xD0\xCF\x11\xE0\x00\x01\x02", 7));
    binary.close();
    // Ignore after the failed opening (30001) carries on to the export, which has no report object
    // and raises 91, Visual Basic's "Object variable not set". That is why this single call needs
    // two answers.
    prompter.expectMsgBox(QStringLiteral("ExportarArchivo"), QStringLiteral("Archivo 30001 ")).answer(ui::vbIgnore);
    prompter.expectMsgBox(QStringLiteral("ExportarArchivo"), QStringLiteral("Archivo 91 ")).answer(ui::vbIgnore);
    eMailAux::ExportarArchivo(path("binario.rpt"), path("binario.pdf"), report::ExportPdf);
    EXPECT_FALSE(QFileInfo::exists(path("binario.pdf")));

    // The silent variant passes every failure over.
    eMailAux::ExportaReporte(path("binario.rpt"), path("binario.pdf"), report::ExportPdf);
    eMailAux::ExportaReporte(path("caja.rpt"), path("caja.doc"), 0);
    // Two boxes for caja.doc and two for binario.pdf, all from ExportarArchivo; the two
    // ExportaReporte calls above added none.
    EXPECT_EQ(prompter.prompts().size(), 4u);
}

} // namespace
