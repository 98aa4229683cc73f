#pragma once

#include "core/currency.h"

#include <QLocale>
#include <QStringView>

#include <optional>

namespace core {

// Reads a money amount typed in the locale's number format ("1.234,5" under a comma locale,
// "1,234.5" under a point locale; group separators only between groups of three digits), else in
// the program's invariant form ("1234.5"). Blanks around and a leading sign are allowed.
// nullopt for anything else, a blank text included.
std::optional<Currency> parseLocaleCurrency(QStringView text, const QLocale& locale = QLocale());

} // namespace core
