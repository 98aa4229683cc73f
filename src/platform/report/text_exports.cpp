/*
 * Turns laid-out pages into HTML or RTF bytes. pageLines first regroups a page's texts into visual
 * rows; htmlDocument then places each row on one column grid shared by the whole document, while
 * rtfDocument gives each row its own cell edges. Texts pass through the escaping of their format
 * before they join the output. The rows hold pointers into the page, which must stay alive while
 * they are used.
 */
#include "platform/report/text_exports.h"

#include "platform/report/column_grid.h"
#include "platform/report/report_fonts.h"

#include <algorithm>

namespace report {

std::vector<std::vector<const PageItem*>> pageLines(const Page& page)
{
    std::vector<std::vector<const PageItem*>> bands;
    int current = -1;
    for (const PageItem& item : page.items) {
        if (item.kind != PageItem::Kind::Text)
            continue;
        // A text is compared with the one before it and not looked up, so the texts of one line
        // must follow each other in the page.
        if (item.line != current) {
            bands.emplace_back();
            current = item.line;
        }
        bands.back().push_back(&item);
    }
    // A band's texts that stand one under another (a title over the company's name) are rows of their own.
    std::vector<std::vector<const PageItem*>> rows;
    for (auto& band : bands) {
        std::stable_sort(band.begin(), band.end(),
                         [](const PageItem* a, const PageItem* b) { return a->rect.top() < b->rect.top(); });
        int rowTop = 0, rowHeight = 0;
        for (const PageItem* item : band) {
            // A text opens a new row once it starts at least half the height of the row's first
            // text below that text. With a first text at 100 and 240 high, one at 219 stays in the
            // row and one at 220 opens the next. The minimum of 1 keeps texts of no height with
            // the same top together, and the test for the band's first text keeps two bands from
            // sharing a row.
            if (rows.empty() || item == band.front() || item->rect.top() >= rowTop + std::max(1, rowHeight / 2)) {
                rows.emplace_back();
                rowTop = item->rect.top();
                rowHeight = item->rect.height();
            }
            rows.back().push_back(item);
        }
    }
    // Sorted by left edge only now, as the split above needed the order by top. Both exports write
    // their cells from left to right in this order.
    for (auto& row : rows)
        std::stable_sort(row.begin(), row.end(),
                         [](const PageItem* a, const PageItem* b) { return a->rect.left() < b->rect.left(); });
    return rows;
}

namespace {

QString htmlText(const QString& text)
{
    // A cell without a text still gets a character. Only blanks before the first other character
    // are replaced, so "  a b" becomes "&nbsp;&nbsp;a b"; the blanks inside rely on
    // white-space:pre in the style sheet.
    if (text.isEmpty())
        return QStringLiteral("&nbsp;");
    QString out;
    bool leading = true;
    for (QChar c : text) {
        if (c == u' ' && leading) {
            out += QStringLiteral("&nbsp;");
            continue;
        }
        leading = false;
        switch (c.unicode()) {
        case u'&': out += QStringLiteral("&amp;"); break;
        case u'<': out += QStringLiteral("&lt;"); break;
        case u'>': out += QStringLiteral("&gt;"); break;
        case u'"': out += QStringLiteral("&quot;"); break;
        default: out += c;
        }
    }
    return out;
}

// A class name that stays one token without quotes.
QString className(const QString& name)
{
    // Other characters are dropped, so "Total/1" becomes "Total1" and a name made only of such
    // characters comes out empty.
    QString out;
    for (QChar c : name)
        if (c.isLetterOrNumber() || c == u'_' || c == u'-')
            out += c;
    return out;
}

QString rtfText(const QString& text)
{
    QString out;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'{' || u == u'}')
            out += u'\\' + QString(c);
        else if (u < 0x80)
            out += c;
        else
            out += QStringLiteral("\\u%1?").arg(qint16(u));
    }
    return out;
}

QString rtfRun(const PageItem& item)
{
    QString run = QStringLiteral("\\fs%1").arg(int(item.style->font.size * 2));
    if (item.style->font.bold)
        run += QStringLiteral("\\b");
    if (item.style->font.italic)
        run += QStringLiteral("\\i");
    // Left alignment writes nothing, because the \pard that rtfDocument puts before each run has
    // already reset it.
    if (item.style->align == Align::Right)
        run = QStringLiteral("\\qr") + run;
    else if (item.style->align == Align::Center)
        run = QStringLiteral("\\qc") + run;
    // The blank ends the last control word; without it a text "25" after \fs18 would read as
    // \fs1825. The braces keep size, bold and italic from reaching the next run.
    return u'{' + run + u' ' + rtfText(item.text) + u'}';
}

} // namespace

