#include "platform/report/text_exports.h"

#include "platform/report/report_fonts.h"

#include <algorithm>

namespace report {

std::vector<std::vector<const PageItem*>> pageLines(const Page& page)
{
    std::vector<std::vector<const PageItem*>> lines;
    int current = -1;
    for (const PageItem& item : page.items) {
        if (item.kind != PageItem::Kind::Text)
            continue;
        if (item.line != current) {
            lines.emplace_back();
            current = item.line;
        }
        lines.back().push_back(&item);
    }
    for (auto& line : lines)
        std::stable_sort(line.begin(), line.end(),
                         [](const PageItem* a, const PageItem* b) { return a->rect.left() < b->rect.left(); });
    return lines;
}

namespace {

QString htmlText(const QString& text)
{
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
    QString run = QStringLiteral("\\fs%1").arg(int(item.font.size * 2));
    if (item.font.bold)
        run += QStringLiteral("\\b");
    if (item.font.italic)
        run += QStringLiteral("\\i");
    if (item.align == Align::Right)
        run = QStringLiteral("\\qr") + run;
    else if (item.align == Align::Center)
        run = QStringLiteral("\\qc") + run;
    return u'{' + run + u' ' + rtfText(item.text) + u'}';
}

} // namespace

QByteArray htmlDocument(const Document& doc)
{
    QString html = QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n"
                                  "<style>table{border-collapse:collapse;margin-bottom:2em} td{padding:0 6px;white-space:pre;"
                                  "font-family:'%2',sans-serif;font-size:9pt}</style>\n</head>\n<body>\n")
                       .arg(htmlText(doc.name), reportFontFamily());
    for (const Page& page : doc.pages) {
        html += QStringLiteral("<table>\n");
        for (const auto& line : pageLines(page)) {
            html += QStringLiteral("<tr>");
            for (const PageItem* item : line) {
                html += QStringLiteral("<td");
                if (const QString name = className(item->styleClass); !name.isEmpty())
                    html += QStringLiteral(" class=") + name;
                QString style;
                if (item->align != Align::Left)
                    style += item->align == Align::Right ? QStringLiteral("text-align:right;") : QStringLiteral("text-align:center;");
                if (item->font.bold)
                    style += QStringLiteral("font-weight:bold;");
                if (item->font.italic)
                    style += QStringLiteral("font-style:italic;");
                if (!style.isEmpty())
                    html += QStringLiteral(" style=\"") + style + u'"';
                html += u'>' + htmlText(item->text) + QStringLiteral("</td>");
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
        for (const auto& line : pageLines(doc.pages[p])) {
            if (line.size() == 1) {
                rtf += QStringLiteral("\\pard\\plain ") + rtfRun(*line.front()) + QStringLiteral("\\par\n");
                continue;
            }
            rtf += QStringLiteral("\\trowd\\trgaph60");
            int edge = 0;
            for (const PageItem* item : line) {
                edge = std::max(edge + 60, item->rect.left() + item->rect.width() - s.marginLeft);
                rtf += QStringLiteral("\\cellx%1").arg(edge);
            }
            rtf += u'\n';
            for (const PageItem* item : line)
                rtf += QStringLiteral("\\pard\\plain\\intbl ") + rtfRun(*item) + QStringLiteral("\\cell ");
            rtf += QStringLiteral("\\row\n");
        }
    }
    rtf += QStringLiteral("}\n");
    return rtf.toLatin1();
}

} // namespace report
