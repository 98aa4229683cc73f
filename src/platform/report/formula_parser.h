#pragma once

#include "platform/report/formula_ast.h"

namespace report {

// Compiles a formula of the report language; throws FormulaError. An empty or blank text compiles
// to nothing (a selection that keeps every row).
FormulaPtr parseFormula(const QString& text);

} // namespace report
