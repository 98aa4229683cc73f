#pragma once

#include "platform/report/formula_ast.h"

namespace report {

// What a formula reads while it is evaluated: the current row, other formulas, totals, the page.
class FormulaContext {
public:
    virtual ~FormulaContext() = default;
    virtual core::Variant field(const FormulaNode& node) = 0; // a bound {Table.Field}
    virtual core::Variant formula(const QString& name) = 0;
    virtual core::Variant total(const QString& name) = 0;
    virtual core::Variant pageNumber() { return core::Variant(1); }
    virtual core::Variant totalPageCount() { return core::Variant(1); }
};

// Evaluates with SQL's three-valued logic: a comparison with Null gives Null, which AND, OR and
// NOT carry as unknown. Throws VbError (FormulaRunError, or 11/13 from the value types).
core::Variant evaluateFormula(const FormulaNode& node, FormulaContext& context);

// A selection keeps a row only when its formula gives True (not False, not unknown).
bool formulaSelects(const FormulaNode* selection, FormulaContext& context);

} // namespace report