QByteArray htmlDocument(const Document& doc)
{
    const PageSetup& setup = doc.setup;
    const ColumnGrid grid = columnGrid(doc);
    // Twenty twips to the point.
    auto points = [](int twips) { return QString::number(twips / 20.0, 'f', 2); };
    QString columns = QStringLiteral("<colgroup>");
    for (int c = 0; c < grid.columnCount(); ++c)
        columns += QStringLiteral("<col style=\"width:%1pt\">").arg(points(grid.width(c)));
    columns += QStringLiteral("</colgroup>\n");
    QString page;
    if (!setup.isRoll())
        page = QStringLiteral("@page{size:%1pt %2pt;margin:%3pt %4pt %5pt %6pt}\n")
                   .arg(points(setup.width), points(setup.height), points(setup.marginTop), points(setup.marginRight),
                        points(setup.marginBottom), points(setup.marginLeft));
    // The single arg call leaves a "%2" in the report's name as it is. The page rule is empty for
    // a roll.
    QString html =
        QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n<style>\n%2"
                       "table{border-collapse:collapse;table-layout:fixed;width:%3pt;margin-bottom:2em}\n"
                       "table+table{break-before:page}\n"
                       "td{padding:0 3pt;white-space:pre;overflow:hidden;vertical-align:top;"
                       "font-family:'%4',sans-serif;font-size:9pt}\n</style>\n</head>\n<body>\n")
            .arg(htmlText(doc.name), page, points(grid.edges.back()), reportFontFamily());
    for (const Page& p : doc.pages) {
        html += QStringLiteral("<table>\n") + columns;
        for (const auto& row : pageLines(p)) {
            html += QStringLiteral("<tr>");
            int column = 0;
            for (const GridCell& cell : placeOnGrid(grid, doc, row)) {
                // `column` is the next free grid column. For a first cell at column 2 with span 3,
                // two empty cells are written and `column` moves on to 5. Cells must therefore
                // arrive in ascending order without overlap.
                for (; column < cell.column; ++column)
                    html += QStringLiteral("<td></td>");
                column += cell.span;
                // The first text decides the class and style of the whole cell, even when several
                // share it.
                const PageItem& item = *cell.items.front();
                html += QStringLiteral("<td");
                // An empty name must leave the attribute out: after a bare "class=" the browser
                // would take the following colspan as its value.
                if (const QString name = className(item.style->styleClass); !name.isEmpty())
                    html += QStringLiteral(" class=") + name;
                if (cell.span > 1)
                    html += QStringLiteral(" colspan=%1").arg(cell.span);
                QString style;
                if (item.style->align != Align::Left)
                    style += item.style->align == Align::Right ? QStringLiteral("text-align:right;")
                                                               : QStringLiteral("text-align:center;");
                if (item.style->font.bold)
                    style += QStringLiteral("font-weight:bold;");
                if (item.style->font.italic)
                    style += QStringLiteral("font-style:italic;");
                // 9 is the size the style sheet above gives to td, so the two must change
                // together.
                if (item.style->font.size != 9)
                    style += QStringLiteral("font-size:%1pt;").arg(item.style->font.size);
                if (!style.isEmpty())
                    html += QStringLiteral(" style=\"") + style + u'"';
                QStringList texts;
                for (const PageItem* i : cell.items)
                    texts << htmlText(i->text);
                html += u'>' + texts.join(u' ') + QStringLiteral("</td>");
            }
            html += QStringLiteral("</tr>\n");
        }
        html += QStringLiteral("</table>\n");
    }
    html += QStringLiteral("</body>\n</html>\n");
    return html.toUtf8();
}

QByteArray rtfDocument(const Document& doc)
{
    const PageSetup& s = doc.setup;
    QString rtf = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss %1;}}\n"
                                 "\\paperw%2\\paperh%3\\margl%4\\margr%5\\margt%6\\margb%7\n")
                      .arg(rtfText(reportFontFamily()))
                      .arg(s.width)
                      .arg(s.isRoll() ? 16838 : s.height)
                      .arg(s.marginLeft)
                      .arg(s.marginRight)
                      .arg(s.marginTop)
                      .arg(s.marginBottom);
    for (size_t p = 0; p < doc.pages.size(); ++p) {
        if (p > 0)
            rtf += QStringLiteral("\\page\n");
        // A named page is needed because the lines point into it for the whole loop; pageLines
        // refuses a temporary.
        const Page page = doc.pages[p];
        for (const auto& line : pageLines(page)) {
            if (line.size() == 1) {
                rtf += QStringLiteral("\\pard\\plain ") + rtfRun(*line.front()) + QStringLiteral("\\par\n");
                continue;
            }
            rtf += QStringLiteral("\\trowd\\trgaph60");
            int edge = 0;
            for (const PageItem* item : line) {
                // Edges count from the left margin and must ascend, so each lies at least 60
                // beyond the last. With a margin of 500, texts at 500 (1000 wide) and 600 (900
                // wide) give 1000 and then 1060.
                edge = std::max(edge + 60, item->rect.left() + item->rect.width() - s.marginLeft);
                rtf += QStringLiteral("\\cellx%1").arg(edge);
            }
            rtf += u'\n';
            // One \cell for each \cellx above, in the same order. \pard clears the table property,
            // so \intbl is repeated.
            for (const PageItem* item : line)
                rtf += QStringLiteral("\\pard\\plain\\intbl ") + rtfRun(*item) + QStringLiteral("\\cell ");
            rtf += QStringLiteral("\\row\n");
        }
    }
    rtf += QStringLiteral("}\n");
    // Nothing is lost here, as rtfText has already escaped everything beyond ASCII.
    return rtf.toLatin1();
}

} // namespace report
