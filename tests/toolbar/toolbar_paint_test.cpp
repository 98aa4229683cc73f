/*
 * Checks what the toolbars draw by rendering them into an image and comparing single pixels with
 * exact colours. The settings file is written before a test builds its bar, because the bar takes
 * its style from there when its properties are initialised. The tests then change state through
 * the bar's methods, grab it again and compare. Sample points are fixed positions, so a change of
 * the item geometry breaks them even where the colours are still right.
 */
#include "toolbar_fixture.h"

#include "toolbar/tbar_rep.h"
#include "toolbar/toolbar_colors.h"
#include "toolbar/util_vinto.h"

#include <QImage>
#include <QTest>

using core::rgb;
using toolbar::testing::ToolbarFixture;

using toolbar::testing::s;
using toolbar::testing::writePng;

namespace {

// A style colour keeps red in the low byte: 13404768 is red 96, green 138, blue 204. QRgb keeps
// blue there, so the number has to be taken apart channel by channel.
QColor qcolor(core::OleColor c)
{
    return QColor(core::redOf(c), core::greenOf(c), core::blueOf(c));
}

// Renders at 15 twips per pixel: item n's box is x 8 + 80n .. 79 + 80n, y -3 .. 40 (72 x 44 pixels).
// The user's stored style 1 is style 2: (42, 42, 42).
class PaintTest : public ToolbarFixture {
protected:
    void SetUp() override { writeSettings(s(u"[OPERADORStyles]\nStyles=1\n")); }

    // grab() renders the widget anew, shown or not, so calls before and after a state change can
    // be compared. The point is used as an image pixel, which equals the widget coordinate at a
    // device pixel ratio of 1.
    static QColor pixel(QWidget& w, QPoint p) { return w.grab().toImage().pixelColor(p); }

    QString iconFolder()
    {
        QDir(programDir.path()).mkpath(s(u"iconos"));
        return programFile(s(u"iconos"));
    }

    // Sizes are given in twips: 8295 x 855 becomes 553 x 57 pixels. The five items end at x 399,
    // which leaves x 500 as bare background.
    void reportBar(TBarRep& bar, int heightTwips = 855)
    {
        bar.UserControl_InitProperties();
        bar.resize(8295 / 15, heightTwips / 15);
    }
};

TEST_F(PaintTest, BackgroundTakesTheStyleColour)
{
    TBarRep bar;
    reportBar(bar);
    for (int style = 1; style <= 5; ++style) {
        bar.ApplyColorStyle(style);
        EXPECT_EQ(pixel(bar, {500, 20}), qcolor(toolbar::styleColors(style).normalBack)) << style;
    }
}

TEST_F(PaintTest, FillBandOnlyBelowATallStrip)
{
    TBarRep bar;
    reportBar(bar, 855);
    EXPECT_EQ(pixel(bar, {500, 50}), QColor(42, 42, 42));
    // 1200 twips are 80 pixels. The strip keeps its own colour at y 64 and the band has begun by y
    // 66; the 57 pixel bar above ends before that.
    bar.resize(8295 / 15, 1200 / 15);
    EXPECT_EQ(pixel(bar, {500, 64}), QColor(42, 42, 42));
    EXPECT_EQ(pixel(bar, {500, 66}), QColor(70, 70, 70));
}

TEST_F(PaintTest, DisabledItemIsSixStepsDarker)
{
    TBarRep bar;
    reportBar(bar);
    bar.ApplyColorStyle(1);
    EXPECT_EQ(pixel(bar, {12, 5}), qcolor(rgb(96, 138, 204)));
    bar.SetItemEnabled(s(u"PANTALLA"), false);
    EXPECT_EQ(pixel(bar, {12, 5}), qcolor(rgb(90, 132, 198)));
    // Item 1 starts at x 88 and must keep the style colour, as the darkening belongs to the
    // disabled item and not to the bar.
    EXPECT_EQ(pixel(bar, {92, 5}), qcolor(rgb(96, 138, 204)));
}

TEST_F(PaintTest, BadgeShowsOnlyWithACount)
{
    TBarRep bar;
    reportBar(bar);
    const QPoint inBadge(48, 3);
    EXPECT_EQ(pixel(bar, inBadge), QColor(42, 42, 42));
    bar.SetItemBadge(s(u"PANTALLA"), 150);
    EXPECT_EQ(pixel(bar, inBadge), QColor(0, 120, 215));
    bar.SetItemBadge(s(u"PANTALLA"), 0);
    EXPECT_EQ(pixel(bar, inBadge), QColor(42, 42, 42));
}

TEST_F(PaintTest, CheckedItemShowsAWhiteTick)
{
    TBarRep bar;
    reportBar(bar);
    const QPoint onTick(121, 9); // the low point of the tick of item 1
    const QPoint boxCorner(116, 12);
    EXPECT_EQ(pixel(bar, onTick), QColor(42, 42, 42));
    // Being checkable is enough for the box and the faint tick, 42 + 34 = 76. The white tick also
    // needs the checked state, which is refused until this line has run.
    bar.LetImpresoraCheckable(true);
    EXPECT_EQ(pixel(bar, boxCorner), QColor(238, 238, 238));
    EXPECT_EQ(pixel(bar, onTick), QColor(76, 76, 76)); // faint: 34 lighter
    bar.LetImpresoraChecked(true);
    EXPECT_EQ(pixel(bar, onTick), QColor(255, 255, 255));
}

TEST_F(PaintTest, AttentionDotHasAShadowDownAndRight)
{
    UtilVinto bar;
    bar.UserControl_InitProperties();
    bar.resize(12255 / 15, 975 / 15);
    bar.SetItemAttention(s(u"NUEVO"), true, rgb(0, 200, 0));
    const QImage image = bar.grab().toImage();
    const QColor dot(0, 200, 0);
    // Shifting 42 by -45 stops at 0, so the shadow searched for is pure black.
    const QColor shadow = qcolor(toolbar::ShiftColor(rgb(42, 42, 42), -45));
    QPointF dotSum, shadowSum;
    int dots = 0, shadows = 0;
    for (int y = 0; y < 14; ++y) {
        for (int x = 50; x < 70; ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c == dot) {
                dotSum += QPointF(x, y);
                ++dots;
            } else if (c == shadow) {
                shadowSum += QPointF(x, y);
                ++shadows;
            }
        }
    }
    // Both counts are divisors below, so they are asserted. 70 twips are about 4.7 pixels, an area
    // of some 68; blended edge pixels match neither colour, hence the lower limit of 40.
    ASSERT_GT(dots, 40); // a disc of 70 twips radius
    ASSERT_GT(shadows, 0);
    EXPECT_EQ(image.pixelColor(59, 3), dot);
    EXPECT_GT(shadowSum.x() / shadows, dotSum.x() / dots);
    EXPECT_GT(shadowSum.y() / shadows, dotSum.y() / dots);
}

