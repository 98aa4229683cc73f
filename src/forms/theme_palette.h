#pragma once

#include "core/ole_color.h"

namespace forms {

// The nine colours of a form style.
struct ThemePalette {
    core::OleColor formBack;
    core::OleColor headerBack;
    core::OleColor inputBack;
    core::OleColor text;
    core::OleColor frameText;
    core::OleColor buttonFace;
    core::OleColor buttonText;
    core::OleColor gridLines;
    core::OleColor headerGridLines;
};

// The palette of a style; style 1 is dark on the main window (`mainWindow`) and light elsewhere. Any
// style other than 0 to 4 takes the last palette.
const ThemePalette& themePalette(int style, bool mainWindow);

// Flat buttons of the accept and cancel roles lean toward these colours by this factor.
inline constexpr core::OleColor AcceptAccent = core::rgb(46, 160, 67);
inline constexpr core::OleColor CancelAccent = core::rgb(196, 57, 57);
inline constexpr float AccentFactor = 0.55f;

} // namespace forms
