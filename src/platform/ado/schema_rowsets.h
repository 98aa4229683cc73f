#pragma once

#include "platform/ado/session.h"

#include "core/variant.h"

#include <vector>

namespace ado::detail {

// The OpenSchema rowsets the program reads: tables (with views) and columns, filtered by the
// restrictions catalog, schema, table name, fourth (table type or column name).
ResultSet schemaRowset(Session& session, long schema, const std::vector<core::Variant>& restrictions);

} // namespace ado::detail
