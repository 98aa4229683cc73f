/*
 * Works out how one item looks from the model's settings and the item's state, without drawing
 * anything. PaintItem sets the state flags first, because the colours, the font size and the
 * border are chosen from them.
 */
#include "toolbar/item_look.h"

#include "toolbar/toolbar_colors.h"
#include "toolbar/toolbar_model.h"

namespace toolbar {

using core::rgb;

QString badgeText(int badge)
{
    if (badge >= 100)
        return QStringLiteral("99+");
    if (badge >= 1)
        return QString::number(badge);
    return {};
}

ItemLook PaintItem(const ToolbarModel& model, int slot)
{
    const ToolbarSettings& s = model.settings();
    const ToolbarItem& it = model.item(slot);
    const bool rep = model.kind() == ToolbarKind::TBarRep;
    const bool titles = !rep && s.SoloTitulo;

    ItemLook look;
    look.enabled = model.isEnabledForPaint(slot);
    look.checkable = model.ItemCheckableAt(slot);
    look.ticked = model.ItemCheckedAt(slot);
    // A checkable item is never painted as active or hovered, even when the model's index points
    // at it; its tick carries the state.
    look.active = slot == model.ActiveIndex() && !look.checkable;
    look.hovered = slot == model.HoverIndex() && !look.checkable;
    look.hasIcon = !rep && !titles && model.HasIcon(slot);

    const core::OleColor normal = rep ? s.NormalBackColor : model.BarBackColor();
    if (rep)
        look.back = s.NormalBackColor;
    else
        look.back = look.active || look.hovered ? model.HighlightBackColor() : model.BarBackColor();
    // Style 5 replaces the back colour chosen above for active and hovered items; the disabled
    // case follows and so wins over both.
    if (s.Style == 5) {
        if (look.active)
            look.back = ShiftColor(normal, -20);
        else if (look.hovered)
            look.back = normal;
    }
    if (!look.enabled)
        look.back = ShiftColor(normal, -6);

    if (!look.enabled)
        look.captionColor = titles ? rgb(155, 155, 155) : rgb(138, 138, 138);
    else if (look.active)
        look.captionColor = rgb(250, 250, 250);
    else
        look.captionColor = rgb(255, 255, 255);

    look.captionFont.family = model.captionFontName();
    look.captionFont.pointSize = BaseCaptionFontSize;
    // A caption without an icon beside it gets 11 points instead of 9, except on a TBarRep bar,
    // which stays at 9.
    if (!rep && (titles || !look.hasIcon))
        look.captionFont.pointSize = BaseCaptionFontSize + 2;

    look.badgeText = badgeText(it.Badge);
    look.badgeBack = !rep && it.Attention && it.Badge > 0 ? it.AttentionColor : rgb(0, 120, 215);
    look.badgeTextColor = look.enabled ? rgb(255, 255, 255) : rgb(120, 120, 120);
    look.boxBorder = !rep && !look.hasIcon;
    return look;
}

} // namespace toolbar