TEST_F(PaintTest, WidePngIsFittedAndCentred)
{
    // The 2:1 picture is limited by the 42 pixel width. Its left edge is 8 + (58 - 42) / 2 = 16
    // and its top -3 + 11 = 8, the half pixel being dropped; the last red column is 57 and the
    // last row 28.
    writePng(iconFolder() + s(u"/PANTALLA.png"), {256, 128}, Qt::red);
    TBarRep bar;
    reportBar(bar);
    bar.LoadIconsFromFolder(iconFolder());
    const QImage image = bar.grab().toImage();
    // 42 x 21 at (8, 11) in the 58 x 44 box at (8, -3)
    for (QPoint inside : {QPoint(16, 8), QPoint(57, 8), QPoint(16, 28), QPoint(57, 28)})
        EXPECT_EQ(image.pixelColor(inside), QColor(Qt::red)) << inside.x() << "," << inside.y();
    // One pixel beyond the left, right, top and bottom edge in turn, so a picture shifted by a
    // single pixel fails.
    for (QPoint outside : {QPoint(15, 8), QPoint(58, 8), QPoint(16, 7), QPoint(16, 29)})
        EXPECT_EQ(image.pixelColor(outside), QColor(42, 42, 42)) << outside.x() << "," << outside.y();
}

TEST_F(PaintTest, StateIconSwapsOnHoverAndDisable)
{
    writePng(iconFolder() + s(u"/PANTALLA.png"), {42, 42}, Qt::red);
    writePng(iconFolder() + s(u"/pantalla_over.png"), {42, 42}, Qt::green);
    writePng(iconFolder() + s(u"/PANTALLA_DIS.png"), {42, 42}, Qt::blue);
    TBarRep bar;
    reportBar(bar);
    bar.LoadIconsFromFolder(iconFolder());
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    const QPoint centre(32, 19);
    EXPECT_EQ(pixel(bar, centre), QColor(Qt::red));
    QTest::mouseMove(&bar, centre);
    EXPECT_EQ(pixel(bar, centre), QColor(Qt::green));
    QTest::mouseMove(&bar, QPoint(500, 20));
    EXPECT_EQ(pixel(bar, centre), QColor(Qt::red));
    bar.SetItemEnabled(s(u"PANTALLA"), false);
    EXPECT_EQ(pixel(bar, centre), QColor(Qt::blue));
    bar.SetItemEnabled(s(u"PANTALLA"), true);
    // The item itself is enabled again, so blue now comes from the control as a whole being
    // disabled.
    bar.LetEnabled(false);
    EXPECT_EQ(pixel(bar, centre), QColor(Qt::blue));
}

TEST_F(PaintTest, IconsAreReadOnceNotOnEveryPaint)
{
    writePng(iconFolder() + s(u"/PANTALLA.png"), {42, 42}, Qt::red);
    writePng(iconFolder() + s(u"/PANTALLA_over.png"), {42, 42}, Qt::green);
    TBarRep bar;
    reportBar(bar);
    bar.LoadIconsFromFolder(iconFolder());
    // Nothing has been painted yet, so the hover picture too must be in memory once the load
    // returns. With the folder still there the test would prove nothing, hence the assert.
    ASSERT_TRUE(QDir(iconFolder()).removeRecursively());
    bar.SetHoverItem(0);
    const QPoint centre(32, 19);
    EXPECT_EQ(pixel(bar, centre), QColor(Qt::green));
    bar.SetHoverItem(-1);
    EXPECT_EQ(pixel(bar, centre), QColor(Qt::red));
}

} // namespace
