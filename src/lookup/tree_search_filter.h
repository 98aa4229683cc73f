#pragma once

#include <QString>

namespace lookup {

// The tree lookup's server search: `condition` added to the query before its first "order by", joined by
// " and " when the query has a "where" (any case), else by " where ". A query with "order" but no
// "order by" (a column so named) is taken whole, as one without any order.
QString withSearchCondition(const QString& sql, const QString& condition);

} // namespace lookup
