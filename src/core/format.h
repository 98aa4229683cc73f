#pragma once

#include "core/format_locale.h"
#include "core/variant.h"

#include <QString>
#include <QStringView>

namespace core {

// The runtime's Format for the patterns the program uses.
//
// Number patterns ("0.00", "#,##0.00", "###,###,###,###.#0", "000", "#####00", "0."): "0" is a digit
// always shown, "#" a digit shown when significant, "." the locale's decimal separator (kept even with
// no decimals after it), "," between digit places groups thousands with the locale's separator, "%"
// multiplies by 100; up to three sections "positive;negative;zero". Values are rounded half away from
// zero on their decimal text, and a value that rounds to zero shows no minus sign.
//
// Date patterns (letters in any case): d dd ddd dddd, m mm mmm mmmm (month; minutes right after an
// hour or before seconds), yy yyyy, h hh, n nn (minutes), s ss; "/" and ":" are the locale's date and
// time separators. "yyyymmdd", "dd/mm/yyyy", "hh:nn", "yyyy-mm-dd hh:nn:ss", "yyyymmdd_hhnnss".
//
// In both, "\" shows the next character and "..." shows its text as they are. Null gives "", an empty
// pattern gives the value's text, and a text that is neither a number nor a date comes back unchanged.
QString format(const Variant& value, QStringView pattern);
QString format(const Variant& value, QStringView pattern, const FormatLocale& locale);

} // namespace core
