#pragma once

#include "core/ole_color.h"

namespace toolbar {

// The three theme colours of a style.
struct StyleColors {
    core::OleColor normalBack;
    core::OleColor activeBack;
    core::OleColor activeBar;
};

// 1..5 stays, anything else is 2.
int NormalizeStyle(int style);
// The colours of a style (normalised first).
StyleColors styleColors(int style);
// The colours of the dark preset.
StyleColors darkPresetColors();

int ClampComponent(int n);
// Red, green and blue each moved by delta and kept within 0..255.
core::OleColor ShiftColor(core::OleColor colour, int delta);
bool IsLightColor(core::OleColor colour);

} // namespace toolbar
