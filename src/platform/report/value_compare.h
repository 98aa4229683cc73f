#pragma once

#include "core/variant.h"

#include <optional>

namespace report {

// Compares two values as the formula language does. Null on either side gives no answer (SQL's
// unknown). Text ignores letter case and trailing blanks; text against a date or a number is
// read as one when it can be, and a date text that cannot be read gives no answer.
std::optional<int> compareValues(const core::Variant& a, const core::Variant& b);

// Text comparison that ignores letter case and trailing blanks.
int compareText(const QString& a, const QString& b);

} // namespace report
