#pragma once

#include "core/currency.h"
#include "core/format_locale.h"

#include <QStringView>

#include <optional>

namespace core {

// Reads a money amount typed in the user's number format ("1.234,5" with a decimal comma,
// "1,234.5" with a decimal point; group separators only between groups of three digits), else in
// the program's invariant form ("1234.5"). Blanks around and a leading sign are allowed.
// nullopt for anything else, a blank text included.
std::optional<Currency> parseLocaleCurrency(QStringView text, const FormatLocale& locale = formatLocale());

} // namespace core
