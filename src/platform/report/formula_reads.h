#pragma once

#include "platform/report/run_context.h"

#include <QSet>

namespace report {

// What a set of expressions reads, the formulas they name followed.
class FormulaReads {
public:
    explicit FormulaReads(const FormulaSet& formulas) : formulas_(formulas) {}

    void add(const Expression& e);

    std::vector<const FormulaNode*> fields;
    QStringList totals;        // names of the totals shown
    bool rowDependent = false; // a field, a total or a page number
    bool unknownFormula = false;

private:
    void visit(const FormulaNode& node);

    const FormulaSet& formulas_;
    QSet<const FormulaSet::Entry*> followed_;
};

} // namespace report
