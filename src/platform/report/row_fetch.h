#pragma once

#include "platform/report/run_context.h"

#include <optional>

namespace report {

struct FetchedRows {
    DataTable table;
    std::vector<int> selected; // rows the selection keeps, in the order the source gave them
};

// The source's columns, from its SELECT run to give no rows.
DataTable resultShape(const DataSource& source, DataProvider& provider);

// Runs the source's SELECT. The selection goes into the query's WHERE with bound values where
// that keeps its meaning (`pushDown`), and is evaluated in memory for the rest; `equalTo` adds
// column = value conditions (sub-report links). Throws VbError DataError when the source fails.
FetchedRows fetchRows(const DataSource& source, FormulaNode* selection, const FormulaSet& formulas,
                      DataProvider& provider, bool pushDown,
                      const std::vector<std::pair<QString, core::Variant>>& equalTo = {});

// One row per group key with the totals' columns summed, grouped by the database, when the
// definition prints nothing else of the rows (see summaryColumns) and the whole selection runs in
// the query; nothing otherwise. The run then lays these rows out as it would lay out every row.
std::optional<FetchedRows> fetchSummary(const Definition& definition, FormulaNode* selection,
                                        const FormulaSet& formulas, DataProvider& provider,
                                        const std::vector<std::pair<QString, core::Variant>>& equalTo = {});

} // namespace report
