/*
 * Converts lengths, points and rectangles between twips and pixels, with every conversion going
 * through the screen's horizontal twips per pixel.
 */
#include "toolbar/toolbar_units.h"

#include "platform/sys/screen_metrics.h"

#include <cmath>

namespace toolbar {

namespace {

double twipsPerPixel()
{
    return sys::twipsPerPixelX();
}

// Halves round away from zero here but to even in TwipsToPx: at 15 twips per pixel, 37.5 twips
// give 3 here and 2 there.
int pixelOf(double twips)
{
    return static_cast<int>(std::lround(twips / twipsPerPixel()));
}

} // namespace

float PxToTwips(int px)
{
    return static_cast<float>(px * twipsPerPixel());
}

int TwipsToPx(float twips)
{
    const double tpp = twipsPerPixel();
    if (tpp <= 0)
        return 0;
    return static_cast<int>(std::nearbyint(twips / tpp));
}

QRect toPixels(const QRectF& twips)
{
    const int left = pixelOf(twips.left());
    const int top = pixelOf(twips.top());
    // Width and height come from the rounded edges, so rectangles sharing an edge in twips still
    // meet in pixels.
    return QRect(left, top, pixelOf(twips.right()) - left, pixelOf(twips.bottom()) - top);
}

QPoint toPixels(QPointF twips)
{
    return QPoint(pixelOf(twips.x()), pixelOf(twips.y()));
}

double toPixels(double twips)
{
    return twips / twipsPerPixel();
}

QPointF toTwips(QPointF pixels)
{
    return pixels * twipsPerPixel();
}

QSizeF toTwips(QSize pixels)
{
    return QSizeF(pixels) * twipsPerPixel();
}

} // namespace toolbar
