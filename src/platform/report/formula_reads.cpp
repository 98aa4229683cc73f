/*
 * Collects the fields and totals that expressions read and whether they depend on the row,
 * following formula names into their own trees. Results accumulate over calls to add, and the
 * field pointers are valid only while those trees live.
 */
#include "platform/report/formula_reads.h"

namespace report {

void FormulaReads::add(const Expression& e)
{
    if (e)
        visit(*e.node);
}

void FormulaReads::visit(const FormulaNode& node)
{
    using K = FormulaNode::Kind;
    walkFormula(node, [&](const FormulaNode& n) {
        switch (n.kind) {
        case K::Field:
            fields.push_back(&n);
            rowDependent = true;
            break;
        case K::TotalRef:
            totals << n.name;
            rowDependent = true;
            break;
        case K::PageNumber:
        case K::TotalPageCount: rowDependent = true; break;
        case K::FormulaRef: {
            const FormulaSet::Entry* f = formulas_.find(n.name);
            if (!f) {
                unknownFormula = true;
                break;
            }
            // Marked before the visit, so formulas that name each other do not recurse forever.
            if (!followed_.contains(f) && f->expression) {
                followed_.insert(f);
                visit(*f->expression.node);
            }
            break;
        }
        default: break;
        }
    });
}

} // namespace report
