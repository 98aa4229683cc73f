#pragma once

#include "platform/report/formula_ast.h"

#include <functional>
#include <optional>

namespace report {

// A selection split for the data source: the part that runs as the query's WHERE (bound values
// only, no text from the formula reaches the SQL), and the conjuncts left to evaluate per row.
struct SplitSelection {
    QString where; // empty when nothing could be pushed down
    std::vector<core::Variant> parameters;
    std::vector<const FormulaNode*> inMemory;
};

// Gives the query's column for a field, or nothing when the field is not in the query.
using ColumnOf = std::function<std::optional<QString>(const FormulaNode& field)>;

// Pushes down each top-level AND conjunct whose meaning SQL keeps exactly: comparisons and ranges
// of a column against constant values, joined by AND/OR/NOT. Text comparisons rely on the
// database's collation (letter case and trailing blanks ignored), so UPPERCASE around a column
// adds nothing; TRIM, IN with a text, formulas and totals stay in memory.
SplitSelection splitSelection(const FormulaNode* selection, const ColumnOf& columnOf);

// A column name as the SQL the program writes quotes it: [name], a "]" doubled.
QString quotedColumn(const QString& column);

} // namespace report
