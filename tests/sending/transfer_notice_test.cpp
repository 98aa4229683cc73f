/*
 * Checks where the transfer notice appears on the screen and how it grows, shrinks and unloads.
 * The first tests feed plain rectangles to the functions that find the taskbar, name its edge and
 * place the notice. The later ones call MuestraNotificacion on the real window under pretended
 * screen areas, then move a fake clock and call tick() by hand, so that no result depends on real
 * time. The notice is a single shared instance, which is why the fixture deletes it after each
 * test. Taskbars and windows are measured in pixels, placements and animation steps in twips, at
 * 15 twips per pixel.
 */
#include "sending/frm_msg.h"
#include "sending/frm_notificacion_recepcioon.h"
#include "sending/mod_notificacion.h"
#include "sending/notice_placement.h"

#include "platform/sys/screen_metrics.h"
#include "platform/ui/form_style.h"

#include "support/fake_clock.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>

#include <gtest/gtest.h>

namespace {

using ModNotificacion::TaskbarRect;
using ModNotificacion::TaskbarSide;

// A 1920 × 1080 screen in twips at 15 per pixel.
const QSize Screen(1920 * 15, 1080 * 15);
// In twips, which is 425 × 146 pixels.
const QSize Notice(6375, 2190);

// The taskbar is given in pixels, but the offset and the corner are in twips. An empty corner
// means that no position can be given.
struct PlacementRow {
    const char* name;
    TaskbarRect taskbar;
    TaskbarSide side;
    int offset;
    std::optional<QPoint> corner;
};

class NoticePlacement : public testing::TestWithParam<PlacementRow> {};

TEST_P(NoticePlacement, BesideTheTaskbar)
{
    const PlacementRow& row = GetParam();
    // The offset is the thickness of the bar in twips: a bottom bar from 1040 to 1080 is 40
    // pixels, so 40 × 15 = 600.
    const ModNotificacion::TaskbarEdge edge = ModNotificacion::taskbarEdge(row.taskbar);
    EXPECT_EQ(edge.side, row.side);
    EXPECT_EQ(edge.offset, row.offset);
    EXPECT_EQ(ModNotificacion::noticePosition(edge, Screen, Notice), row.corner);
}

// A bottom or right bar pushes the notice back by its thickness, while a left or top bar sets the
// coordinate itself. For the bottom row that gives x = 28800 - 6375 = 22425 and y = 16200 - 2190 -
// 600 = 13410. The last two rows are bars that match no edge, so they give no corner at all.
INSTANTIATE_TEST_SUITE_P(
    Rows, NoticePlacement,
    testing::Values(
        PlacementRow{
            "Bottom", {0, 1040, 1920, 1080}, TaskbarSide::Bottom, 600, QPoint(28800 - 6375, 16200 - 2190 - 600)},
        PlacementRow{"Right", {1858, 0, 1920, 1080}, TaskbarSide::Right, 930, QPoint(28800 - 6375 - 930, 16200 - 2190)},
        PlacementRow{"Left", {0, 0, 62, 1080}, TaskbarSide::Left, 930, QPoint(930, 16200 - 2190)},
        PlacementRow{"Top", {0, 0, 1920, 40}, TaskbarSide::Top, 600, QPoint(28800 - 6375, 600)},
        PlacementRow{"NarrowAtTheCornerExactly600", {0, 0, 600, 40}, TaskbarSide::None, 0, std::nullopt},
        PlacementRow{"AwayFromBothEdges", {10, 10, 200, 40}, TaskbarSide::None, 0, std::nullopt}),
    [](const testing::TestParamInfo<PlacementRow>& row) { return std::string(row.param.name); });

// The rows above run under the suite name Rows/NoticePlacement, so this plain TEST can share the
// name without clashing with their fixture.
TEST(NoticePlacement, WithoutATaskbarTheNoticeGoesToTheBottomRightCorner)
{
    // An empty first argument gives the bare corner, here (22515, 14370). This differs from an
    // edge whose side is None, which gives no position.
    EXPECT_EQ(ModNotificacion::noticePosition({}, Screen, QSize(6285, 1830)), QPoint(28800 - 6285, 16200 - 1830));
}

struct AreaRow {
    const char* name;
    QRect available;
    std::optional<TaskbarRect> taskbar;
};

class ScreenTaskbar : public testing::TestWithParam<AreaRow> {};

TEST_P(ScreenTaskbar, IsWhatTheAvailableAreaLeavesOut)
{
    // The screen starts at x = 1920, like a second monitor, yet the expected bars start from 0.
    // This proves that the result is relative to the screen's own corner and not to the whole
    // desktop.
    const std::optional<TaskbarRect> found =
        ModNotificacion::taskbarOf(QRect(1920, 0, 1920, 1080), GetParam().available.translated(1920, 0));
    // Must be an ASSERT: after it both optionals are filled or both are empty, so the one check on
    // found protects the reads of both.
    ASSERT_EQ(found.has_value(), GetParam().taskbar.has_value());
    if (!found)
        return;
    EXPECT_EQ(found->left, GetParam().taskbar->left);
    EXPECT_EQ(found->top, GetParam().taskbar->top);
    EXPECT_EQ(found->right, GetParam().taskbar->right);
    EXPECT_EQ(found->bottom, GetParam().taskbar->bottom);
}

// Right and bottom are the first pixel past the bar, so a bar ending at the screen edge has 1920,
// where QRect::right() would say 1919. When both the left and the top are taken, the left strip
// wins and is reported at the full height of 1080.
INSTANTIATE_TEST_SUITE_P(Rows, ScreenTaskbar,
                         testing::Values(AreaRow{"Bottom", QRect(0, 0, 1920, 1040), TaskbarRect{0, 1040, 1920, 1080}},
                                         AreaRow{"Right", QRect(0, 0, 1858, 1080), TaskbarRect{1858, 0, 1920, 1080}},
                                         AreaRow{"Left", QRect(62, 0, 1858, 1080), TaskbarRect{0, 0, 62, 1080}},
                                         AreaRow{"Top", QRect(0, 40, 1920, 1040), TaskbarRect{0, 0, 1920, 40}},
                                         AreaRow{"TopPanelAndLeftDockTakesTheDock", QRect(62, 40, 1858, 1040),
                                                 TaskbarRect{0, 0, 62, 1080}},
                                         AreaRow{"None", QRect(0, 0, 1920, 1080), std::nullopt}),
                         [](const testing::TestParamInfo<AreaRow>& row) { return std::string(row.param.name); });

// The notice on a 1920 × 1080 screen at 15 twips per pixel, with the clock standing still until moved.
class TransferNotice : public testing::Test {
protected:
    // The instance outlives a test, so it is deleted here to give the next test a fresh one.
    // Asking isLoaded() first matters because instance() would otherwise create a window just to
    // delete it. The clock and the twips setting are members, so they are still in force while
    // this body runs.
    ~TransferNotice() override
    {
        if (FrmNotificacionRecepcioon::isLoaded())
            delete &FrmNotificacionRecepcioon::instance();
    }

