/*
 * Checks that pictures stored in database columns come through unchanged on the page, in a PDF, in
 * a saved document and in a plain query. SetUp loads the demo tables, addRow inserts voucher rows,
 * run turns the shared definition into a Document, and images picks out its picture items. The
 * expected bytes come from the same two helpers that fill the rows, so the comparisons are of
 * whole files and not of decoded pixels.
 */
#include "platform/ado/backend_fixture.h"
#include "platform/ado/demo_database.h"
#include "platform/report/ado_provider.h"
#include "platform/report/definition_reader.h"
#include "platform/report/pdf_export.h"
#include "platform/report/report.h"
#include "platform/report/saved_document.h"
#include "run_program.h"
#include "support/qt_printers.h"

#include <QBuffer>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

namespace report {
namespace {

using namespace Qt::StringLiterals;

// EXPECT is used because ASSERT cannot return from a function with a result. If the file does not
// open, the test is marked failed and goes on with an empty array.
QByteArray fixturePng()
{
    QFile file(QStringLiteral(BRENVAT_FIXTURES "/picture_2500.png"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// Encodes a 30 by 10 picture in memory, the same 3 to 1 shape as the 900 by 300 logo box. Tests
// call this again for the expected value, so they rely on the encoder giving the same bytes each
// time.
QByteArray smallJpeg()
{
    QImage logo(30, 10, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    EXPECT_TRUE(logo.save(&out, "JPG"));
    return out.data();
}

// The voucher forms' picture row: the fiscal QR, the tax agency's picture and the company logo.
const char* const Definition = R"(<report version="1" name="Cpte">
  <data tables="Aux_MV_CpteQR">SELECT * FROM AUX_MV_CPTEQR</data>
  <sort field="{Aux_MV_CpteQR.idcomprobante}"/>
  <band kind="detail" height="1000">
    <field x="0" y="0" w="2000" h="240">{Aux_MV_CpteQR.idcomprobante}</field>
    <image x="2000" y="0" w="900" h="900" column="{Aux_MV_CpteQR.QR_AFIP}"/>
    <image x="3000" y="0" w="900" h="300" column="{AUX_MV_CPTEQR.LOGO_EMPRESA}"/>
    <image x="4000" y="0" w="900" h="300" column="{Aux_MV_CpteQR.IMG_AFIP}"/>
  </band>
</report>)";

class ColumnPictureTest : public BackendTest {
protected:
    // The base SetUp must run first, because the demo tables are created through the inherited
    // connection.
    void SetUp() override
    {
        BackendTest::SetUp();
        ado::createDemoDatabase(cnn, QStringLiteral(BRENVAT_SOURCE_DIR "/demo"));
    }

    // As the voucher print data writes the row: the QR whole, the logo in pieces.
    void addRow(const QString& voucher, const core::Variant& qr, const QByteArray& logo)
    {
        // TOP 0 fetches the columns without any row, so the recordset serves only to add one.
        ado::Recordset rs = openUpdatable(u"SELECT TOP 0 * FROM AUX_MV_CPTEQR"_s);
        rs.AddNew();
        rs(u"Usuario"_s) = u"CAJA1|ANA"_s;
        rs(u"TC"_s) = u"FC"_s;
        rs(u"idcomprobante"_s) = voucher;
        rs(u"muestra_logo"_s) = u"IZ"_s;
        rs(u"QR_AFIP"_s) = qr;
        appendInPieces(rs(u"LOGO_EMPRESA"_s), logo);
        rs.Update();
    }

    // The definition is read anew on each call, so no selection carries over from an earlier run.
    // An empty selection keeps every row.
    Document run(const QString& selection, bool pushDown)
    {
        Report r(readDefinition(QByteArray(Definition), u"cpte"_s, QString()));
        r.setSelection(selection);
        r.setPushDown(pushDown);
        AdoProvider ado(cnn);
        return r.run(ado);
    }

    // Looks at the first page only, so the document must have at least one. Items keep their page
    // order, which lets the tests index the result.
    static std::vector<PageItem> images(const Document& doc)
    {
        std::vector<PageItem> out;
        for (const PageItem& item : doc.pages[0].items)
            if (item.kind == PageItem::Kind::Image)
                out.push_back(item);
        return out;
    }
};

TEST_P(ColumnPictureTest, StoredPicturesAreDrawnAndNullDrawsNothing)
{
    const QByteArray png = fixturePng();
    const QByteArray jpeg = smallJpeg();
    addRow(u"000200000201B"_s, png, jpeg);
    addRow(u"000200000202B"_s, core::Variant::null(), QByteArray());

    const Document doc = run(QString(), true);
    ASSERT_EQ(doc.pages.size(), 1u);
    const auto drawn = images(doc);
    // Two rows with three image objects each could give six pictures; only the first row's QR and
    // logo hold data.
    ASSERT_EQ(drawn.size(), 2u) << "the second row has no QR and no logo, and no row has the agency's picture";
    EXPECT_EQ(drawn[0].image, png);
    EXPECT_EQ(drawn[1].image, jpeg);
    // The image's own position of 2000, 0 is moved by 567 on both axes, giving 2567, 567. The
    // definition has no page element, so the offset is not one it asks for.
    EXPECT_EQ(drawn[0].rect, QRect(567 + 2000, 567, 900, 900));

    const QString pdf = dir.filePath(u"cpte.pdf"_s);
    writePdf(doc, pdf);
    // The first two lines of the pdfimages list are its headings and a rule, so they are dropped.
    const QStringList listed = report_test::runProgram(u"pdfimages"_s, {u"-list"_s, pdf}).split(u'\n').mid(2);
    QStringList sizes;
    for (const QString& line : listed) {
        const QStringList cells = line.simplified().split(u' ');
        // The cells are page, number, type, width and height. The count check skips the blank last
        // line, and the type check leaves out entries such as transparency masks.
        if (cells.size() > 4 && cells[2] == u"image")
            sizes << cells[3] + u'x' + cells[4];
    }
    // Sorting makes the check independent of the order in which the PDF stores its pictures; as
    // text, 24x24 comes before 30x10.
    sizes.sort();
    EXPECT_EQ(sizes, (QStringList{u"24x24"_s, u"30x10"_s}));
}

TEST_P(ColumnPictureTest, PicturesFollowTheirRowsThroughTheSelection)
{
    // Both rows fill the same column but with different pictures, so drawing the wrong row's
    // picture shows up in the bytes.
    addRow(u"000200000201B"_s, fixturePng(), QByteArray());
    addRow(u"000200000202B"_s, smallJpeg(), QByteArray());
    // The same selection must give the same page whether or not it is pushed down. The user is
    // stored as CAJA1|ANA and sought as caja1|ana, so both ways must ignore case.
    for (const bool pushDown : {true, false}) {
        const Document doc = run(
            u"{Aux_MV_CpteQR.idcomprobante} = '000200000202B' AND {Aux_MV_CpteQR.Usuario} = 'caja1|ana'"_s, pushDown);
        EXPECT_EQ(doc.pageTexts(0), QStringList{u"000200000202B"_s}) << pushDown;
        const auto drawn = images(doc);
        ASSERT_EQ(drawn.size(), 1u) << pushDown;
        EXPECT_EQ(drawn[0].image, smallJpeg()) << pushDown;
    }
}

TEST_P(ColumnPictureTest, SavedDocumentKeepsThePictures)
{
    addRow(u"000200000201B"_s, fixturePng(), smallJpeg());
    addRow(u"000200000202B"_s, core::Variant::null(), QByteArray());
    Report r(readDefinition(QByteArray(Definition), u"cpte"_s, QString()));
    AdoProvider ado(cnn);
    // Wraps the live provider and keeps the queries that the run makes; the saved document is
    // written from them, so the run has to come first.
    RecordingProvider recording(ado);
    const Document direct = r.run(recording);
    const QString saved = dir.filePath(u"cpte.rpt"_s);
    writeSavedDocument(r, recording.queries(), saved);
    // With the connection closed, the replay below can take its rows and pictures only from the
    // saved file.
    cnn.Close();

    SavedDocument reopened = readSavedDocument(saved);
    ReplayProvider replay(reopened.queries);
    const auto before = images(direct);
    const Document replayed = reopened.report.run(replay);
    const auto after = images(replayed);
    // The sizes must agree before the loop, which indexes both lists with one counter.
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].image, before[i].image);
        EXPECT_EQ(after[i].rect, before[i].rect);
    }
}

TEST_P(ColumnPictureTest, RowsReadStraightFromTheDatabaseKeepTheirValuesAndPictures)
{
    addRow(u"000200000201B"_s, fixturePng(), QByteArray());
    addRow(u"000200000202B"_s, core::Variant::null(), QByteArray());
    AdoProvider ado(cnn);
    const DataTable table =
        ado.query(u"SELECT idcomprobante, QR_AFIP, TC FROM AUX_MV_CPTEQR WHERE TC = ? ORDER BY idcomprobante"_s,
                  {core::Variant(u"FC"_s)});
    ASSERT_EQ(table.columns.size(), 3);
    ASSERT_EQ(table.rows.size(), 2u);
    EXPECT_EQ(table.rows[0][0].toText(), u"000200000201B"_s);
    // Trimmed so that padding from a fixed-width column does not matter.
    EXPECT_EQ(table.rows[1][2].toText().trimmed(), u"FC"_s);
    EXPECT_TRUE(table.rows[0][1].isNull()) << "formulas see a picture column as Null";
    ASSERT_EQ(table.blobs.size(), 2u) << "a picture in the first row only still gives every row its pictures";
    // blobs is indexed by row and then column, like rows, so [0][1] is the first row's QR_AFIP.
    EXPECT_EQ(table.blobs[0][1], fixturePng());
    EXPECT_TRUE(table.blobs[1][1].isEmpty());
}

// Supplies the back ends as parameters; the TEST_P bodies above run once for each.
BRENVAT_ALL_BACKENDS(ColumnPictureTest);

} // namespace
} // namespace report
