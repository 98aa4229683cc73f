#pragma once

#include <cstdint>

namespace core {

// A colour as the suite stores it: R + 256 * G + 65536 * B (red in the low byte).
using OleColor = std::int32_t;

constexpr OleColor rgb(int red, int green, int blue)
{
    return static_cast<OleColor>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}
constexpr int redOf(OleColor colour)
{
    return colour & 0xFF;
}
constexpr int greenOf(OleColor colour)
{
    return (colour >> 8) & 0xFF;
}
constexpr int blueOf(OleColor colour)
{
    return (colour >> 16) & 0xFF;
}

} // namespace core