    static QRect twips(const QWidget& window)
    {
        const QRect pixels = window.geometry();
        return {pixels.x() * 15, pixels.y() * 15, pixels.width() * 15, pixels.height() * 15};
    }
    // No event loop runs in these tests, so deletions put off with deleteLater() happen only when
    // they are delivered by hand.
    static void unloadPending() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    sys::ScopedTwipsPerPixel twipsPerPixel{15, 15};
    FakeClock clock;
};

TEST_F(TransferNotice, BothWindowsLoadThemedWithTheirDesignTexts)
{
    // The fixture does not delete FrmMsg. One left loaded would not pass through the styler again,
    // and the list at the end would lack its name.
    if (FrmMsg::isLoaded()) // loaded by an earlier test
        delete &FrmMsg::instance();
    QStringList styled;
    ui::setFormStyler([&](QWidget& form) { styled.append(form.objectName()); });
    FrmNotificacionRecepcioon& notice = FrmNotificacionRecepcioon::instance();
    EXPECT_EQ(&notice, &FrmNotificacionRecepcioon::instance());
    EXPECT_EQ(notice.windowTitle(), QStringLiteral("Recepcionando..."));
    EXPECT_EQ(notice.LblTitulo->text(), QStringLiteral("Recepcionando información de Puntos de Venta"));
    EXPECT_EQ(notice.LblInfo->text(), QStringLiteral("..."));
    EXPECT_EQ(notice.LblProgreso->text(), QStringLiteral("."));
    EXPECT_EQ(notice.pb->objectName(), QStringLiteral("pb"));
    EXPECT_FALSE(notice.isVisible());

    FrmMsg& status = FrmMsg::instance();
    EXPECT_EQ(status.windowTitle(), QStringLiteral("FPT-Vinto"));
    EXPECT_EQ(status.lbllinea1->text(), QStringLiteral("..."));
    EXPECT_EQ(status.pbTotal->objectName(), QStringLiteral("pbTotal"));
    // The styler holds a reference to the local list, so it must be removed before the test
    // returns. For that reason the checks above are EXPECTs, which do not leave early.
    ui::setFormStyler({});
    // One entry per window, in loading order: the second call of instance() styles nothing again.
    EXPECT_EQ(styled, QStringList({QStringLiteral("FrmNotificacionRecepcioon"), QStringLiteral("FrmMsg")}));
}

TEST_F(TransferNotice, ShowsBesideTheTaskbarAboveOtherWindowsWithoutTakingTheFocus)
{
    // The first rectangle is the whole screen and the second its available part. The 40 pixels
    // missing at the bottom act as the taskbar.
    const ModNotificacion::ScopedScreenAreas screen({QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040)});
    QWidget main;
    auto* field = new QLineEdit(&main);
    main.show();
    QApplication::setActiveWindow(&main);
    field->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), field);

    FrmNotificacionRecepcioon& notice = FrmNotificacionRecepcioon::instance();
    // The 0 shows the notice and a 1 closes it. Then come the opacity out of 255, the twips moved
    // per pass, the width and the height.
    ModNotificacion::MuestraNotificacion(notice, 0, 220, 5, 6375, 2190);
    EXPECT_TRUE(notice.isVisible());
    EXPECT_EQ(twips(notice), QRect(28800 - 6375, 16200 - 2190 - 600, 6375, 2190));
    EXPECT_NEAR(notice.windowOpacity(), 220.0 / 255.0, 0.01);
    EXPECT_TRUE(notice.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(QApplication::focusWidget(), field);
    EXPECT_EQ(QApplication::activeWindow(), &main);
    // Already taller than 1515: nothing to grow.
    EXPECT_EQ(ModNotificacion::NoticeAnimation::of(notice), nullptr);
}

