/*
 * Drives the preview window as a user would, with clicks, keys and a filled-in print dialog, and
 * checks the page on view, the label, the sheet's size and the files written. pagesOf() gives a
 * window a finished document, while longRun() gives it a run still to be laid out, which goes on
 * in slices as events are processed. ScriptedPrompter supplies the answers to message boxes and
 * dialogs; they are queued before the action that asks, and allAnswered() tells at the end whether
 * they were used.
 */
#include "platform/report/definition_reader.h"
#include "platform/report/preview_window.h"
#include "platform/report/report.h"
#include "platform/report/report_error.h"
#include "run_program.h"
#include "support/pdf_printers.h"
#include "support/qt_printers.h"
#include "support/scripted_prompter.h"
#include "table_provider.h"

#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPrintDialog>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace report {
namespace {

using namespace Qt::StringLiterals;

// A page of two lines per two rows: `rows` 6 makes three pages.
Document pagesOf(int rows)
{
    // A page is 16838 high: two bands of 6000 take 12000, a third would need 18000 and so starts
    // the next page.
    Report r(readDefinition(QByteArray(R"(<report version="1" name="Tres"><data tables="T">SELECT n FROM T</data>
        <band kind="detail" height="6000"><field x="0" y="0" w="2000" h="240">{T.n}</field></band></report>)"),
                            QStringLiteral("tres"), QString()));
    DataTable t{{QStringLiteral("n")}, {}, {}};
    for (int i = 1; i <= rows; ++i)
        t.rows.append({core::Variant(i)});
    report_test::TableProvider data(t);
    return r.run(data);
}

// A report of `rows` / 2 pages whose footers show the page count, run from a provider that tells when it goes.
std::unique_ptr<ReportRun> longRun(int rows, bool* providerGone)
{
    // The footer needs the total of pages, which is known only when the last one is laid out. With
    // two rows a page, 400 rows make 200 pages.
    Report r(readDefinition(QByteArray(R"(<report version="1" name="Larga"><data tables="T">SELECT n FROM T</data>
        <band kind="detail" height="6000"><field x="0" y="0" w="2000" h="240">{T.n}</field></band>
        <band kind="page-footer" height="300"><field x="0" y="0" w="4000" h="240">'Hoja ' &amp; PageNumber &amp; ' de ' &amp; TotalPageCount</field></band>
        </report>)"),
                            QStringLiteral("larga"), QString()));
    DataTable t{{QStringLiteral("n")}, {}, {}};
    for (int i = 1; i <= rows; ++i)
        t.rows.append({core::Variant(i)});
    // The run owns its provider, so the destructor tells when the run has let go of it. The flag
    // belongs to the caller and must outlive the run.
    struct Provider : report_test::TableProvider {
        Provider(DataTable t, bool* gone) : TableProvider(std::move(t)), gone(gone) {}
        ~Provider() override { *gone = true; }
        bool* gone;
    };
    return std::make_unique<ReportRun>(std::move(r), std::make_unique<Provider>(std::move(t), providerGone));
}

bool hasInk(QWidget* w)
{
    const QImage image = w->grab().toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).lightness() < 128)
                return true;
    return false;
}

