#pragma once

#include <QString>

namespace lookup {

// The tree lookup's server search: `condition` added to the query before the outer statement's ORDER BY,
// joined by " and " when it has a WHERE, else by " where ". Words inside literals, comments and subqueries
// do not count, so a column named "orden" or an ORDER BY of a subquery leaves the condition at the end.
QString withSearchCondition(const QString& sql, const QString& condition);

} // namespace lookup
