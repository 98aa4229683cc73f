#pragma once

#include "core/ole_color.h"

#include <QImage>
#include <QString>

#include <cstdint>

namespace toolbar {

// The pictures of an item's icon files, read once when the files are found; null where there is none.
struct IconPictures {
    QImage normal;
    QImage over;
    QImage disabled;
};

// One item slot of a toolbar control. A default-constructed item is a reset slot.
struct ToolbarItem {
    QString Key;
    QString Caption;
    QString ToolTip;
    QString IconFile;
    QString IconOverFile;
    QString IconDisFile;
    IconPictures Pictures;
    bool Visible = false;
    bool Enabled = true;
    std::int32_t Badge = 0;
    bool Attention = false;
    core::OleColor AttentionColor = core::rgb(220, 64, 64);
    bool Checkable = false;
    bool Checked = false;
    QImage CustomPicture; // null when the item has none
    bool HasCustomPicture = false;
};

} // namespace toolbar