TEST(Preview, TheFirstPageShowsWhileTheRestIsLaidOutAndPagingWaitsOnlyForThePageAskedFor)
{
    // Declared before the window so that it is still there when the window, and the provider with
    // it, is destroyed.
    bool providerGone = false;
    PreviewWindow w(longRun(400, &providerGone));
    // The window is on the stack, so closing it must not delete it. Tests that make it with new
    // leave this on and check the deletion.
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.show();
    auto* label = w.findChild<QLabel*>(QStringLiteral("Pagina"));
    QWidget* sheet = w.findChild<QScrollArea*>()->widget();
    EXPECT_FALSE(w.laidOut());
    // Showing the window lays out one page and leaves the rest for later events.
    EXPECT_EQ(w.pagesLaidOut(), 1);
    EXPECT_EQ(label->text(), u"Página 1"); // the count follows
    // At 96 dots per inch a pixel is 1440 / 96 = 15 twips, so the sheet is 16838 / 15 = 1122 high.
    EXPECT_EQ(sheet->height(), 16838 / 15);
    EXPECT_TRUE(hasInk(sheet));

    // The page asked for is there as soon as the click returns. currentPage() counts from 0 and
    // the label from 1.
    QTest::mouseClick(w.findChild<QToolButton*>(QStringLiteral("Siguiente")), Qt::LeftButton);
    EXPECT_EQ(w.currentPage(), 1);
    QTest::keyClick(w.findChild<QScrollArea*>(), Qt::Key_PageDown);
    EXPECT_EQ(w.currentPage(), 2);
    EXPECT_EQ(label->text(), u"Página 3");
    EXPECT_LT(w.pagesLaidOut(), 200);
    EXPECT_TRUE(w.findChild<QToolButton*>(QStringLiteral("Ultima"))->isEnabled());

    // The rest is laid out while the program waits for the user.
    for (int turn = 0; turn < 1000 && !w.laidOut(); ++turn)
        QCoreApplication::processEvents();
    // The turns are limited so that a layout that never ends fails here instead of hanging the
    // test.
    ASSERT_TRUE(w.laidOut());
    EXPECT_TRUE(providerGone); // nothing of the run is kept once its pages are
    EXPECT_EQ(label->text(), u"Página 3 de 200");
    // The first page was shown before the count was known; its footer has been filled in since.
    EXPECT_TRUE(w.document().pageTexts(0).contains(u"Hoja 1 de 200"));
    EXPECT_TRUE(w.document().pageTexts(199).contains(u"Hoja 200 de 200"));
    QTest::keyClick(w.findChild<QScrollArea*>(), Qt::Key_End);
    EXPECT_EQ(w.currentPage(), 199);
    EXPECT_FALSE(w.findChild<QToolButton*>(QStringLiteral("Siguiente"))->isEnabled());
}

TEST(Preview, TheLastPageAndTheWholeDocumentWaitForTheLayout)
{
    bool providerGone = false;
    PreviewWindow w(longRun(40, &providerGone));
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.show();
    // The test processes no events after the click: by the time it returns all 40 rows are laid
    // out, 20 pages, the last with index 19.
    QTest::mouseClick(w.findChild<QToolButton*>(QStringLiteral("Ultima")), Qt::LeftButton);
    EXPECT_TRUE(w.laidOut());
    EXPECT_EQ(w.currentPage(), 19);
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("Pagina"))->text(), u"Página 20 de 20");
    EXPECT_EQ(w.pageCount(), 20);
}

TEST(Preview, ClosingWhileTheLayoutRunsStopsIt)
{
    bool providerGone = false;
    QPointer<PreviewWindow> w = new PreviewWindow(longRun(400, &providerGone));
    w->show();
    QTest::mouseClick(w->findChild<QToolButton*>(QStringLiteral("Siguiente")), Qt::LeftButton);
    // With the layout already finished, the rest would prove nothing about stopping it.
    ASSERT_FALSE(w->laidOut());
    QTest::keyClick(w->findChild<QScrollArea*>(), Qt::Key_Escape);
    // Closing only posts the deletion; outside a running event loop it has to be delivered by
    // hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_TRUE(providerGone);
    QCoreApplication::processEvents(); // no slice of the layout is left to run
}

