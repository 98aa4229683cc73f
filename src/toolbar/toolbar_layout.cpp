/*
 * Turns the model's items and settings into a scene of rectangles, texts and looks, all in twips.
 * LayoutItems walks the slots in order, skips hidden ones and advances a pen position along the
 * toolbar's direction, while LayoutItem places the parts of each item around its box. UtilVinto in
 * title-only mode takes a separate path that flows text tiles into rows. itemAt then reads the
 * finished scene, so hit testing needs no measuring of its own.
 */
#include "toolbar/toolbar_layout.h"

#include "core/text.h"
#include "toolbar/caption_fit.h"
#include "toolbar/item_icons.h"
#include "toolbar/toolbar_colors.h"
#include "toolbar/toolbar_model.h"

#include <algorithm>

namespace toolbar {

namespace {

constexpr double HorizontalBandTop = 975;
constexpr double VerticalBandLeft = 1020;
constexpr double CaptionRoom = 400;

// The layout loops run over all slots, so this check keeps spare slots at or past Count out of the
// scene.
bool shownAt(const ToolbarModel& model, int slot)
{
    return slot < model.Count() && model.item(slot).Visible;
}

double captionHeight(const ItemLook& look, const TextMeasure& measure)
{
    // Measures a fixed sample rather than the caption, so items with the same font get equally
    // tall strips. The floor of 400 matches CaptionRoom, the height reserved under each vertical
    // item.
    return std::max(measure.textHeight(QStringLiteral("Ag"), look.captionFont) + 45, 400.0);
}

QString fittedCaption(const ToolbarModel& model, int slot, const ItemLook& look, double maxWidth,
                      const TextMeasure& measure)
{
    return withNoBreakSpaces(FitCaption(model.item(slot).Caption, maxWidth, look.captionFont, measure));
}

// The check box sits 14 twips inside the surface's right and top edges.
std::optional<CheckMark> checkMarkFor(const ToolbarModel& model, int slot, const QRectF& surface, const ItemLook& look)
{
    // TBarRep gives these two items a mark even when they are not checkable; boxed is then false
    // and only the place is cleared. UtilVinto gives a mark to checkable items alone.
    const QString key = model.item(slot).Key.toUpper();
    if (model.kind() == ToolbarKind::TBarRep) {
        if (key != u"IMPRESORA" && key != u"COMPARTIR")
            return std::nullopt;
    } else if (!look.checkable) {
        return std::nullopt;
    }
    // The 230-twip box plus the 14-twip margin make 244. On an 870-twip surface x is 626, so the
    // box ends at 856. The cleared square reaches 4 twips further on every side.
    const double x = std::max(surface.width() - 244, 0.0);
    const double y = 14;
    CheckMark mark;
    mark.cleared = QRectF(surface.left() + x - 4, surface.top() + 10, 238, 238);
    mark.boxed = look.checkable;
    mark.origin = QPointF(surface.left() + x, surface.top() + y);
    mark.ticked = look.ticked;
    return mark;
}

std::optional<AttentionDot> attentionDotFor(const ToolbarItem& it, const QRectF& surface, const ItemLook& look)
{
    // A badge count takes precedence over the dot, as both sit in the upper right corner.
    if (!it.Attention || it.Badge >= 1)
        return std::nullopt;
    // With a radius of 70 the dot ends 28 twips inside the right edge. The floor of 70 keeps its
    // left side on the surface when the box is narrow.
    const double cx = std::max(surface.width() - 98, 70.0);
    const double cy = 98;
    AttentionDot dot;
    dot.centre = QPointF(surface.left() + cx, surface.top() + cy);
    dot.colour = it.AttentionColor;
    dot.shadowCentre = dot.centre + QPointF(10, 10);
    dot.shadowColour = ShiftColor(look.back, -45);
    return dot;
}

// Places the caption, badge, icon canvas and marks of one item around its box.
void LayoutItem(const ToolbarModel& model, ItemScene& scene, const TextMeasure& measure)
{
    const ToolbarSettings& s = model.settings();
    const ToolbarItem& it = model.item(scene.slot);
    const QRectF& box = scene.box;
    const double L = box.left();
    const double T = box.top();
    const double W = box.width();
    const double H = box.height();
    const bool rep = model.kind() == ToolbarKind::TBarRep;

    // Here the caption is a strip at the foot of the box and follows ShowCaptions. Otherwise, for
    // an UtilVinto item without a picture, the caption fills the box and is shown whatever
    // ShowCaptions says.
    if (rep || it.HasCustomPicture) {
        const double top = rep ? T + H - 12 : T + H + 10;
        scene.caption = QRectF(L, top, W, captionHeight(scene.look, measure));
        scene.captionWraps = false;
        scene.captionShown = s.ShowCaptions;
    } else {
        scene.caption = box;
        scene.captionWraps = true;
        scene.captionShown = true;
    }
    scene.captionText = fittedCaption(model, scene.slot, scene.look, W - 20, measure);

    if (!rep && it.Attention && it.Badge < 1)
        scene.badge = QRectF(L + W - 210, T + 60, 180, 180);
    else
        scene.badge = QRectF(L + W - 315, T + 75, 240, 225);
    scene.badgeShown = it.Badge > 0;

    scene.iconShown = it.HasCustomPicture;
    if (scene.iconShown)
        scene.icon = IconForState(model, scene.slot);
    scene.check = checkMarkFor(model, scene.slot, box, scene.look);
    if (!rep)
        scene.dot = attentionDotFor(it, box, scene.look);
}

ItemScene sceneFor(const ToolbarModel& model, int slot)
{
    ItemScene scene;
    scene.slot = slot;
    scene.look = PaintItem(model, slot);
    scene.toolTip = model.item(slot).ToolTip;
    return scene;
}

// Title-only mode: each item is a text tile; the tiles flow left to right and wrap into rows.
void LayoutTitlesOnly(const ToolbarModel& model, QSizeF surface, const TextMeasure& measure, ToolbarScene& out)
{
    const ToolbarSettings& s = model.settings();
    // A negative ItemGap can tighten the tiles, but they stay at least 15 twips apart.
    const double gap = std::max(static_cast<double>(s.ItemGap) + 90, 15.0);
    double tileHeight = s.ItemHeight / 2;
    if (tileHeight <= 0)
        tileHeight = 300;
    tileHeight = std::clamp(tileHeight, 255.0, 420.0);
    // The lower bound of 690 keeps the tile width positive on a very narrow surface: the widest
    // tile is then 600.
    const double usable = std::max(surface.width() - 90, 690.0);
    double x = 90;
    double y = 45;
    for (int i = 0; i < model.slotCount(); ++i) {
        if (!shownAt(model, i))
            continue;
        ItemScene scene = sceneFor(model, i);
        const double textWidth = measure.textWidth(model.item(i).Caption, scene.look.captionFont);
        // The cap comes last, so it wins over the 780 minimum when the surface is narrow.
        const double w = std::min(std::max(textWidth + 420, 780.0), usable - 90);
        // The first tile of a row never wraps, which prevents an empty row before a tile that is
        // too wide.
        if (x > 90 && x + w > usable) {
            x = 90;
            y += tileHeight + 30;
        }
        scene.box = QRectF(x, y, w, tileHeight);
        // boxShown stays false for a tile, so itemAt finds it through this caption rectangle.
        scene.caption = scene.box;
        scene.captionShown = true;
        scene.captionText = fittedCaption(model, i, scene.look, w - 30, measure);
        out.items.push_back(scene);
        x += w + gap;
    }
}

// The number of items shown (slots below Count whose Visible is True).
int CountVisibleItems(const ToolbarModel& model)
{
    int n = 0;
    for (int i = 0; i < model.Count(); ++i) {
        if (model.item(i).Visible)
            ++n;
    }
    return n;
}

// The gap between vertical items: 20 twips, shrunk (not below 0) when the items would not fit.
double verticalSlack(const ToolbarModel& model, QSizeF surface, double H)
{
    double g = 20;
    const int n = CountVisibleItems(model);
    if (n > 1) {
        const double top = model.settings().TopOffset + 80;
        // Shares the height left after boxes and caption strips among the n - 1 gaps. Five items
        // of height 660 with TopOffset 10 on a surface 5490 high leave 40 twips, so each gap is
        // 10.
        const double s = (surface.height() - 60 - top - n * H - n * CaptionRoom) / (n - 1);
        if (s < g)
            g = s;
        if (g < 0)
            g = 0;
    }
    return g;
}

} // namespace

ToolbarScene LayoutItems(const ToolbarModel& model, QSizeF surface, const TextMeasure& measure)
{
    const ToolbarSettings& s = model.settings();
    const bool rep = model.kind() == ToolbarKind::TBarRep;
    ToolbarScene out;
    out.back = model.ControlBackColor();
    out.iconPx = s.IconPx;
    if (!rep && s.SoloTitulo) {
        LayoutTitlesOnly(model, surface, measure, out);
        return out;
    }

    const double W = ItemBoxWidth;
    // TBarRep ignores the ItemHeight setting, and UtilVinto falls back to the design height when
    // it is zero or negative.
    const double H = !rep && s.ItemHeight > 0 ? s.ItemHeight : ItemBoxHeight;
    // With automatic orientation a square surface counts as horizontal.
    out.horizontal = s.AutoOrientacion ? surface.width() >= surface.height() : s.Horizontal;

    out.fillColour = model.SeparatorColor();
    // The band starts beyond the items: a vertical box runs from 120 to 990 and the band begins at
    // 1020. A surface that ends sooner gets no band.
    if (out.horizontal && surface.height() > HorizontalBandTop)
        out.fillBand = QRectF(QPointF(0, HorizontalBandTop), QPointF(surface.width(), surface.height()));
    else if (!out.horizontal && surface.width() > VerticalBandLeft)
        out.fillBand = QRectF(QPointF(VerticalBandLeft, 0), QPointF(surface.width(), surface.height()));

    const bool slackRule = rep || s.ShowCaptions;
    const double g = slackRule ? verticalSlack(model, surface, H) : 20;
    double step;
    // In a horizontal bar the step is the box width, 120 twips and, for UtilVinto only, ItemGap.
    // TBarRep boxes thus start at 120, 1110 and 2100.
    if (out.horizontal)
        step = W + 120 + (rep ? 0 : s.ItemGap);
    else if (rep)
        step = H + CaptionRoom + g;
    else
        step = s.ShowCaptions ? H + CaptionRoom + g + s.ItemGap : H + s.ItemGap;

    const QString groupTag = core::trim(s.GroupBreakAfterTag).toUpper();
    double x = 120;
    double y = out.horizontal ? s.TopOffset - 60 : s.TopOffset + 80;
    for (int i = 0; i < model.slotCount(); ++i) {
        if (!shownAt(model, i))
            continue;
        ItemScene scene = sceneFor(model, i);
        scene.box = QRectF(x, y, W, H);
        scene.boxShown = true;
        LayoutItem(model, scene, measure);
        out.items.push_back(scene);

        double advance = step;
        // The extra gap follows the item whose key matches, so it moves only the items after it.
        // The comparison ignores case.
        if (s.GroupGap > 0 && !groupTag.isEmpty() && model.item(i).Key.toUpper() == groupTag)
            advance += s.GroupGap;
        (out.horizontal ? x : y) += advance;
    }
    return out;
}

int itemAt(const ToolbarScene& scene, QPointF point)
{
    // Searched from the back, so the item laid out last wins an overlap.
    for (auto it = scene.items.rbegin(); it != scene.items.rend(); ++it) {
        const bool onBox = (it->boxShown || it->iconShown) && it->box.contains(point);
        const bool onCaption = it->captionShown && it->caption.contains(point);
        const bool onBadge = it->badgeShown && it->badge.contains(point);
        if (onBox || onCaption || onBadge)
            return it->slot;
    }
    return -1;
}

} // namespace toolbar
