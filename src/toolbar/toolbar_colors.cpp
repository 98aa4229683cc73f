/*
 * Supplies the toolbar's palettes and the arithmetic on its colours. A style number is normalised
 * before it picks a palette, so styles 0 and 9 both give palette 2.
 */
#include "toolbar/toolbar_colors.h"

#include <array>

namespace toolbar {

using core::rgb;

namespace {

constexpr std::array<StyleColors, 5> Styles = {{
    {rgb(96, 138, 204), rgb(20, 78, 170), rgb(170, 205, 245)},
    {rgb(42, 42, 42), rgb(59, 59, 59), rgb(204, 204, 204)},
    {rgb(160, 155, 135), rgb(130, 125, 105), rgb(70, 70, 70)},
    {rgb(135, 133, 150), rgb(105, 103, 125), rgb(35, 75, 150)},
    {rgb(122, 122, 122), rgb(88, 88, 88), rgb(212, 212, 212)},
}};

} // namespace

int NormalizeStyle(int style)
{
    return style >= 1 && style <= 5 ? style : 2;
}

StyleColors styleColors(int style)
{
    return Styles[static_cast<std::size_t>(NormalizeStyle(style) - 1)];
}

StyleColors darkPresetColors()
{
    return {rgb(52, 52, 52), rgb(74, 74, 74), rgb(255, 255, 255)};
}

int ClampComponent(int n)
{
    return n < 0 ? 0 : (n > 255 ? 255 : n);
}

core::OleColor ShiftColor(core::OleColor colour, int delta)
{
    // Components clamp separately, so a shift near a limit can change the hue: 250, 100, 0 moved
    // by 28 gives 255, 128, 28.
    return rgb(ClampComponent(core::redOf(colour) + delta), ClampComponent(core::greenOf(colour) + delta),
               ClampComponent(core::blueOf(colour) + delta));
}

bool IsLightColor(core::OleColor colour)
{
    // The weights sum to 1000 and the division truncates, so grey 204 is not light but grey 205
    // is.
    return (299 * core::redOf(colour) + 587 * core::greenOf(colour) + 114 * core::blueOf(colour)) / 1000 > 204;
}

} // namespace toolbar
