/*
 * Shortens toolbar captions by measuring, and keeps their words together with no-break spaces; the
 * widths come from the caller's TextMeasure.
 */
#include "toolbar/caption_fit.h"

#include "core/text.h"

namespace toolbar {

QString FitCaption(const QString& text, double maxWidth, const CaptionFont& font, const TextMeasure& measure)
{
    QString normal = core::trim(text);
    normal.replace(QChar(13), QChar(u' '));
    normal.replace(QChar(10), QChar(u' '));
    if (normal.isEmpty())
        return {};
    if (measure.textWidth(normal, font) <= maxWidth)
        return normal;
    const QString dots = QStringLiteral("...");
    // The dots are measured with each candidate because they take width too; the bare dots after
    // the loop are returned unmeasured.
    for (qsizetype n = normal.size(); n >= 1; --n) {
        const QString candidate = normal.left(n) + dots;
        if (measure.textWidth(candidate, font) <= maxWidth)
            return candidate;
    }
    return dots;
}

QString withNoBreakSpaces(const QString& text)
{
    QString out = text;
    out.replace(QChar(u' '), QChar(0xA0));
    return out;
}

} // namespace toolbar
