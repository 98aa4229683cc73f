/*
 * Prints a cash table as a PDF grouped by payment method and day, with totals for each day, method
 * and page and for the whole report. It works in stages: sort row indexes, turn them into a flat
 * list of lines with their totals, give each line a page and a top, then draw page by page. Layout
 * is finished before drawing starts because every page footer prints the page count. The table
 * itself is not reordered; lines refer to its rows by index.
 */
#include "raw_cash_report.h"

#include "platform/report/report_fonts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>

namespace {

using core::Currency;

constexpr int Left = 567, Top = 567, PageWidth = 11906, PageHeight = 16838;
// 16838 - 567 - 300 = 15971: body lines must end at or above this, and the page footer is drawn
// from here.
constexpr int FooterTop = PageHeight - 567 - 300;

enum class Kind { ReportHeader, MethodHeader, Detail, DayFooter, MethodFooter, ReportFooter };

// One printed line. The first pass sets kind, row and amount, the page pass sets page (from 0) and
// top, which is measured from the top edge of the paper.
struct Line {
    Kind kind;
    int row = -1;    // Detail, MethodHeader: the table row
    Currency amount; // footers: their total
    int page = 0;
    int top = 0;
};

// "#,##0.00" the short way: no pattern to read.
QString money(Currency value)
{
    std::int64_t raw = value.raw();
    const bool negative = raw < 0;
    if (negative)
        raw = -raw;
    // The raw value counts ten-thousandths, so this rounds to cents, halves away from zero since
    // the sign is already off: 12345678 gives 123457 cents, printed as "1,234.57".
    const std::int64_t cents = (raw + 50) / 100;
    QString whole = QString::number(cents / 100);
    for (qsizetype at = whole.size() - 3; at > 0; at -= 3)
        whole.insert(at, u',');
    const int rest = int(cents % 100);
    return (negative ? QStringLiteral("-") : QString()) + whole + u'.' + QChar(u'0' + rest / 10)
        + QChar(u'0' + rest % 10);
}

// Serial days count from 30/12/1899, so 45413 is 01/05/2024.
QString day(int serial)
{
    return QDate(1899, 12, 30).addDays(serial).toString(u"dd/MM/yyyy");
}

// Heights in twips; detail lines and day footers take the default. The page pass advances by these
// values.
int heightOf(Kind kind)
{
    switch (kind) {
    case Kind::ReportHeader: return 600;
    case Kind::MethodHeader:
    case Kind::MethodFooter: return 300;
    case Kind::ReportFooter: return 400;
    default: return 240;
    }
}

} // namespace

