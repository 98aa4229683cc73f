#pragma once

#include "core/ole_color.h"
#include "toolbar/text_measure.h"

#include <QString>

namespace toolbar {

class ToolbarModel;

// The caption font size the item captions start from.
inline constexpr double BaseCaptionFontSize = 9;

// How one item is painted in its current state: colours, fonts and texts of its box, caption and badge.
struct ItemLook {
    bool enabled = false;
    bool checkable = false;
    bool ticked = false;
    bool active = false;
    bool hovered = false;
    bool hasIcon = false;
    core::OleColor back = 0;
    core::OleColor captionColor = 0;
    CaptionFont captionFont;
    QString badgeText;
    core::OleColor badgeBack = 0;
    core::OleColor badgeTextColor = 0;
    // UtilVinto: a single-line border round an item box without an icon.
    bool boxBorder = false;
};

ItemLook PaintItem(const ToolbarModel& model, int slot);

// "99+" from 100 up, the count from 1 to 99, "" otherwise.
QString badgeText(int badge);

} // namespace toolbar
