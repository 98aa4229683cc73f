/*
 * Runs small reports over rows made in memory, writes the documents as PDF and examines the result
 * from outside. sample() serves the tests that need text with known contents; the picture test
 * builds its own report beside an image file. Reading the files back relies on programs such as
 * pdffonts and pdfimages being installed.
 */
#include "platform/report/definition_reader.h"
#include "platform/report/pdf_export.h"
#include "platform/report/report.h"
#include "platform/report/report_error.h"
#include "run_program.h"
#include "support/qt_printers.h"
#include "table_provider.h"

#include <QBuffer>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace report {
namespace {

using core::Variant;

const char* const Xml = R"(<report version="1" name="Prueba PDF">
  <data tables="T">SELECT n, nombre FROM T</data>
  <formula name="empresa">'Sin nombre'</formula>
  <total name="Total" field="{T.n}"/>
  <band kind="page-header" height="400"><field x="0" y="0" w="6000" h="300" bold="true">{@empresa}</field></band>
  <band kind="detail" height="240"><field x="0" y="0" w="1000" h="240" align="right">{T.n}</field><field x="1200" y="0" w="4000" h="240">{T.nombre}</field></band>
  <band kind="report-footer" height="400"><line x="0" y="0" w="5000" h="0"/><field x="0" y="60" w="5000" h="240" italic="true">'Total ' &amp; {#Total}</field></band>
</report>)";

// Replaces the definition's 'Sin nombre' with a name holding accents and Ñ. The report and the
// provider end with this function, and the Document is used after them.
Document sample(int rows)
{
    Report r(readDefinition(QByteArray(Xml), QStringLiteral("pdf"), QString()));
    r.setFormula(QStringLiteral("empresa = 'Librería Ñandú'"));
    DataTable t{{QStringLiteral("n"), QStringLiteral("nombre")}, {}, {}};
    for (int i = 1; i <= rows; ++i)
        t.rows.append({Variant(i), Variant(QStringLiteral("Cliente %1").arg(i))});
    report_test::TableProvider data(t);
    return r.run(data);
}

TEST(Pdf, TextIsReadableAndFontEmbedded)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("r.pdf"));
    writePdf(sample(100), path);
    const QString text = report_test::pdfText(path);
    EXPECT_TRUE(text.contains(u"Librería Ñandú")) << text.left(300).toStdString();
    EXPECT_TRUE(text.contains(u"Cliente 100"));
    // The rows are numbered from 1, so the total is 100 * 101 / 2 = 5050.
    EXPECT_TRUE(text.contains(u"Total 5050"));
    const QString fonts = report_test::runProgram(QStringLiteral("pdffonts"), {path});
    EXPECT_TRUE(fonts.contains(u"DejaVuSans")) << fonts.toStdString();
    // pdffonts prints two heading lines before the fonts; mid(2, -1) takes what follows them.
    for (const QString& line : fonts.split(u'\n').mid(2, -1)) {
        if (!line.trimmed().isEmpty()) {
            // The encoding column must read Identity-H and the next one, which tells whether the
            // font is embedded, must read yes.
            EXPECT_TRUE(line.contains(QRegularExpression(QStringLiteral(R"(Identity-H\s+yes\b)"))))
                << line.toStdString();
        }
    }
}

TEST(Pdf, SameInputGivesSameBytesApartFromCreationDate)
{
    QBuffer a, b;
    a.open(QIODevice::WriteOnly);
    b.open(QIODevice::WriteOnly);
    // Each write starts from a new run, so the layout has to repeat itself too, not just the
    // writer.
    writePdf(sample(300), a);
    writePdf(sample(300), b);
    // Makes sure there is a date for withoutCreationDate to take out.
    EXPECT_TRUE(a.data().contains("/CreationDate"));
    EXPECT_EQ(report_test::withoutCreationDate(a.data()), report_test::withoutCreationDate(b.data()));
}

TEST(Pdf, UnwritablePathIsAnExportError)
{
    try {
        writePdf(sample(1), QStringLiteral("/nonexistent-folder/x.pdf"));
        FAIL();
    } catch (const core::VbError& e) {
        EXPECT_EQ(e.number(), ExportError);
    }
}

TEST(Pdf, ImageFromBesideTheDefinitionIsPlacedAndDrawn)
{
    QTemporaryDir dir;
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::red);
    ASSERT_TRUE(logo.save(dir.filePath(QStringLiteral("logo.png"))));
    // Picture files are looked up in the folder given as the last argument, dir here.
    Report r(readDefinition(QByteArray(R"(<report version="1" name="Logo"><data tables="T">SELECT n FROM T</data>
        <band kind="report-header" height="800"><image x="100" y="50" w="1200" h="600" file="logo.png"/>
          <image x="2000" y="50" w="1200" h="600" file="no-existe.png"/></band></report>)"),
                            QStringLiteral("logo"), dir.path()));
    // No rows: the report header still prints, so there is one page.
    DataTable t{{QStringLiteral("n")}, {}, {}};
    report_test::TableProvider data(t);
    const Document doc = r.run(data);
    const Page page = doc.pages[0];
    ASSERT_EQ(page.items.size(), 1u); // a missing picture is left out
    const PageItem& image = page.items[0];
    EXPECT_EQ(image.kind, PageItem::Kind::Image);
    // The picture sits 567 right of and below its place in the band: 100 gives 667 and 50 gives
    // 617. The size is unchanged.
    EXPECT_EQ(image.rect, QRect(567 + 100, 567 + 50, 1200, 600));
    const QString pdf = dir.filePath(QStringLiteral("logo.pdf"));
    writePdf(doc, pdf);
    // The listing gives pixels, so the picture goes in at its own 40 by 20, not resampled to the
    // 1200 by 600 it is drawn at.
    EXPECT_TRUE(
        report_test::runProgram(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).contains(u" 40    20 "));
}

} // namespace
} // namespace report
