#pragma once

#include "platform/report/run_context.h"

#include <optional>

namespace report {

// A report whose detail never prints and whose other bands show only group values and sums: the
// database can group and sum its rows, and the engine lays out one row per group key instead of
// every row.
struct SummaryColumns {
    std::vector<int> groups; // shape columns the groups that show name
    std::vector<int> sums;   // shape columns the totals sum
};

// The band is hidden for every row: there is none, or its suppression reads no row and holds.
bool neverPrints(const Band* band, const FormulaSet& formulas);

// The columns to group and sum by, or nothing when the printout depends on more than the group
// values and sums of the rows: a detail that can print, a total other than a whole-scope sum of a
// column, a band showing another column, a sub-report or a picture column outside the detail.
std::optional<SummaryColumns> summaryColumns(const Definition& definition, const FormulaSet& formulas,
                                             const DataTable& shape);

// The SELECT that gives one row per distinct combination of the group columns, each summed column
// summed in ten-thousandths (as the engine sums money) under its own name, every other column Null.
QString summarySelect(const QString& select, const QString& where, const QStringList& columns,
                      const SummaryColumns& summary);

// Turns the summed ten-thousandths the query gave back into money.
void readSums(DataTable& table, const SummaryColumns& summary);

} // namespace report