TEST_F(TransferNotice, ClosingShrinksTowardsTheTaskbarThenUnloads)
{
    const ModNotificacion::ScopedScreenAreas screen({QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040)});
    QPointer<FrmNotificacionRecepcioon> notice = &FrmNotificacionRecepcioon::instance();
    ModNotificacion::MuestraNotificacion(*notice, 0, 220, 5, 6375, 2190);
    // A text unlike the design text, so that the last check can tell a new window from this one.
    notice->LblInfo->setText(QStringLiteral("factura.pdf"));
    ModNotificacion::MuestraNotificacion(*notice, 1, 220, 5, 6375, 2190);
    ModNotificacion::NoticeAnimation* animation = ModNotificacion::NoticeAnimation::of(*notice);
    ASSERT_NE(animation, nullptr);

    clock.advance(100); // 100 passes of 5 twips
    animation->tick();
    // The top moves down by the 500 twips the height loses, so the lower edge stays at 15600, on
    // the taskbar.
    EXPECT_EQ(animation->twips(), QRect(28800 - 6375, 16200 - 2190 - 600 + 500, 6375, 2190 - 500));
    unloadPending();
    // Pending deletions were just delivered, so this shows that none was queued while the notice
    // is still shrinking.
    ASSERT_FALSE(notice.isNull());

    // The clock allows far more passes than needed. After 334 passes the height is 2190 - 1670 =
    // 520, and one more makes it 515, the first value below 520.
    clock.advance(1000); // 335 passes in all bring it to 515
    animation->tick();
    unloadPending();
    EXPECT_TRUE(notice.isNull());
    EXPECT_FALSE(FrmNotificacionRecepcioon::isLoaded());
    // The next use loads a new notice with the design texts.
    EXPECT_EQ(FrmNotificacionRecepcioon::instance().LblInfo->text(), QStringLiteral("..."));
}

