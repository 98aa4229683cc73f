#pragma once

#include "forms/text_masks.h"

#include <QDate>
#include <QString>

#include <array>
#include <optional>

// The month view and the date typing of the code-search control bound to date fields, without widgets.
namespace lookup {

inline constexpr int CalendarButtons = 42; // six rows of seven, Sunday first
inline constexpr int FirstCalendarYear = 1930;
inline constexpr int LastCalendarYear = 2049;

// 1 "Enero" to 12 "Diciembre"; empty for any other number.
QString NombreMes(int Nromes);
// The number of a month name compared without case; 0 for any other text.
int Nromes(const QString& NombreMes);
// Days in the month (February counts 29 in leap years).
int CantidadDeDiasDelmes(int Mes, int anio);

enum class DayColour { Black, Red, Blue };

struct DayButton {
    QString caption;
    bool enabled = false;
    DayColour colour = DayColour::Black;

    bool operator==(const DayButton&) const = default;
};

// The 42 day buttons of a month: its first day in the column of its weekday, weekends red, other days
// blue, the buttons outside the month black, disabled and showing ".". None for a month outside 1..12 or
// a year outside the calendar's range.
std::optional<std::array<DayButton, CalendarButtons>> monthButtons(int Mes, int anio);

// The date a day button writes: the caption as two digits, the month of the name as two digits ("00"
// for a text that names no month) and the year text without blanks, joined by "/".
QString pickedDate(const QString& caption, const QString& monthName, const QString& yearText);

// The date the calendar moves to: a valid day-first date written in exactly ten characters once trimmed
// ("05/03/2026" moves, "5/3/2026" does not).
std::optional<QDate> calendarDate(const QString& buscar);

// The date typing mask of a box with `tag`: for "FECHA" (any case) the text is kept in the dd/mm/yyyy
// form of ten places and the key is always consumed, as the text-box helper's date mask does; Enter never
// reaches it and counts as any other key. Any other tag leaves the box and its key alone.
forms::MaskState dateMask(const QString& tag, forms::MaskState box, int maxLength);

} // namespace lookup
