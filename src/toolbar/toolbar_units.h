#pragma once

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>

namespace toolbar {

// Pixels and twips through the screen's horizontal twips per pixel (also for heights).
float PxToTwips(int px);
// Rounded to the nearest pixel, halves to even; 0 when the screen reports no twips per pixel.
int TwipsToPx(float twips);

// The control's twips geometry on the screen, and mouse positions back in twips.
QRect toPixels(const QRectF& twips);
QPoint toPixels(QPointF twips);
double toPixels(double twips);
QPointF toTwips(QPointF pixels);
QSizeF toTwips(QSize pixels);

} // namespace toolbar
