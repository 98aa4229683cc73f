/*
 * Places text and rules on PDF pages for callers that walk the rows and choose the page breaks
 * themselves. Before begin() the drawing calls and newPage() do nothing, so one walk can count the
 * pages and a second can draw them. Text ends up in draw(), which turns the top of a box into a
 * baseline and changes the painter's font only when needed.
 */
#include "hand_drawn_pages.h"

#include "platform/report/report_fonts.h"

#include <QDate>

namespace bench {

HandDrawnPages::HandDrawnPages(QIODevice& out, const QString& title) : writer_(&out)
{
    // At 1440 dots per inch one unit is a twip, a twentieth of a point. This has to come before
    // the fonts below, whose metrics are measured on this writer.
    writer_.setResolution(1440);
    writer_.setCreator(QStringLiteral("Brenvat"));
    writer_.setTitle(title);
    writer_.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer_.setPageSize(
        QPageSize(QSizeF(PageWidth / 20.0, PageHeight / 20.0), QPageSize::Point, QString(), QPageSize::ExactMatch));
    bold_.emplace(font(9, true));
    small_.emplace(font(8, false));
    today_ = QDate::currentDate().toString(u"dd/MM/yyyy");
}

HandDrawnPages::Font HandDrawnPages::font(double size, bool bold, bool italic)
{
    const QFont f = report::reportFont({QString(), size, bold, italic});
    return {f, QFontMetricsF(f, &writer_)};
}

void HandDrawnPages::begin()
{
    painter_.begin(&writer_);
    painting_ = true;
}

void HandDrawnPages::end()
{
    painter_.end();
    painting_ = false;
}

void HandDrawnPages::newPage()
{
    // begin() already opens the first page, so this is called from the second page on.
    if (painting_)
        writer_.newPage();
}

void HandDrawnPages::draw(const Font& f, qreal x, int y, const QString& s)
{
    if (!painting_ || s.isEmpty())
        return;
    // Fonts are compared by address, so a Font must stay alive and in place while it is drawn
    // with.
    if (current_ != &f) {
        painter_.setFont(f.font);
        current_ = &f;
    }
    painter_.drawText(QPointF(x, y + f.metrics.ascent()), s);
}

void HandDrawnPages::text(const Font& f, int x, int y, const QString& s)
{
    draw(f, Left + x, y, s);
}

void HandDrawnPages::right(const Font& f, int x, int width, int y, const QString& s)
{
    // Checked before draw() does so, to spare the counting walk the text measurement.
    if (painting_)
        draw(f, Left + x + width - f.metrics.horizontalAdvance(s), y, s);
}

void HandDrawnPages::line(int x, int y, int width, int pen)
{
    if (!painting_)
        return;
    painter_.setPen(QPen(Qt::black, pen));
    painter_.drawLine(Left + x, y, Left + x + width, y);
}

void HandDrawnPages::headings(int y, const QString& last)
{
    // The amount columns adjoin: 6400 + 1450 = 7850, 7850 + 1450 = 9300, and 9300 + 1472 = 10772,
    // the page width less both margins.
    text(*bold_, 0, y, QStringLiteral("Fecha"));
    text(*bold_, 1100, y, QStringLiteral("Tipo"));
    text(*bold_, 1700, y, QStringLiteral("Comprobante"));
    text(*bold_, 3350, y, QStringLiteral("Detalle"));
    right(*bold_, 6400, 1450, y, QStringLiteral("Debe"));
    right(*bold_, 7850, 1450, y, QStringLiteral("Haber"));
    right(*bold_, 9300, 1472, y, last);
    line(0, y + 280, 10772);
}

void HandDrawnPages::entry(const Font& f, int y, const QString& fecha, const QString& tc, const QString& comprobante,
                           const QString& detalle, const QString& debe, const QString& haber)
{
    // These offsets must match those in headings(); the last column, from 9300, is not filled
    // here.
    text(f, 0, y, fecha);
    text(f, 1100, y, tc);
    text(f, 1700, y, comprobante);
    text(f, 3350, y, detalle);
    right(f, 6400, 1450, y, debe);
    right(f, 7850, 1450, y, haber);
}

// The total has to be known before the first footer is drawn, which is why the pages are counted
// first.
void HandDrawnPages::footer(int page, int pages)
{
    line(0, FooterTop, 10772);
    text(*small_, 0, FooterTop + 40, QStringLiteral("Página %1 de %2").arg(page).arg(pages));
    right(*small_, 7850, 1450, FooterTop + 40, QStringLiteral("Impreso el"));
    right(*small_, 9300, 1472, FooterTop + 40, today_);
}

} // namespace bench
