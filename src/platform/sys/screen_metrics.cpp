/*
 * Converts window geometry between twips and pixels, each axis by its own whole number of twips
 * per pixel. That number comes from the primary screen's logical dpi, unless a ScopedTwipsPerPixel
 * has set an override above zero. Without a GUI application or a screen, the 96 dpi figure is
 * used.
 */
#include "platform/sys/screen_metrics.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace sys {

namespace {

constexpr int TwipsPerInch = 1440;
constexpr int StandardTwipsPerPixel = 15; // 96 dpi

int overrideX = 0;
int overrideY = 0;

// Rounds to a whole number: 144 dpi gives 10, 110 dpi gives 13 (from 13.09).
int fromDpi(double dpi)
{
    return dpi > 0 ? static_cast<int>(std::lround(TwipsPerInch / dpi)) : StandardTwipsPerPixel;
}

QScreen* screen()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen() : nullptr;
}

} // namespace

int twipsPerPixelX()
{
    if (overrideX > 0)
        return overrideX;
    const QScreen* s = screen();
    return s ? fromDpi(s->logicalDotsPerInchX()) : StandardTwipsPerPixel;
}

int twipsPerPixelY()
{
    if (overrideY > 0)
        return overrideY;
    const QScreen* s = screen();
    return s ? fromDpi(s->logicalDotsPerInchY()) : StandardTwipsPerPixel;
}

int twipsToPixelsX(int twips)
{
    // Rounds to the nearest pixel, so a round trip can shift a value: at 15, 100 twips become 7
    // pixels, and those become 105 twips.
    return static_cast<int>(std::lround(double(twips) / twipsPerPixelX()));
}

int twipsToPixelsY(int twips)
{
    return static_cast<int>(std::lround(double(twips) / twipsPerPixelY()));
}

QRect twipsToPixels(int left, int top, int width, int height)
{
    return {twipsToPixelsX(left), twipsToPixelsY(top), twipsToPixelsX(width), twipsToPixelsY(height)};
}

int pixelsToTwipsX(int pixels)
{
    return pixels * twipsPerPixelX();
}

int pixelsToTwipsY(int pixels)
{
    return pixels * twipsPerPixelY();
}

// Keeps the overrides it replaces, so nested scopes must end in reverse order.
ScopedTwipsPerPixel::ScopedTwipsPerPixel(int x, int y) : previousX_(overrideX), previousY_(overrideY)
{
    overrideX = x;
    overrideY = y;
}

ScopedTwipsPerPixel::~ScopedTwipsPerPixel()
{
    overrideX = previousX_;
    overrideY = previousY_;
}

} // namespace sys
