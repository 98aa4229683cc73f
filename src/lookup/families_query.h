#pragma once

#include <QString>

namespace ado {
class Connection;
}

namespace lookup {

// The families tree's query: every family with a code, its description and, as `relative`, its parent: the
// greatest code that sorts before it and is shorter once trimmed (Null for none), ordered by code. The text
// is the suite's T-SQL, or the same query in the embedded back end's dialect when `connection` is served
// by it (its rewrite knows neither "TOP 100 PERCENT" nor a TOP inside a subquery).
QString familiesQuery(const ado::Connection& connection);

} // namespace lookup