TEST(Preview, AnErrorLaterInTheLayoutIsShownAndThePagesBeforeItStay)
{
    Report r(readDefinition(QByteArray(R"(<report version="1" name="Cortada"><data tables="C">SELECT id FROM CPTE</data>
        <band kind="detail" height="6000"><field x="0" y="0" w="2000" h="240">'Comprobante ' &amp; {C.id}</field>
          <subreport x="500" y="300" w="6000" h="240" name="Items"/></band>
        <subreport name="Items"><data tables="I">SELECT id, articulo FROM ITEMS</data><link main="{C.id}" sub="{I.id}"/>
          <band kind="detail" height="240"><field x="0" y="0" w="3000" h="240">{I.articulo}</field></band></subreport>
        </report>)"),
                            QStringLiteral("cortada"), QString()));
    DataTable vouchers{{QStringLiteral("id")}, {}, {}};
    DataTable items{{QStringLiteral("id"), QStringLiteral("articulo")}, {}, {}};
    for (int i = 1; i <= 100; ++i) {
        vouchers.rows.append({core::Variant(i)});
        items.rows.append({core::Variant(i), core::Variant(u"Yerba"_s)});
    }
    // The connection is lost after a few vouchers' items were read.
    struct Failing : report_test::TableProvider {
        using TableProvider::TableProvider;
        // Passes calls on until queries holds more than 12 entries, then throws. That leaves the
        // first pages complete and far fewer than the 50 that 100 vouchers would make.
        DataTable query(const QString& sql, const std::vector<core::Variant>& parameters) override
        {
            if (queries.size() > 12)
                throw reportError(DataError, u"Se perdió la conexión"_s);
            return TableProvider::query(sql, parameters);
        }
    };
    auto data = std::make_unique<Failing>(vouchers);
    data->add(QStringLiteral("ITEMS"), items);
    ScriptedPrompter prompter;
    // The error reaches the user as a message box, so the answer is queued before the window that
    // brings it up.
    prompter.expectMsgBox(u"", u"Se perdió la conexión").buttons(ui::vbCritical);
    PreviewWindow w(std::make_unique<ReportRun>(std::move(r), std::move(data)));
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.show();
    for (int turn = 0; turn < 1000 && !w.laidOut(); ++turn)
        QCoreApplication::processEvents();
    // An error ends the layout as well, so laidOut() turns true and the label counts just the
    // pages made.
    ASSERT_TRUE(w.laidOut());
    EXPECT_TRUE(prompter.allAnswered());
    ASSERT_GT(w.pagesLaidOut(), 1);
    EXPECT_LT(w.pagesLaidOut(), 10);
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("Pagina"))->text(), u"Página 1 de %1"_s.arg(w.pagesLaidOut()));
    EXPECT_EQ(w.document().pageTexts(0), (QStringList{u"Comprobante 1"_s, u"Yerba"_s, u"Comprobante 2"_s, u"Yerba"_s}));
}

TEST(Preview, ButtonsPageThroughAndZoomResizesTheSheet)
{
    QPointer<PreviewWindow> w = new PreviewWindow(pagesOf(6));
    w->show();
    ASSERT_EQ(w->pageCount(), 3);
    auto* label = w->findChild<QLabel*>(QStringLiteral("Pagina"));
    auto click = [&](const char16_t* name) {
        QTest::mouseClick(w->findChild<QToolButton*>(QString::fromUtf16(name)), Qt::LeftButton);
    };
    EXPECT_EQ(label->text(), u"Página 1 de 3");
    EXPECT_FALSE(w->findChild<QToolButton*>(QStringLiteral("Anterior"))->isEnabled());
    click(u"Siguiente");
    EXPECT_EQ(label->text(), u"Página 2 de 3");
    click(u"Ultima");
    EXPECT_EQ(w->currentPage(), 2);
    EXPECT_FALSE(w->findChild<QToolButton*>(QStringLiteral("Siguiente"))->isEnabled());
    click(u"Primera");
    EXPECT_EQ(w->currentPage(), 0);

    QWidget* sheet = w->findChild<QScrollArea*>()->widget();
    const int width = sheet->width();
    auto* zoom = w->findChild<QComboBox*>(QStringLiteral("Zoom"));
    // setCurrentIndex does not emit activated, which Qt sends just for a user's choice, so the
    // test emits it. The entry's data is the zoom factor.
    zoom->setCurrentIndex(zoom->findData(2.0));
    emit zoom->activated(zoom->currentIndex());
    // The division comes last: 23812 / 15 = 1587, where doubling the 793 of the plain size would
    // give 1586.
    EXPECT_EQ(sheet->width(), 11906 * 2 / 15);
    EXPECT_EQ(width, 11906 / 15); // A4 at 96 dpi

    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
}

TEST(Preview, ExportWritesTheFileTheUserNames)
{
    QTemporaryDir dir;
    const QString html = dir.filePath(QStringLiteral("vista.html"));
    ScriptedPrompter prompter;
    // Taken in order: the first click gets the path, the second an empty answer, which stands for
    // Cancel.
    prompter.expectSaveFile(QStringLiteral("Exportar")).answer(html);
    prompter.expectSaveFile(QStringLiteral("Exportar")).answer(u"");
    PreviewWindow w(pagesOf(6));
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    QTest::mouseClick(w.findChild<QToolButton*>(QStringLiteral("Exportar")), Qt::LeftButton);
    QFile file(html);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Row 6 is on the third page while the first is on view, so the whole document is exported.
    EXPECT_TRUE(file.readAll().contains("<td>6</td>"));
    // Cancelled: nothing written, nothing asked.
    QTest::mouseClick(w.findChild<QToolButton*>(QStringLiteral("Exportar")), Qt::LeftButton);
    EXPECT_TRUE(prompter.allAnswered());
}

