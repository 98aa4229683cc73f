#pragma once

#include "platform/ado/recordset_state.h"

#include <QString>

namespace ado::detail {

// The table of a SELECT that reads one table (no join, grouping, DISTINCT or UNION); empty
// otherwise.
QString singleTableOf(const QString& source);

// Write the recordset's edit buffer as a new row / over the current row, or delete the current
// row, in the database. A row that cannot be found again raises hrRowNotFound.
void insertRow(RecordsetState& st);
void updateRow(RecordsetState& st);
void deleteRow(RecordsetState& st);

} // namespace ado::detail
