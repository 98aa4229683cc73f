#pragma once

#include "core/ole_color.h"
#include "toolbar/item_look.h"

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>
#include <vector>

namespace toolbar {

class TextMeasure;
class ToolbarModel;

// The design size of an item box, which sets the size of every item: wide enough for the captions of the
// program's toolbars in the windows' narrow face, and narrow enough that the cash report window's five items
// end before its template controls.
inline constexpr double ItemBoxWidth = 870;
inline constexpr double ItemBoxHeight = 660;

// The check box of a checkable item (or, in TBarRep, the cleared place of one).
struct CheckMark {
    QRectF cleared;     // filled with the item's back colour first
    bool boxed = false; // the outline and tick are drawn
    QPointF origin;     // upper left corner of the 230-twip box
    bool ticked = false;
};

// The attention mark of an item without a badge count.
struct AttentionDot {
    QPointF centre;
    double radius = 70;
    core::OleColor colour = 0;
    QPointF shadowCentre;
    core::OleColor shadowColour = 0;
};

// One shown item: where its parts are and how they look. All in twips, in the control's coordinates.
struct ItemScene {
    int slot = -1;
    ItemLook look;
    QRectF box;
    bool boxShown = false;
    bool iconShown = false; // the icon canvas covers the box
    QImage icon;            // the picture for the item's state
    QRectF caption;
    QString captionText; // fitted, with no-break spaces
    bool captionShown = false;
    bool captionWraps = false;
    QRectF badge;
    bool badgeShown = false;
    std::optional<CheckMark> check;
    std::optional<AttentionDot> dot;
    QString toolTip;
};

struct ToolbarScene {
    core::OleColor back = 0;
    bool horizontal = false;
    std::optional<QRectF> fillBand;
    core::OleColor fillColour = 0;
    int iconPx = 0;               // the side of the square that icons are fitted into
    std::vector<ItemScene> items; // in slot order, shown items only
};

// Lays out every item of the control for a surface of the given size in twips.
ToolbarScene LayoutItems(const ToolbarModel& model, QSizeF surface, const TextMeasure& measure);

// The slot whose visible parts hold the point (the later item wins where they overlap), or -1.
int itemAt(const ToolbarScene& scene, QPointF point);

} // namespace toolbar
