#pragma once

#include "core/text.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// The list lookup window's rules for searching, sorting by date, the keys of the list and the quantity
// cells, without widgets. Every search for an SQL word or a column title ignores case.
namespace lookup {

// Position, from 1, of the first of `count` cells that starts with `value`, both trimmed, ignoring case
// (an empty value matches the first cell); 0 when none does. `cellAt(i)` gives cell i as a QStringView: the
// cells are read one at a time, so a search stops at the first match and copies none of them.
template <typename CellAt>
long firstStartingWith(qsizetype count, CellAt&& cellAt, QStringView value)
{
    const QStringView wanted = core::trimmedView(value);
    for (qsizetype i = 0; i < count; ++i) {
        const QStringView cell = cellAt(i);
        // Trimming only shortens a cell, so one shorter than the wanted text cannot start with it.
        if (cell.size() >= wanted.size() && core::startsWithNoCase(core::trimmedView(cell), wanted))
            return static_cast<long>(i + 1);
    }
    return 0;
}

// What an F5 search looks for in its column: with the like-search every blank becomes "%" and the text
// is wrapped in "%"; otherwise every "*" becomes "%" and "%" follows the text.
QString searchPattern(const QString& text, bool usaConsultaLike);

// `sql` narrowed to the rows whose `column` is like `literal`, an SQL literal already quoted. The
// condition goes before the outer statement's ORDER BY, or before its GROUP BY with everything after it,
// joined by " and " when it has a WHERE and by " where " otherwise; words inside literals, comments and
// subqueries do not count. Article views prefix the column with their name.
QString serverSearchSql(const QString& sql, const QString& column, const QString& literal);

// Whether clicking the column titled `title` orders the rows on the server.
bool isDateColumn(QStringView title);
// The query ordered on the server by the date column `title` (ascending, "fechahorafinromaneo"
// descending); none when its outer statement already has an ORDER BY, which then stands.
std::optional<QString> dateOrderSql(const QString& sql, const QString& title);

// What a key pressed in the list does, from its Windows key code and Shift (1 Shift, 2 Ctrl, 4 Alt).
enum class ListKey {
    None,
    ToggleMark,
    Accept,
    EnterQuantity,
    AddOne,
    SubtractOne,
    // The key's text goes to the end of the last search box that had the focus.
    Type,
    Backspace,
};
ListKey listKeyAction(int keyCode, int shift, bool checkBoxes, bool usaCantidades);

// The title of the quantity column.
inline constexpr char16_t QuantityTitle[] = u"**Cantidad**";

// Quantity cells: a cell reads as its leading decimal number ("." the point, 0 without one), and is
// written with "." too, whatever the user's separators, so that it reads back as it was written.
// The cell after the quantity input box: 0 for a cancelled box or an answer that reads as no number.
QString enteredQuantity(const std::optional<QString>& answer);
// The cell after Insert.
QString addedQuantity(const QString& cell);
// The cell after Delete, and whether the row loses its mark (the quantity reached 0 or less).
struct SubtractedQuantity {
    QString cell;
    bool unmark = false;
};
SubtractedQuantity subtractedQuantity(const QString& cell);

} // namespace lookup
