/*
 * Computes the month grid and converts between calendar choices and day-first date text.
 * monthButtons lays out a month, pickedDate writes the text for a chosen button, and calendarDate
 * reads such text back; dateMask serves typing instead. The functions share only the constant
 * month names.
 */
#include "lookup/code_search_calendar.h"

#include "core/dates.h"
#include "core/text.h"

namespace lookup {

namespace {

constexpr std::array<const char16_t*, 12> MonthNames{u"Enero",      u"Febrero", u"Marzo",     u"Abril",
                                                     u"Mayo",       u"Junio",   u"Julio",     u"Agosto",
                                                     u"Septiembre", u"Octubre", u"Noviembre", u"Diciembre"};

// Pads a number, "5" to "05", and hands back any text that is not a number unchanged.
QString twoDigits(const QString& text)
{
    bool number = false;
    const int value = text.toInt(&number);
    return number ? QStringLiteral("%1").arg(value, 2, 10, QChar(u'0')) : text;
}

} // namespace

QString NombreMes(int Nromes)
{
    if (Nromes < 1 || Nromes > 12)
        return {};
    return QString::fromUtf16(MonthNames[static_cast<std::size_t>(Nromes - 1)]);
}

int Nromes(const QString& NombreMes)
{
    for (std::size_t i = 0; i < MonthNames.size(); ++i)
        if (core::equalsNoCase(NombreMes, MonthNames[i]))
            return static_cast<int>(i) + 1;
    return 0;
}

int CantidadDeDiasDelmes(int Mes, int anio)
{
    // An invalid month makes an invalid QDate, which has 0 days.
    return QDate(anio, Mes, 1).daysInMonth();
}

std::optional<std::array<DayButton, CalendarButtons>> monthButtons(int Mes, int anio)
{
    if (Mes < 1 || Mes > 12 || anio < 100 || anio > 9999)
        return std::nullopt;
    const QDate first(anio, Mes, 1);
    const int offset = first.dayOfWeek() % 7; // Qt counts Monday 1 .. Sunday 7; the grid starts on Sunday
    const int days = CantidadDeDiasDelmes(Mes, anio);
    std::array<DayButton, CalendarButtons> buttons;
    for (int i = 0; i < CalendarButtons; ++i) {
        DayButton& b = buttons[static_cast<std::size_t>(i)];
        // In a 30-day month starting on Wednesday the offset is 3, so indexes 3 to 32 carry days 1
        // to 30. Even offset 6 with 31 days ends at index 36, within the grid.
        if (i < offset || i > offset + days - 1) {
            b = {QStringLiteral("."), false, DayColour::Black};
            continue;
        }
        const int column = i % 7;
        const bool weekend = column == 0 || column == 6;
        b = {QString::number(i - offset + 1), true, weekend ? DayColour::Red : DayColour::Blue};
    }
    return buttons;
}

QString pickedDate(const QString& caption, const QString& monthName, const QString& yearText)
{
    // "5", "Marzo" and "2026" give "05/03/2026", the ten characters calendarDate asks for; the
    // year is not padded.
    return twoDigits(QString(caption).remove(u' ')) + u'/'
        + QStringLiteral("%1").arg(Nromes(monthName), 2, 10, QChar(u'0')) + u'/' + QString(yearText).remove(u' ');
}

std::optional<QDate> calendarDate(const QString& buscar)
{
    if (core::trim(buscar).size() != 10)
        return std::nullopt;
    return core::parseDate(buscar);
}

forms::MaskState dateMask(const QString& tag, forms::MaskState box, int maxLength)
{
    if (!core::equalsNoCase(tag, u"FECHA"))
        return box;
    // Cleared after the tag test, so boxes with other tags keep their Enter.
    if (box.key == forms::KeyEnter)
        box.key = 0;
    return forms::maskFecha(std::move(box), maxLength);
}

} // namespace lookup
