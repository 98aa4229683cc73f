/*
 * Checks the geometry of toolbar scenes, the shortening of captions and the search for the item
 * under a point, all in twips and without a widget. A test changes a model's items or settings,
 * lays it out for a given size and compares the result with rectangles worked out by hand. A scene
 * is a result of its own and does not follow later changes to the model, so the tests lay out
 * again after each change. The observer is there because a model needs one; its log is not read
 * here.
 */
#include "recording_observer.h"
#include "toolbar_fixture.h"

#include "toolbar/caption_fit.h"
#include "toolbar/toolbar_layout.h"

#include <gtest/gtest.h>

using namespace toolbar;
using toolbar::testing::RecordingObserver;
using toolbar::testing::TestModel;

using toolbar::testing::s;

namespace {

// Every character is 100 twips wide and 200 high, so fits are easy to follow.
class FixedMeasure : public TextMeasure {
public:
    // The font is ignored, so the results do not depend on the fonts installed on the machine.
    double textWidth(const QString& text, const CaptionFont&) const override { return 100.0 * text.size(); }
    double textHeight(const QString&, const CaptionFont&) const override { return 200; }
};

// The observer is declared before the models because they are constructed with a reference to it.
class LayoutTest : public ::testing::Test {
protected:
    RecordingObserver events;
    TestModel rep{ToolbarKind::TBarRep, events};
    TestModel vinto{ToolbarKind::UtilVinto, events};
    FixedMeasure measure;

    void SetUp() override
    {
        rep.InitProperties(2, 630);
        vinto.InitProperties(2, 630);
    }

    ToolbarScene layout(const ToolbarModel& m, double w, double h) { return LayoutItems(m, QSizeF(w, h), measure); }

