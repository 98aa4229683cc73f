#pragma once

#include <QRect>

namespace sys {

// Twips per screen pixel: 1440 / the primary screen's logical dots per inch (15 at 96 dpi).
int twipsPerPixelX();
int twipsPerPixelY();

// Window geometry kept in twips, turned into pixels and back in this one place.
int twipsToPixelsX(int twips);
int twipsToPixelsY(int twips);
int pixelsToTwipsX(int pixels);
int pixelsToTwipsY(int pixels);
// A control's place and size given in twips, in pixels.
QRect twipsToPixels(int left, int top, int width, int height);

// Fixes the twips per pixel for a scope (tests).
class ScopedTwipsPerPixel {
public:
    ScopedTwipsPerPixel(int x, int y);
    ~ScopedTwipsPerPixel();
    ScopedTwipsPerPixel(const ScopedTwipsPerPixel&) = delete;
    ScopedTwipsPerPixel& operator=(const ScopedTwipsPerPixel&) = delete;

private:
    int previousX_;
    int previousY_;
};

} // namespace sys