void writeRawCashReport(const report::DataTable& table, QIODevice& out)
{
    const int method = table.column(QStringLiteral("MedioDePago")), date = table.column(QStringLiteral("fecha"));
    const int amount = table.column(QStringLiteral("importe")), type = table.column(QStringLiteral("tc"));
    std::vector<int> order(table.rows.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    // Both lists are indexed by table row, not by sorted position, so look them up through `order`
    // or a line's row.
    std::vector<QString> methods(order.size());
    std::vector<int> days(order.size()); // date serials cut to the day
    for (size_t i = 0; i < order.size(); ++i) {
        methods[i] = table.rows[i][size_t(method)].toText();
        days[i] = int(std::floor(table.rows[i][size_t(date)].toDate().value));
    }
    // Sorted by method, then day; the stable sort keeps table order within a day. The group breaks
    // below compare methods without case as well, and the two must agree or a method would split
    // into several groups.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const int c = methods[size_t(a)].compare(methods[size_t(b)], Qt::CaseInsensitive);
        return c != 0 ? c < 0 : days[size_t(a)] < days[size_t(b)];
    });

    // The lines in print order with their totals.
    std::vector<Line> lines{{Kind::ReportHeader}};
    // Each amount is added to all three sums; the day and method sums are cleared once their
    // footer is stored.
    Currency byMethod, byDay, total;
    for (size_t i = 0; i < order.size(); ++i) {
        const int row = order[i];
        const bool newMethod =
            i == 0 || methods[size_t(row)].compare(methods[size_t(order[i - 1])], Qt::CaseInsensitive) != 0;
        if (newMethod)
            lines.push_back({Kind::MethodHeader, row});
        lines.push_back({Kind::Detail, row});
        const Currency value = table.rows[size_t(row)][size_t(amount)].toCurrency();
        byMethod += value;
        byDay += value;
        total += value;
        const bool last = i + 1 == order.size();
        const bool methodEnds =
            last || methods[size_t(row)].compare(methods[size_t(order[i + 1])], Qt::CaseInsensitive) != 0;
        // methodEnds is tested first: it is true on the last row, so order[i + 1] is not read past
        // the end. It also closes the day when the method changes but the date does not.
        if (methodEnds || days[size_t(row)] != days[size_t(order[i + 1])]) {
            lines.push_back({Kind::DayFooter, row, byDay});
            byDay = Currency();
        }
        if (methodEnds) {
            lines.push_back({Kind::MethodFooter, row, byMethod});
            byMethod = Currency();
        }
    }
    // An empty table still gets a report header and this footer, so it prints one page with a
    // total of 0.00.
    lines.push_back({Kind::ReportFooter, -1, total});

    // Pages: a method header never stays alone at the foot; it repeats on the pages its method runs onto.
    std::vector<std::pair<int, int>> repeats; // page, method header row
    // The 400 below the top margin is room for the column headings, which are drawn later and are
    // not in `lines`.
    int page = 0, y = Top + 400, currentMethod = -1;
    for (size_t i = 0; i < lines.size(); ++i) {
        Line& line = lines[i];
        // A method header asks for 300 + 240 = 540, enough for its first detail too. At 15431 it
        // just fits (15971); one twip lower it moves to the next page.
        const int needed = heightOf(line.kind) + (line.kind == Kind::MethodHeader ? 240 : 0);
        if (line.kind != Kind::ReportHeader && y + needed > FooterTop) {
            ++page;
            y = Top + 400;
            // Inside a method the new page starts with its header again, and 300 is reserved for
            // it. This holds for a method footer that moves over too, as currentMethod is cleared
            // only after that footer is placed.
            if (line.kind != Kind::MethodHeader && currentMethod >= 0) {
                repeats.push_back({page, currentMethod});
                y += 300;
            }
        }
        if (line.kind == Kind::ReportHeader)
            y = Top;
        line.page = page;
        line.top = y;
        y += heightOf(line.kind);
        // On the first page the column headings come below the report header, so their space is
        // added here: the next line starts at 567 + 600 + 400 = 1567.
        if (line.kind == Kind::ReportHeader)
            y += 400;
        if (line.kind == Kind::MethodHeader)
            currentMethod = line.row;
        if (line.kind == Kind::MethodFooter)
            currentMethod = -1;
    }
    const int pages = page + 1;

    QPdfWriter writer(&out);
    // Resolution, margins and page size are set before the painter starts on the writer, since
    // starting it opens the first page.
    writer.setResolution(1440);
    writer.setCreator(QStringLiteral("Brenvat"));
    writer.setTitle(QStringLiteral("Caja"));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setPageSize(
        QPageSize(QSizeF(PageWidth / 20.0, PageHeight / 20.0), QPageSize::Point, QString(), QPageSize::ExactMatch));
    QPainter painter(&writer);
    const QFont plain = report::reportFont({}), bold = report::reportFont({QString(), 9, true, false});
    const QFont title = report::reportFont({QString(), 14, true, false});
    const QFontMetricsF plainMetrics(plain, &writer), boldMetrics(bold, &writer), titleMetrics(title, &writer);
    // Null until the first use(), and text() and right() read it, so a font must be chosen before
    // anything is drawn.
    const QFontMetricsF* metrics = nullptr;
    auto use = [&](const QFont& font, const QFontMetricsF& m) {
        if (metrics != &m) {
            painter.setFont(font);
            metrics = &m;
        }
    };
    auto text = [&](int x, int top, const QString& s) {
        painter.drawText(QPointF(Left + x, top + metrics->ascent()), s);
    };
    auto right = [&](int x, int width, int top, const QString& s) {
        painter.drawText(QPointF(Left + x + width - metrics->horizontalAdvance(s), top + metrics->ascent()), s);
    };

    // Runs on across pages: lines are stored in page order, so each page takes up where the one
    // before stopped.
    size_t next = 0;
    for (int p = 0; p < pages; ++p) {
        if (p > 0)
            writer.newPage();
        use(plain, plainMetrics);
        const int headerTop = p == 0 ? Top + 600 : Top;
        text(0, headerTop, QStringLiteral("Fecha"));
        text(2000, headerTop, QStringLiteral("Tipo"));
        right(6000, 2000, headerTop, QStringLiteral("Importe"));
        // Draws the repeated method header in the gap the page pass left at Top + 400.
        for (const auto& [at, row] : repeats)
            if (at == p) {
                use(bold, boldMetrics);
                text(0, Top + 400, QStringLiteral("Medio: ") + methods[size_t(row)]);
            }
        // Only detail lines add to this; adding the footers would count the same amounts again.
        Currency pageTotal;
        for (; next < lines.size() && lines[next].page == p; ++next) {
            const Line& line = lines[next];
            switch (line.kind) {
            case Kind::ReportHeader:
                use(title, titleMetrics);
                text(0, line.top, QStringLiteral("Empresa de prueba"));
                break;
            case Kind::MethodHeader:
                use(bold, boldMetrics);
                text(0, line.top, QStringLiteral("Medio: ") + methods[size_t(line.row)]);
                break;
            case Kind::Detail: {
                const auto& row = table.rows[size_t(line.row)];
                use(plain, plainMetrics);
                text(0, line.top, day(days[size_t(line.row)]));
                text(2000, line.top, row[size_t(type)].toText());
                right(6000, 2000, line.top, money(row[size_t(amount)].toCurrency()));
                pageTotal += row[size_t(amount)].toCurrency();
                break;
            }
            case Kind::DayFooter:
            case Kind::MethodFooter:
            case Kind::ReportFooter:
                use(plain, plainMetrics);
                right(6000, 2000, line.top, money(line.amount));
                break;
            }
        }
        // The last line drawn may have left another font set, so the plain one is chosen again for
        // the footer.
        use(plain, plainMetrics);
        text(0, FooterTop, QStringLiteral("Página %1 de %2").arg(p + 1).arg(pages));
        right(6000, 2000, FooterTop, money(pageTotal));
    }
}
