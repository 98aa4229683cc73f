#pragma once

#include "core/variant.h"

#include <QDate>
#include <QDateTime>
#include <QStringView>
#include <QTime>

#include <optional>

namespace core {

// Day-first dates as the users type them: d/m/yyyy, with "/" or "-" and one- or two-digit day and month;
// a two-digit year is 2000-2029 for 00-29 and 1900-1999 for 30-99. Blanks around are ignored.
std::optional<QDate> parseDate(QStringView text);
// h:mm or h:mm:ss (24-hour clock).
std::optional<QTime> parseTime(QStringView text);
// A day-first date with an optional time after a blank, or ISO "yyyy-mm-dd[ hh:mm[:ss]]" (also with "T").
std::optional<QDateTime> parseDateTime(QStringView text);

// "dd/mm/yyyy" and "hh:mm".
QString formatDate(const QDate& date);
QString formatTime(const QTime& time);

// The runtime's DateSerial: months and days beyond their range carry into the next or previous
// month and year (month 13 is January of the next year, day 0 the last day of the previous month);
// years 0-29 are 2000-2029 and 30-99 are 1930-1999. An out-of-range result throws VbError 5.
DateSerial makeDateSerial(int year, int month, int day);

// The whole day of a date serial, without its time.
QDate dateOf(DateSerial serial);

} // namespace core
