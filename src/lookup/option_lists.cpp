/*
 * Turns option values or the bytes of a text file into rows for the list window, and works out the
 * longest text and the window width that follows from it.
 */
#include "lookup/option_lists.h"

#include "core/windows1252.h"

#include <algorithm>

namespace lookup {

QList<OptionRow> checkOptionRows(const QList<core::Variant>& options)
{
    QList<OptionRow> rows;
    for (const core::Variant& option : options) {
        const QString text = option.toText();
        // "1Open" gives a ticked "Open" and "0Open" an unticked one; an empty option gives an
        // empty, unticked row.
        rows.append({text.mid(1), text.startsWith(u'1')});
    }
    return rows;
}

QList<OptionRow> menuOptionRows(const QList<core::Variant>& options)
{
    QList<OptionRow> rows;
    for (const core::Variant& option : options)
        rows.append({option.toText()});
    return rows;
}

QList<OptionRow> fileRows(QByteArrayView bytes)
{
    const QString text = core::fromWindows1252(bytes);
    QList<OptionRow> rows;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf(u'\r', start);
        if (end < 0)
            end = text.size();
        rows.append({text.mid(start, end - start)});
        // Stepping past CR and an optional LF reads "a", CR, LF, "b", CR as two rows: a final line
        // end adds no empty row, while two CRs in a row do.
        start = end + 1;
        if (start < text.size() && text[start] == u'\n')
            ++start;
    }
    return rows;
}

int longestText(const QString& title, const QStringList& texts)
{
    qsizetype longest = title.size();
    for (const QString& text : texts)
        longest = std::max(longest, text.size());
    return static_cast<int>(longest);
}

double optionListWidth(int longest, double screenWidth)
{
    // 50 characters ask for 6000 twips.
    const double width = longest * 120.0;
    return width < screenWidth ? width : screenWidth;
}

} // namespace lookup
