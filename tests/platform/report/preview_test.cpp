#include "platform/report/definition_reader.h"
#include "platform/report/preview_window.h"
#include "platform/report/report.h"
#include "support/qt_printers.h"
#include "support/scripted_prompter.h"
#include "table_provider.h"

#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace report {
namespace {

Document threePages()
{
    Report r(readDefinition(QByteArray(R"(<report version="1" name="Tres"><data tables="T">SELECT n FROM T</data>
        <band kind="detail" height="6000"><field x="0" y="0" w="2000" h="240">{T.n}</field></band></report>)"),
                            QStringLiteral("tres"), QString()));
    DataTable t{{QStringLiteral("n")}, {}, {}};
    for (int i = 1; i <= 6; ++i) // two to a page
        t.rows.push_back({core::Variant(i)});
    report_test::TableProvider data(t);
    return r.run(data);
}

TEST(Preview, ButtonsPageThroughAndZoomResizesTheSheet)
{
    QPointer<PreviewWindow> w = new PreviewWindow(threePages());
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
    zoom->setCurrentIndex(zoom->findData(2.0));
    emit zoom->activated(zoom->currentIndex());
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
    prompter.expectSaveFile(QStringLiteral("Exportar")).answer(html);
    prompter.expectSaveFile(QStringLiteral("Exportar")).answer(u"");
    PreviewWindow w(threePages());
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    QTest::mouseClick(w.findChild<QToolButton*>(QStringLiteral("Exportar")), Qt::LeftButton);
    QFile file(html);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("<td>6</td>"));
    // Cancelled: nothing written, nothing asked.
    QTest::mouseClick(w.findChild<QToolButton*>(QStringLiteral("Exportar")), Qt::LeftButton);
    EXPECT_TRUE(prompter.allAnswered());
}

} // namespace
} // namespace report
