#pragma once

#include "core/variant.h"

namespace report {

// A field's value as a report object shows it. Without a pattern: dates dd/mm/yyyy, numbers in
// plain invariant form, Null as nothing. Number patterns count their decimals after "." and group
// thousands when they hold ","; date patterns use d, m, y, h, n (minutes) and s.
QString formatValue(const core::Variant& value, const QString& pattern);

} // namespace report