    // The top left corners of the boxes in scene order, which leaves out hidden slots.
    static std::vector<QPointF> origins(const ToolbarScene& scene)
    {
        std::vector<QPointF> out;
        for (const ItemScene& it : scene.items)
            out.push_back(it.box.topLeft());
        return out;
    }
};

TEST_F(LayoutTest, HiddenSlotsTakeNoRoom)
{
    rep.ClearItems();
    for (int i = 0; i < 10; ++i)
        rep.AddItem(QStringLiteral("K%1").arg(i), QStringLiteral("C%1").arg(i));
    // Slots 1, 4 and 7 stay visible. They close up to x = 120, 1110 and 2100, while each scene
    // item keeps its slot number in the model; an index into scene.items is therefore not a slot.
    for (int i : {0, 2, 3, 5, 6, 8, 9})
        rep.SetItemVisible(QStringLiteral("K%1").arg(i), false);

    const ToolbarScene scene = layout(rep, 8295, 855);
    ASSERT_TRUE(scene.horizontal);
    ASSERT_EQ(scene.items.size(), 3u);
    EXPECT_EQ(scene.items[0].slot, 1);
    EXPECT_EQ(scene.items[2].slot, 7);
    EXPECT_EQ(origins(scene), (std::vector<QPointF>{{120, -50}, {1110, -50}, {2100, -50}}));
    EXPECT_EQ(scene.items[0].box.size(), QSizeF(870, 660));
}

TEST_F(LayoutTest, OrientationFollowsTheShapeUnlessFixed)
{
    // A square counts as horizontal; one twip less in width makes the bar vertical.
    EXPECT_TRUE(layout(rep, 2000, 2000).horizontal);
    EXPECT_FALSE(layout(rep, 1999, 2000).horizontal);
    // With the automatic choice off, the Horizontal setting decides even against the shape of the
    // bar.
    rep.mutableSettings().AutoOrientacion = false;
    rep.mutableSettings().Horizontal = true;
    EXPECT_TRUE(layout(rep, 1000, 5000).horizontal);
    rep.mutableSettings().Horizontal = false;
    EXPECT_FALSE(layout(rep, 9000, 800).horizontal);
}

// A horizontal strip is 975 twips high and a vertical one 1020 wide. At exactly that size there is
// no band; a height of 976 gives a band one twip high, and a width of 1500 leaves 480.
TEST_F(LayoutTest, FillBandOnlyBeyondTheItemStrip)
{
    struct Row {
        double w, h;
        std::optional<QRectF> band;
    };
    const Row rows[] = {
        {8000, 975, std::nullopt},
        {8000, 976, QRectF(0, 975, 8000, 1)},
        {1020, 6000, std::nullopt},
        {1500, 6000, QRectF(1020, 0, 480, 6000)},
    };
    for (const Row& r : rows) {
        const ToolbarScene scene = layout(rep, r.w, r.h);
        EXPECT_EQ(scene.fillBand, r.band) << r.w << "x" << r.h;
    }
    EXPECT_EQ(layout(rep, 8000, 2000).fillColour, core::rgb(70, 70, 70));
}

TEST_F(LayoutTest, GroupGapFollowsTheTaggedItem)
{
    struct Row {
        float gap;
        const char16_t* tag;
        // Where the third item would stand if the extra gap came before it. The item itself stays
        // at 2100, and the one after it is expected at this value plus 990, so 3330 with the gap
        // and 3090 without.
        double thirdX;
    };
    const Row rows[] = {
        {240, u" consultar ", 2100 + 240},
        {0, u"consultar", 2100},
        {240, u"", 2100},
        {240, u"NADA", 2100},
    };
    // The key already exists in slot 2, so this renames that item in lower case and adds no sixth
    // one.
    rep.AddItem(s(u"consultar"), s(u"Consultar"));
    for (const Row& r : rows) {
        rep.mutableSettings().GroupGap = r.gap;
        rep.mutableSettings().GroupBreakAfterTag = s(r.tag);
        const ToolbarScene scene = layout(rep, 8295, 855);
        EXPECT_EQ(scene.items[3].box.left(), r.thirdX + 990) << s(r.tag).toStdString();
        EXPECT_EQ(scene.items[2].box.left(), 2100) << s(r.tag).toStdString();
    }
}

TEST_F(LayoutTest, VerticalGapShrinksWhenItemsDoNotFit)
{
    vinto.ClearItems();
    vinto.mutableSettings().ItemHeight = 720;
    for (int i = 0; i < 5; ++i)
        vinto.AddItem(QStringLiteral("K%1").arg(i), QStringLiteral("C%1").arg(i));

    ToolbarScene scene = layout(vinto, 1000, 4830);
    ASSERT_FALSE(scene.horizontal);
    EXPECT_EQ(scene.items[0].box.topLeft(), QPointF(120, 90));
    // Each item takes 720 for the box and 400 for the caption, so five need 5600 twips and do not
    // fit in 4830.
    EXPECT_EQ(scene.items[1].box.top(), 90 + 720 + 400); // five items: gap 0, they run past the bottom

    vinto.SetItemVisible(s(u"K3"), false);
    vinto.SetItemVisible(s(u"K4"), false);
    scene = layout(vinto, 1000, 4830);
    // Three items need only 3360 twips, which leaves room for the gap of 20.
    EXPECT_EQ(scene.items[1].box.top(), 90 + 720 + 400 + 20);

    vinto.SetItemVisible(s(u"K1"), false);
    vinto.SetItemVisible(s(u"K2"), false);
    // This bar is wider than high, so the one item left is laid out as a row; it must be in the
    // scene although the bar is lower than its box.
    scene = layout(vinto, 1000, 400);
    EXPECT_EQ(scene.items.size(), 1u);
}

TEST_F(LayoutTest, VerticalTBarRepStepsByItemCaptionAndGap)
{
    const ToolbarScene scene = layout(rep, 1000, 9000);
    // A step is 660 for the box, 400 for the caption and 20 for the gap, so the second box starts
    // at 1170.
    EXPECT_EQ(origins(scene)[1], QPointF(120, 90 + 660 + 400 + 20));
}

TEST_F(LayoutTest, UtilVintoWithoutCaptionsStacksItemsByHeightAndGap)
{
    vinto.mutableSettings().ShowCaptions = false;
    ToolbarScene scene = layout(vinto, 1000, 9000);
    EXPECT_EQ(scene.items[1].box.top() - scene.items[0].box.top(), 520);
    // A negative gap is allowed and makes the boxes overlap: 520 - 300 = 220.
    vinto.mutableSettings().ItemGap = -300;
    scene = layout(vinto, 1000, 9000);
    EXPECT_EQ(scene.items[1].box.top() - scene.items[0].box.top(), 220);
    vinto.mutableSettings().Horizontal = true;
    // Fixing the orientation turns the same narrow, high area into a row, where the step is
    // counted from the box width of 870 and a spacing of 120.
    vinto.mutableSettings().AutoOrientacion = false;
    scene = layout(vinto, 1000, 9000);
    EXPECT_EQ(scene.items[1].box.left() - scene.items[0].box.left(), 870 + 120 - 300);
}

TEST_F(LayoutTest, TBarRepCaptionSitsUnderTheBoxAndIsCut)
{
    rep.AddItem(s(u"PLANILLA"), s(u"Planilla de gastos"));
    ToolbarScene scene = layout(rep, 8295, 855);
    // This refers into the scene's item list, so it must not be used once scene has been assigned
    // again below.
    const ItemScene& pantalla = scene.items[0];
    // The caption starts 12 twips above the lower edge of the box, at 598, and so overlaps it
    // slightly.
    EXPECT_EQ(pantalla.caption, QRectF(120, -50 + 660 - 12, 870, 400));
    EXPECT_TRUE(pantalla.captionShown);
    EXPECT_FALSE(pantalla.captionWraps);
    EXPECT_EQ(scene.items[4].captionText, s(u"Cerrar"));
    // Eight characters of 100 twips fit into that width, five of the text and three dots.
    EXPECT_EQ(scene.items[5].captionText, s(u"Plani...")); // 850 twips wide at most
    EXPECT_EQ(pantalla.toolTip, s(u"Enviar a pantalla"));

    rep.mutableSettings().ShowCaptions = false;
    scene = layout(rep, 8295, 855);
    EXPECT_FALSE(scene.items[0].captionShown);
}

TEST_F(LayoutTest, UtilVintoCaptionCoversABoxWithoutItsOwnPicture)
{
    vinto.ClearItems();
    vinto.AddItem(s(u"ENVIAR"), s(u"Ir ya"));
    vinto.mutableSettings().ShowCaptions = false;
    // The item is copied because the scene it comes from is a temporary.
    const ItemScene it = layout(vinto, 12255, 975).items[0];
    EXPECT_EQ(it.caption, it.box);
    EXPECT_TRUE(it.captionWraps);
    // Captions are switched off, yet this one is shown: the item has no picture of its own, so the
    // text fills the box instead.
    EXPECT_TRUE(it.captionShown);
    // The blank becomes a no-break space, at which the wrapping text may not be split.
    EXPECT_EQ(it.captionText, QStringLiteral("Ir") + QChar(0xA0) + QStringLiteral("ya"));
    EXPECT_TRUE(it.look.boxBorder);
    EXPECT_EQ(it.look.captionFont.pointSize, BaseCaptionFontSize + 2);
}

// A count alone gives a blue badge, a mark alone gives a dot, and both together give a badge in
// the colour of the mark and no dot.
TEST_F(LayoutTest, BadgePlaceDependsOnAttention)
{
    vinto.SetItemBadge(s(u"NUEVO"), 3);
    vinto.SetItemAttention(s(u"BORRAR"), true);
    vinto.SetItemBadge(s(u"REPORTE"), 7);
    vinto.SetItemAttention(s(u"REPORTE"), true, core::rgb(0, 200, 0));
    const ToolbarScene scene = layout(vinto, 12255, 975);
    const ItemScene& counted = scene.items[0];
    EXPECT_TRUE(counted.badgeShown);
    EXPECT_EQ(counted.badge, QRectF(120 + 870 - 315, -50 + 75, 240, 225));
    EXPECT_EQ(counted.look.badgeText, s(u"3"));
    EXPECT_EQ(counted.look.badgeBack, core::rgb(0, 120, 215));
    EXPECT_FALSE(counted.dot.has_value());

    const ItemScene& marked = scene.items[1];
    EXPECT_FALSE(marked.badgeShown);
    // The rectangle is worked out even though the badge is not shown, and it is smaller than the
    // one for a count.
    EXPECT_EQ(marked.badge, QRectF(1110 + 870 - 210, -50 + 60, 180, 180));
    ASSERT_TRUE(marked.dot.has_value());
    EXPECT_EQ(marked.dot->centre, QPointF(1110 + 870 - 98, -50 + 98));
    EXPECT_EQ(marked.dot->shadowCentre, marked.dot->centre + QPointF(10, 10));
    EXPECT_EQ(marked.dot->colour, core::rgb(220, 64, 64));

    const ItemScene& both = scene.items[2];
    EXPECT_EQ(both.look.badgeBack, core::rgb(0, 200, 0));
    EXPECT_FALSE(both.dot.has_value());
}

TEST_F(LayoutTest, CheckBoxSitsInTheUpperRightCorner)
{
    rep.mutableSettings().ImpresoraCheckable = true;
    const ToolbarScene scene = layout(rep, 8295, 855);
    const ItemScene& impresora = scene.items[1];
    ASSERT_TRUE(impresora.check.has_value());
    EXPECT_TRUE(impresora.check->boxed);
    EXPECT_EQ(impresora.check->origin, QPointF(1110 + 870 - 244, -50 + 14));
    // The cleared area reaches 4 twips beyond the origin of the check box to the left and above: x
    // = 1732 and y = -40 against 1736 and -36.
    EXPECT_EQ(impresora.check->cleared, QRectF(1110 + 870 - 248, -50 + 10, 238, 238));

    const ItemScene& compartir = scene.items[3];
    ASSERT_TRUE(compartir.check.has_value());
    // Slot 3 carries a check without a box although the test sets nothing for it, while slot 0
    // carries none.
    EXPECT_FALSE(compartir.check->boxed);
    EXPECT_FALSE(scene.items[0].check.has_value());
}

TEST_F(LayoutTest, TitleTilesFlowAndWrap)
{
    vinto.ClearItems();
    vinto.mutableSettings().SoloTitulo = true;
    vinto.AddItem(s(u"A"), s(u"A"));                                  // 100 + 420 -> 780 at least
    vinto.AddItem(s(u"B"), s(u"Bastante largo"));                     // 1400 + 420 = 1820
    vinto.AddItem(s(u"C"), s(u"Un titulo largo largo largo de mas")); // wider than the row
    const ToolbarScene scene = layout(vinto, 3000, 2000);
    ASSERT_EQ(scene.items.size(), 3u);
    const double tile = 260;
    EXPECT_EQ(scene.items[0].caption, QRectF(90, 45, 780, tile));
    // The second tile starts at 960 and ends at 2780, inside the usable width, so it stays in the
    // first row.
    EXPECT_EQ(scene.items[1].caption, QRectF(90 + 780 + 90, 45, 1820, tile));
    // usable width 2910; the third tile is cut to 2820 and starts a row of its own
    EXPECT_EQ(scene.items[2].caption, QRectF(90, 45 + tile + 30, 2820, tile));
    // The text has 34 characters, but 2790 twips hold only 27, so 24 are kept and three dots
    // follow.
    EXPECT_EQ(scene.items[2].captionText.size(), 24 + 3); // 2790 twips for the text
    EXPECT_FALSE(scene.items[0].boxShown);
    EXPECT_FALSE(scene.fillBand.has_value());
}

TEST_F(LayoutTest, TitleTileHeightIsHalfTheItemHeightWithinLimits)
{
    vinto.mutableSettings().SoloTitulo = true;
    // Half of 480 would be 240 and is raised to 255; half of 2000 is lowered to 420. An item
    // height of zero is not raised to the lower limit but gives 300.
    const std::pair<float, double> rows[] = {{480, 255}, {520, 260}, {600, 300}, {2000, 420}, {0, 300}};
    for (const auto& [itemHeight, tile] : rows) {
        vinto.mutableSettings().ItemHeight = itemHeight;
        EXPECT_EQ(layout(vinto, 9000, 2000).items[0].caption.height(), tile) << itemHeight;
    }
}

TEST(FitCaption, CutsFromTheRightUntilItFits)
{
    struct Row {
        const char16_t* text;
        double width;
        const char16_t* fitted;
    };
    // Outer blanks are removed, and CR and LF become one blank each. A text of exactly the given
    // width is kept whole. "Pantallas" needs 900 of 800 twips, so five letters and the dots
    // remain. A blank before the dots stays, as in "Caja ...", and a width of 350 leaves room for
    // the dots alone.
    const Row rows[] = {
        {u"   ", 700, u""},
        {u" Cerrar ", 600, u"Cerrar"},
        {u"Abrir\r\nplanilla", 1500, u"Abrir  planilla"},
        {u"Pantalla", 800, u"Pantalla"},
        {u"Pantallas", 800, u"Panta..."},
        {u"Unidad de Negocio", 900, u"Unidad..."},
        {u"Caja chica", 800, u"Caja ..."},
        {u"Pantalla", 350, u"..."},
    };
    FixedMeasure measure;
    for (const Row& r : rows)
        EXPECT_EQ(FitCaption(s(r.text), r.width, {}, measure), s(r.fitted)) << s(r.text).toStdString();
}

TEST_F(LayoutTest, HitTestFindsTheItemUnderThePoint)
{
    rep.SetItemBadge(s(u"PANTALLA"), 2);
    const ToolbarScene scene = layout(rep, 8295, 855);
    EXPECT_EQ(itemAt(scene, QPointF(130, 0)), 0);
    // The caption runs from 598 to 998, so a click on it counts for the item above.
    EXPECT_EQ(itemAt(scene, QPointF(500, 700)), 0);   // the caption below the box
    // The first box ends at 990 and the second starts at 1110; the gap belongs to neither.
    EXPECT_EQ(itemAt(scene, QPointF(1050, 100)), -1); // between two items
    EXPECT_EQ(itemAt(scene, QPointF(1400, 100)), 1);
    EXPECT_EQ(itemAt(scene, QPointF(8000, 100)), -1);
}

} // namespace
