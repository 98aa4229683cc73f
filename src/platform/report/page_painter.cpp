#include "platform/report/page_painter.h"

#include "platform/report/report_fonts.h"

#include <QImage>
#include <QPainter>
#include <QPen>

namespace report {

namespace {

Qt::Alignment alignment(Align a)
{
    switch (a) {
    case Align::Right: return Qt::AlignRight | Qt::AlignTop;
    case Align::Center: return Qt::AlignHCenter | Qt::AlignTop;
    default: return Qt::AlignLeft | Qt::AlignTop;
    }
}

bool sameFont(const FontSpec& a, const FontSpec& b)
{
    return a.family == b.family && a.size == b.size && a.bold == b.bold && a.italic == b.italic;
}

} // namespace

void paintPage(QPainter& painter, const Page& page)
{
    const FontSpec* current = nullptr;
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    for (const PageItem& item : page.items) {
        switch (item.kind) {
        case PageItem::Kind::Text:
            if (item.text.isEmpty())
                break;
            if (!current || !sameFont(*current, item.font)) {
                painter.setFont(reportFont(item.font));
                current = &item.font;
            }
            painter.drawText(item.rect, int(alignment(item.align)) | Qt::TextSingleLine, item.text);
            break;
        case PageItem::Kind::Line:
            painter.setPen(QPen(Qt::black, item.lineWidth));
            painter.drawLine(item.rect.topLeft(), item.rect.topLeft() + QPoint(item.rect.width(), item.rect.height()));
            painter.setPen(Qt::black);
            break;
        case PageItem::Kind::Box:
            painter.setPen(QPen(Qt::black, item.lineWidth));
            painter.drawRect(item.rect);
            painter.setPen(Qt::black);
            break;
        case PageItem::Kind::Image: {
            const QImage image = QImage::fromData(item.image);
            if (!image.isNull())
                painter.drawImage(item.rect, image);
            break;
        }
        }
    }
}

} // namespace report
