#include "platform/report/text_wrap.h"

#include "platform/report/report_fonts.h"

#include <QFontMetricsF>

#include <cmath>
#include <optional>

namespace report {

namespace {

// Metrics of the last font asked for: a band's objects mostly share one.
const QFontMetricsF& metricsOf(const FontSpec& font)
{
    static thread_local FontSpec last;
    static thread_local std::optional<QFontMetricsF> metrics;
    if (!metrics || last.family != font.family || last.size != font.size || last.bold != font.bold
        || last.italic != font.italic) {
        metrics.emplace(reportFont(font));
        last = font;
    }
    return *metrics;
}

// Appends the lines of one paragraph (a text without line breaks).
void wrapParagraph(const QString& paragraph, const QFontMetricsF& metrics, double width, QStringList& out)
{
    QString line;
    for (const QString& word : paragraph.split(u' ', Qt::SkipEmptyParts)) {
        const QString joined = line.isEmpty() ? word : line + u' ' + word;
        if (metrics.horizontalAdvance(joined) <= width) {
            line = joined;
            continue;
        }
        if (!line.isEmpty())
            out << line;
        line = word;
        // A word wider than the whole box is cut where it reaches the edge.
        while (line.size() > 1 && metrics.horizontalAdvance(line) > width) {
            qsizetype fit = 1;
            while (fit < line.size() && metrics.horizontalAdvance(line.left(fit + 1)) <= width)
                ++fit;
            out << line.left(fit);
            line = line.mid(fit);
        }
    }
    out << line;
}

} // namespace

QStringList wrapText(const QString& text, const FontSpec& font, int width)
{
    const QFontMetricsF& metrics = metricsOf(font);
    QString plain = text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    QStringList lines;
    for (const QString& paragraph : plain.split(u'\n'))
        wrapParagraph(paragraph, metrics, width, lines);
    return lines;
}

int lineSpacing(const FontSpec& font)
{
    return int(std::ceil(metricsOf(font).lineSpacing()));
}

} // namespace report