TEST_F(TransferNotice, ClosingBelow520UnloadsAtOnce)
{
    const ModNotificacion::ScopedScreenAreas screen({QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040)});
    QPointer<FrmNotificacionRecepcioon> notice = &FrmNotificacionRecepcioon::instance();
    ModNotificacion::MuestraNotificacion(*notice, 0, 220, 5, 6375, 2190);
    // The height passed here decides, not the 2190 shown before: 515 is already below 520, so no
    // animation starts.
    ModNotificacion::MuestraNotificacion(*notice, 1, 220, 5, 6375, 515);
    EXPECT_EQ(ModNotificacion::NoticeAnimation::of(*notice), nullptr);
    unloadPending();
    EXPECT_TRUE(notice.isNull());
}

TEST_F(TransferNotice, AtTheTopTheNoticeShrinksWithoutMoving)
{
    const ModNotificacion::ScopedScreenAreas screen({QRect(0, 0, 1920, 1080), QRect(0, 40, 1920, 1040)});
    FrmNotificacionRecepcioon& notice = FrmNotificacionRecepcioon::instance();
    ModNotificacion::MuestraNotificacion(notice, 0, 220, 5, 6375, 2190);
    EXPECT_EQ(twips(notice).topLeft(), QPoint(28800 - 6375, 600));
    ModNotificacion::MuestraNotificacion(notice, 1, 220, 5, 6375, 2190);
    ModNotificacion::NoticeAnimation* animation = ModNotificacion::NoticeAnimation::of(notice);
    ASSERT_NE(animation, nullptr);
    clock.advance(100);
    animation->tick();
    // Under a top bar the upper edge stays at 600 and only the height drops, from 2190 to 1690.
    EXPECT_EQ(animation->twips(), QRect(28800 - 6375, 600, 6375, 1690));
}

TEST_F(TransferNotice, ALowNoticeGrowsUpwardsUntilTallerThan1515)
{
    const ModNotificacion::ScopedScreenAreas screen({QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040)});
    FrmNotificacionRecepcioon& notice = FrmNotificacionRecepcioon::instance();
    ModNotificacion::MuestraNotificacion(notice, 0, 255, 5, 6375, 1000);
    EXPECT_NEAR(notice.windowOpacity(), 1.0, 0.001);
    ModNotificacion::NoticeAnimation* animation = ModNotificacion::NoticeAnimation::of(notice);
    ASSERT_NE(animation, nullptr);
    const int top = 16200 - 1000 - 600;
    clock.advance(10'000);
    animation->tick();
    // 104 passes: 1000 + 520 is the first height above 1515.
    EXPECT_EQ(animation->twips(), QRect(28800 - 6375, top - 520, 6375, 1520));
    // 14080 and 1520 twips are not whole pixels, so the expected geometry goes through the same
    // conversion as the window instead of the twips() helper, which multiplies back from rounded
    // pixels.
    EXPECT_EQ(notice.geometry(), sys::twipsToPixels(28800 - 6375, top - 520, 6375, 1520));
    EXPECT_EQ(ModNotificacion::NoticeAnimation::of(notice), nullptr);
    EXPECT_TRUE(notice.isVisible());
}

TEST_F(TransferNotice, WithoutATaskbarTheNoticeKeepsItsSizeInTheCorner)
{
    const ModNotificacion::ScopedScreenAreas screen({QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1080)});
    FrmNotificacionRecepcioon& notice = FrmNotificacionRecepcioon::instance();
    // Must be read before the notice is shown. Without a taskbar the 6375 × 2190 passed below is
    // not applied, and the corner is worked out from this size.
    const QSize designed(notice.width() * 15, notice.height() * 15);
    ModNotificacion::MuestraNotificacion(notice, 0, 220, 5, 6375, 2190);
    EXPECT_EQ(twips(notice), QRect(QPoint(28800 - designed.width(), 16200 - designed.height()), designed));
}

} // namespace
