/*
 * Converts between date or time texts, Qt date types and date serials. The parsers match the whole
 * text against a fixed pattern and then let Qt judge whether the date or time exists, returning
 * nothing if either step fails. Building a serial is more lenient: months and days outside their
 * usual range roll over into neighbouring months and years.
 */
#include "core/dates.h"

#include "core/vb_error.h"

#include <QRegularExpression>

#include <cmath>

namespace core {

namespace {

int fullYear(QStringView digits)
{
    const int year = digits.toInt();
    // Two digits pivot at 30: "29" is 2029, "30" is 1930. Four digits are taken as written.
    if (digits.size() <= 2)
        return year + (year < 30 ? 2000 : 1900);
    return year;
}

std::optional<QDateTime> combine(int y, int m, int d, int hh, int mm, int ss)
{
    const QDate date(y, m, d);
    const QTime time(hh, mm, ss);
    // The patterns check digits only; 31/02/2024 or 25:00 gets this far and is refused here.
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time);
}

} // namespace

std::optional<QDateTime> parseDateTime(QStringView text)
{
    static const QRegularExpression dmy(
        QStringLiteral(R"(^\s*(\d{1,2})[/-](\d{1,2})[/-](\d{2}|\d{4})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?)?\s*$)"));
    static const QRegularExpression iso(
        QStringLiteral(R"(^\s*(\d{4})-(\d{1,2})-(\d{1,2})(?:[ T](\d{1,2}):(\d{2})(?::(\d{2})(?:\.\d+)?)?)?\s*$)"));
    // Groups that did not take part are empty and convert to 0, so a date without a time means
    // midnight. The first number is the day.
    if (const auto m = dmy.match(text.toString()); m.hasMatch())
        return combine(fullYear(m.captured(3)), m.captured(2).toInt(), m.captured(1).toInt(), m.captured(4).toInt(),
                       m.captured(5).toInt(), m.captured(6).toInt());
    // Fractions of a second are accepted but dropped.
    if (const auto m = iso.match(text.toString()); m.hasMatch())
        return combine(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt(),
                       m.captured(5).toInt(), m.captured(6).toInt());
    return std::nullopt;
}

std::optional<QDate> parseDate(QStringView text)
{
    // Day first only, and a text with a time after the date does not match.
    static const QRegularExpression dmy(QStringLiteral(R"(^\s*(\d{1,2})[/-](\d{1,2})[/-](\d{2}|\d{4})\s*$)"));
    const auto m = dmy.match(text.toString());
    if (!m.hasMatch())
        return std::nullopt;
    const QDate date(fullYear(m.captured(3)), m.captured(2).toInt(), m.captured(1).toInt());
    return date.isValid() ? std::optional(date) : std::nullopt;
}

std::optional<QTime> parseTime(QStringView text)
{
    static const QRegularExpression hm(QStringLiteral(R"(^\s*(\d{1,2}):(\d{2})(?::(\d{2}))?\s*$)"));
    const auto m = hm.match(text.toString());
    if (!m.hasMatch())
        return std::nullopt;
    const QTime time(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    return time.isValid() ? std::optional(time) : std::nullopt;
}

QString formatDate(const QDate& date)
{
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

QString formatTime(const QTime& time)
{
    return time.toString(QStringLiteral("HH:mm"));
}

DateSerial makeDateSerial(int year, int month, int day)
{
    if (year >= 0 && year < 100)
        year += year < 30 ? 2000 : 1900;
    // Counting months from year 0 lets any month roll over: 2024 and month 14 give 24301, which is
    // year 2025 with remainder 1, so February.
    const int months = year * 12 + (month - 1);
    // Integer division truncates toward zero; the negative branch rounds down instead, which keeps
    // the month within 1 to 12.
    const int y = months >= 0 ? months / 12 : -((-months + 11) / 12);
    const QDate first(y, months - y * 12 + 1, 1);
    // Days count from the first of the month, so day 0 is the last day of the month before: March
    // 0 of 2024 is 29 February.
    const QDate date = first.addDays(day - 1);
    if (!first.isValid() || date.year() < 100 || date.year() > 9999)
        throw VbError(5, QStringLiteral("Invalid procedure call or argument"));
    return toDateSerial(date);
}

QDate dateOf(DateSerial serial)
{
    return fromDateSerial(serial).date();
}

} // namespace core