TEST(Preview, NavigationButtonsHaveIconsAndTooltips)
{
    PreviewWindow w(pagesOf(6));
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    for (const char16_t* name : {u"Primera", u"Anterior", u"Siguiente", u"Ultima"}) {
        auto* b = w.findChild<QToolButton*>(QString::fromUtf16(name));
        ASSERT_NE(b, nullptr);
        EXPECT_FALSE(b->icon().isNull()) << b->objectName().toStdString();
        EXPECT_EQ(b->toolButtonStyle(), Qt::ToolButtonIconOnly);
        EXPECT_FALSE(b->toolTip().isEmpty());
    }
}

TEST(Preview, PageKeysMoveBetweenPages)
{
    PreviewWindow w(pagesOf(6));
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.show();
    QWidget* scroll = w.findChild<QScrollArea*>();
    // A scroll area by itself uses these keys to scroll; the preview must take them for turning
    // pages.
    QTest::keyClick(scroll, Qt::Key_PageDown);
    EXPECT_EQ(w.currentPage(), 1);
    QTest::keyClick(scroll, Qt::Key_End);
    EXPECT_EQ(w.currentPage(), 2);
    QTest::keyClick(scroll, Qt::Key_PageDown); // stays on the last
    EXPECT_EQ(w.currentPage(), 2);
    QTest::keyClick(scroll, Qt::Key_PageUp);
    EXPECT_EQ(w.currentPage(), 1);
    // With a button focused the keys still turn pages.
    QTest::keyClick(w.findChild<QToolButton*>(QStringLiteral("Siguiente")), Qt::Key_Home);
    EXPECT_EQ(w.currentPage(), 0);
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("Pagina"))->text(), u"Página 1 de 3");
}

TEST(Preview, EscClosesThePreviewWhereverTheFocusIs)
{
    for (const char* focused : {"scroll", "Siguiente", "Zoom"}) {
        SCOPED_TRACE(focused);
        QPointer<PreviewWindow> w = new PreviewWindow(pagesOf(6));
        w->show();
        QWidget* target = std::string_view(focused) == "scroll" ? static_cast<QWidget*>(w->findChild<QScrollArea*>())
                                                                : w->findChild<QWidget*>(QString::fromUtf8(focused));
        ASSERT_TRUE(target);
        QTest::keyClick(target, Qt::Key_Escape);
        EXPECT_FALSE(w && w->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(w.isNull());
    }
}

void chooseZoom(PreviewWindow& w, const QString& entry)
{
    auto* zoom = w.findChild<QComboBox*>(QStringLiteral("Zoom"));
    // findText gives -1 for an entry that does not exist. The ASSERT then leaves just this helper,
    // not the calling test, and nothing is emitted.
    zoom->setCurrentIndex(zoom->findText(entry));
    ASSERT_GE(zoom->currentIndex(), 0) << entry.toStdString();
    emit zoom->activated(zoom->currentIndex());
}

TEST(Preview, FitToWidthFollowsTheWindowAndWholePageShowsAllOfIt)
{
    PreviewWindow w(pagesOf(6));
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.resize(1000, 700);
    w.show();
    auto* scroll = w.findChild<QScrollArea*>();
    QWidget* sheet = scroll->widget();

    chooseZoom(w, QStringLiteral("Ancho de página"));
    EXPECT_EQ(w.fit(), PreviewWindow::Fit::PageWidth);
    // maximumViewportSize() is the viewport as if no scroll bar were shown, so the width of the
    // vertical one has to be taken off. Whole pixels allow the sheet to fall one short.
    const int room = scroll->maximumViewportSize().width();
    const int bar = scroll->verticalScrollBar()->sizeHint().width();
    EXPECT_LE(sheet->width(), room - bar);
    EXPECT_GE(sheet->width(), room - bar - 1);
    // The sheet is 11906 * zoom / 15 pixels wide, solved here for zoom. For 893 pixels that is
    // 13395 / 11906, about 1.125.
    EXPECT_NEAR(w.zoom(), (room - bar) * 15.0 / 11906, 1e-9);
    EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0);

    // A narrower window: the page narrows with it.
    w.resize(700, 700);
    const int narrower = scroll->maximumViewportSize().width();
    ASSERT_LT(narrower, room);
    EXPECT_LE(sheet->width(), narrower - bar);
    EXPECT_GE(sheet->width(), narrower - bar - 1);

    chooseZoom(w, QStringLiteral("Página entera"));
    const QSize whole = scroll->maximumViewportSize();
    EXPECT_LE(sheet->height(), whole.height());
    EXPECT_LE(sheet->width(), whole.width());
    // The tighter side decides the zoom, so just that one has to fill the room, give or take the
    // rounding.
    EXPECT_TRUE(sheet->height() >= whole.height() - 1 || sheet->width() >= whole.width() - 1);

    // A percentage ends the fitting.
    chooseZoom(w, QStringLiteral("100 %"));
    EXPECT_EQ(w.fit(), PreviewWindow::Fit::None);
    EXPECT_EQ(sheet->width(), 11906 / 15);
    w.resize(900, 600);
    EXPECT_EQ(sheet->width(), 11906 / 15);
}

