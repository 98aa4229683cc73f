/*
 * Measures text with Qt font metrics; the scene painter builds its fonts with the same qtFont.
 */
#include "toolbar/qt_text_measure.h"

#include "toolbar/toolbar_units.h"

#include <QFontMetricsF>

namespace toolbar {

QFont qtFont(const CaptionFont& font)
{
    QFont f(font.family);
    f.setPointSizeF(font.pointSize);
    f.setBold(font.bold);
    return f;
}

double QtTextMeasure::textWidth(const QString& text, const CaptionFont& font) const
{
    return toTwips(QPointF(QFontMetricsF(qtFont(font)).horizontalAdvance(text), 0)).x();
}

double QtTextMeasure::textHeight(const QString& text, const CaptionFont& font) const
{
    // The height travels in x, so it gets the same twips conversion as the width.
    return toTwips(QPointF(QFontMetricsF(qtFont(font)).boundingRect(QRectF(), Qt::AlignLeft, text).height(), 0)).x();
}

} // namespace toolbar
