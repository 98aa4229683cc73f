/*
 * Holds the colour tables of the form styles and the arithmetic on colours. themePalette picks a
 * table by style and window kind, while MezclaColor and EsColorOscuro split colours into channels
 * with the same helper. Nothing here keeps state, and the returned palettes are constants that
 * live as long as the program.
 */
#include "forms/theme_palette.h"

#include "forms/form_theme.h"

#include <cmath>

namespace forms {

namespace {

using core::rgb;

// Each row follows the field order of ThemePalette. Rows 0 to 4 are indexed by style and row 5
// serves every other value, so a new style needs its row and the range test in themePalette
// changed together.
constexpr ThemePalette palettes[] = {
    {rgb(239, 245, 250), rgb(214, 228, 240), rgb(255, 255, 255), rgb(34, 48, 62), rgb(78, 94, 110), rgb(216, 229, 242),
     rgb(28, 44, 60), rgb(210, 222, 234), rgb(184, 202, 218)},
    {rgb(205, 208, 211), rgb(184, 188, 192), rgb(242, 243, 244), rgb(0, 0, 0), rgb(20, 20, 20), rgb(218, 220, 222),
     rgb(0, 0, 0), rgb(198, 202, 206), rgb(170, 176, 182)},
    {rgb(242, 241, 225), rgb(220, 218, 200), rgb(255, 255, 244), rgb(58, 56, 46), rgb(95, 92, 76), rgb(224, 221, 205),
     rgb(54, 52, 42), rgb(212, 208, 188), rgb(188, 184, 164)},
    {rgb(238, 238, 244), rgb(222, 222, 232), rgb(255, 255, 255), rgb(48, 48, 62), rgb(86, 86, 104), rgb(220, 220, 232),
     rgb(42, 42, 56), rgb(210, 210, 222), rgb(188, 188, 206)},
    {rgb(235, 236, 238), rgb(218, 220, 222), rgb(255, 255, 255), rgb(42, 44, 46), rgb(88, 90, 92), rgb(218, 221, 224),
     rgb(36, 38, 40), rgb(210, 212, 214), rgb(188, 192, 196)},
    {rgb(244, 245, 247), rgb(232, 235, 239), rgb(255, 255, 255), rgb(38, 42, 46), rgb(86, 90, 96), rgb(224, 229, 234),
     rgb(34, 38, 42), rgb(214, 219, 224), rgb(190, 198, 206)},
};

constexpr ThemePalette darkMainWindow = {rgb(38, 40, 42),    rgb(52, 54, 58),    rgb(47, 50, 54),
                                         rgb(238, 238, 238), rgb(190, 194, 198), rgb(64, 67, 72),
                                         rgb(245, 245, 245), rgb(70, 74, 80),    rgb(88, 92, 98)};

// A channel as the suite splits a colour: whole division toward zero, then the low byte.
int channel(core::OleColor colour, int divisor)
{
    // For rgb(46, 160, 67), which is 4431918, dividing by 256 gives 17312, whose low byte is the
    // green 160.
    return (colour / divisor) & 0xFF;
}

} // namespace

const ThemePalette& themePalette(int style, bool mainWindow)
{
    if (style == 1 && mainWindow)
        return darkMainWindow;
    return style >= 0 && style <= 4 ? palettes[style] : palettes[5];
}

} // namespace forms

namespace ModGlobal {

core::OleColor MezclaColor(core::OleColor desde, core::OleColor hacia, float factor)
{
    const auto mix = [&](int divisor) {
        const int from = forms::channel(desde, divisor);
        // Factor 0 keeps `desde` and 1 gives `hacia`. From 220 toward 46 by 0.55 the channel moves
        // to 124.3, stored as 124.
        const double moved = from + static_cast<double>(factor) * (forms::channel(hacia, divisor) - from);
        return static_cast<int>(std::nearbyint(moved));
    };
    return core::rgb(mix(1), mix(256), mix(65536));
}

bool EsColorOscuro(core::OleColor color)
{
    const float luminance = static_cast<float>(0.299 * forms::channel(color, 1) + 0.587 * forms::channel(color, 256)
                                               + 0.114 * forms::channel(color, 65536));
    // The weights add up to 1, so the result runs from 0 to 255. rgb(38, 40, 42) gives about 39.6
    // and is dark; exactly 140 is not.
    return luminance < 140;
}

std::int16_t TemaBarraSegunEstilo(std::int16_t estilo)
{
    // Styles 0 to 4 become toolbar themes 1 to 5; any other style shares theme 2 with style 1.
    return estilo >= 0 && estilo <= 4 ? static_cast<std::int16_t>(estilo + 1) : 2;
}

} // namespace ModGlobal
