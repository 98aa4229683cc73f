/*
 * Loads the stored designs of two windows into real toolbar controls, lays them out with Qt's text
 * measure and checks that no caption is cut. SetUp prepares what the layout depends on, the fonts
 * and a copy of the icons in the fixture's temporary program folder, before the test body loads a
 * control.
 */
#include "toolbar_fixture.h"

#include "core/text.h"
#include "forms/caption_fit.h"
#include "toolbar/caption_fit.h"
#include "toolbar/qt_text_measure.h"
#include "toolbar/tbar_rep.h"
#include "toolbar/toolbar_layout.h"
#include "toolbar/util_vinto.h"

#include <QGuiApplication>
#include <QScreen>

#include <memory>

using toolbar::testing::s;
using toolbar::testing::ToolbarFixture;

namespace {

// One test case. The name becomes part of the test's name, so it must hold only letters, digits
// and underscores; shownItems counts the items in the scene.
struct Design {
    const char* name;
    const char16_t* window;
    const char16_t* control;
    int shownItems;
};

// The toolbars of the program's windows, as the user sees them: their stored designs, the icons that ship
// beside the program, the windows' fonts, a screen of 96 dots per inch.
class StoredDesignCaptions : public ToolbarFixture, public ::testing::WithParamInterface<Design> {
protected:
    void SetUp() override
    {
        // Text widths depend on the screen's resolution; with another value this assertion fails
        // and the test body does not run.
        ASSERT_EQ(QGuiApplication::primaryScreen()->logicalDotsPerInchX(), 96);
        forms::installWindowFonts();
        const QDir icons(QStringLiteral(BRENVAT_SOURCE_DIR "/resources/img_menu"));
        // QFile::copy creates no folders, so the target folder has to exist first.
        ASSERT_TRUE(QDir(programDir.path()).mkdir(s(u"img_menu")));
        for (const QString& png : icons.entryList({s(u"*.png")}, QDir::Files))
            ASSERT_TRUE(QFile::copy(icons.filePath(png), programFile(s(u"img_menu/") + png)));
    }

    static std::unique_ptr<toolbar::ToolbarControl> load(const Design& d)
    {
        std::unique_ptr<toolbar::ToolbarControl> bar;
        // The prefix of the control's name picks the class, so "TBarRep1" gives a TBarRep and any
        // other prefix a UtilVinto.
        if (QStringView(d.control).startsWith(u"TBarRep"))
            bar = std::make_unique<TBarRep>();
        else
            bar = std::make_unique<UtilVinto>();
        // loadDesign is given only the window's name, so the control's own name is set before it.
        bar->setObjectName(QString::fromUtf16(d.control));
        bar->loadDesign(QString::fromUtf16(d.window));
        return bar;
    }
};

TEST_P(StoredDesignCaptions, ShowEveryCaptionWhole)
{
    const Design& d = GetParam();
    const std::unique_ptr<toolbar::ToolbarControl> bar = load(d);
    const toolbar::ToolbarScene scene = toolbar::LayoutItems(*bar, QSizeF(12000, 900), toolbar::QtTextMeasure());
    ASSERT_EQ(static_cast<int>(scene.items.size()), d.shownItems);
    for (const toolbar::ItemScene& item : scene.items) {
        const QString caption = core::trim(bar->item(item.slot).Caption);
        EXPECT_TRUE(item.captionShown) << caption.toStdString();
        // The scene holds captions with no-break spaces, so the expected text gets the same
        // replacement; a shortened caption would differ here.
        EXPECT_EQ(item.captionText.toStdString(), toolbar::withNoBreakSpaces(caption).toStdString());
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, StoredDesignCaptions,
                         ::testing::Values(Design{"CashReport", u"FrmQuillon", u"TBarRep1", 5},
                                           Design{"Sending", u"FrmEnviar", u"UtilVinto1", 7}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