// The print dialog as a user fills it: pages from-to, copies.
void choosePages(QDialog& d, int from, int to, int copies)
{
    // These object names have to match the dialog's own widgets, as findChild gives null
    // otherwise.
    d.findChild<QRadioButton*>(QStringLiteral("printRange"))->setChecked(true);
    d.findChild<QSpinBox*>(QStringLiteral("from"))->setValue(from);
    d.findChild<QSpinBox*>(QStringLiteral("to"))->setValue(to);
    d.findChild<QSpinBox*>(QStringLiteral("copies"))->setValue(copies);
    d.accept();
}

TEST(Preview, PrintHonoursThePagesAndCopiesOfTheDialog)
{
    QTemporaryDir dir;
    PdfPrinters printers(dir.path(), {{QStringLiteral("Oficina"), true, {}}});
    const QString pdf = printers.fileOf(QStringLiteral("Oficina"));
    ScriptedPrompter prompter;
    // Answered in this order: one copy, two copies, cancelled. The range offered is 1 to 5 because
    // 10 rows make 5 pages.
    prompter.expectModal(u"DialogoImprimir").drive([](QDialog& d) {
        auto& dialog = static_cast<QPrintDialog&>(d);
        EXPECT_EQ(dialog.minPage(), 1);
        EXPECT_EQ(dialog.maxPage(), 5);
        choosePages(d, 2, 3, 1);
    });
    prompter.expectModal(u"DialogoImprimir").drive([](QDialog& d) { choosePages(d, 2, 3, 2); });
    prompter.expectModal(u"DialogoImprimir").answer(QDialog::Rejected);
    PreviewWindow w(pagesOf(10));
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    ASSERT_EQ(w.pageCount(), 5);
    // pdftotext ends each page with a form feed, so the split leaves an empty last piece, which is
    // skipped. Rows on a page are joined by a blank and pages by a slash.
    auto pages = [&] {
        QStringList out;
        for (const QString& page :
             report_test::runProgram(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).split(u'\f'))
            if (!page.simplified().isEmpty())
                out << page.simplified();
        return out.join(u'/');
    };
    QTest::mouseClick(w.findChild<QToolButton*>(QStringLiteral("Imprimir")), Qt::LeftButton);
    // Page 2 holds rows 3 and 4, page 3 rows 5 and 6.
    EXPECT_EQ(pages(), u"3 4/5 6");
    QTest::mouseClick(w.findChild<QToolButton*>(QStringLiteral("Imprimir")), Qt::LeftButton);
    // Two copies come as whole sets, pages 2 3 2 3 and not 2 2 3 3, and the new job replaces the
    // old file instead of adding to it.
    EXPECT_EQ(pages(), u"3 4/5 6/3 4/5 6");
    QFile::remove(pdf);
    w.print(); // cancelled: nothing printed
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(prompter.allAnswered());
}

} // namespace
} // namespace report
