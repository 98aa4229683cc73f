/*
 * Draws one page's items with a QPainter in the order they are stored, so a later item covers an
 * earlier one where they overlap. Coordinates go to the painter as they stand, in twips, and the
 * caller sets any scale. The font and its metrics carry over from one text to the next within a
 * call, and lines and boxes put the black pen back, which the texts rely on.
 */
#include "platform/report/page_painter.h"

#include "platform/report/report_fonts.h"
#include "platform/report/text_wrap.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPen>

#include <optional>

namespace report {

namespace {

double textLeft(const PageItem& item, const QString& text, const QFontMetricsF& metrics)
{
    if (item.style->align == Align::Left)
        return item.rect.left();
    // Negative when the text is wider than its box, which then starts left of the box. With 2000
    // twips free, right alignment starts 2000 in and centring 1000 in.
    const double free = item.rect.width() - metrics.horizontalAdvance(text);
    return item.rect.left() + (item.style->align == Align::Right ? free : free / 2);
}

bool sameFont(const FontSpec& a, const FontSpec& b)
{
    return a.family == b.family && a.size == b.size && a.bold == b.bold && a.italic == b.italic;
}

} // namespace

void paintPage(QPainter& painter, const Page& page)
{
    const FontSpec* current = nullptr;
    std::optional<QFontMetricsF> metrics;
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    for (const PageItem& item : page.items) {
        switch (item.kind) {
        case PageItem::Kind::Text:
            if (item.text.isEmpty())
                break;
            // Fonts are compared by value, since styles that differ only in alignment or format
            // can still share one. The first text always gets past this test, so metrics is filled
            // before it is read.
            if (!current || !sameFont(*current, item.style->font)) {
                painter.setFont(reportFont(item.style->font));
                metrics.emplace(painter.font(), painter.device());
                current = &item.style->font;
            }
            // Lines from the top of the box; placing them here is much cheaper than a text layout.
            if (item.lines.isEmpty()) {
                painter.drawText(QPointF(textLeft(item, item.text, *metrics), item.rect.top() + metrics->ascent()),
                                 item.text);
                break;
            }
            for (qsizetype i = 0; i < item.lines.size(); ++i) {
                // Each top is counted from the box, not from the line before; drawText wants the
                // baseline, hence the ascent added below.
                const double top = item.rect.top() + double(i) * lineSpacing(item.style->font);
                painter.drawText(QPointF(textLeft(item, item.lines[i], *metrics), top + metrics->ascent()),
                                 item.lines[i]);
            }
            break;
        case PageItem::Kind::Line:
            painter.setPen(QPen(Qt::black, item.style->lineWidth));
            // The end point is built from width and height because QRect's own right and bottom
            // fall one unit short: a line at 100 with width 500 ends at 600, not 599.
            painter.drawLine(item.rect.topLeft(), item.rect.topLeft() + QPoint(item.rect.width(), item.rect.height()));
            painter.setPen(Qt::black);
            break;
        case PageItem::Kind::Box:
            painter.setPen(QPen(Qt::black, item.style->lineWidth));
            painter.drawRect(item.rect);
            painter.setPen(Qt::black);
            break;
        case PageItem::Kind::Image: {
            const QImage image = QImage::fromData(item.image);
            // Bytes that decode to no picture leave the space blank; a decoded one is stretched to
            // fill the rectangle.
            if (!image.isNull())
                painter.drawImage(item.rect, image);
            break;
        }
        }
    }
}

} // namespace report

namespace report {

QPageSize pageSizeOf(const PageSetup& setup, const Page& page, QPageSize::SizeMatchPolicy match)
{
    // Twenty twips to the point.
    return QPageSize(QSizeF(setup.width / 20.0, page.height / 20.0), QPageSize::Point, QString(), match);
}

} // namespace report
