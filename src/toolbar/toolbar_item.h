#pragma once

#include "core/ole_color.h"

#include <QImage>
#include <QString>

#include <cstdint>

namespace toolbar {

// One item slot of a toolbar control. A default-constructed item is a reset slot.
struct ToolbarItem {
    QString Key;
    QString Caption;
    QString ToolTip;
    QString IconFile;
    QString IconOverFile;
    QString IconDisFile;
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
