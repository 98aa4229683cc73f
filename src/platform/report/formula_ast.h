#pragma once

#include "core/variant.h"

#include <QString>

#include <memory>
#include <vector>

namespace report {

// One node of a compiled formula.
struct FormulaNode {
    enum class Kind {
        Literal,     // value
        Field,       // {Table.Field}: table, name; slot is the column once bound
        FormulaRef,  // {@name} or {?name}
        TotalRef,    // {#name}
        PageNumber,
        TotalPageCount,
        Not,         // args[0]
        Negate,      // args[0]
        Binary,      // op, args[0], args[1]
        InText,      // args[0] is a part of the text args[1]
        InRange,     // args[1] <= args[0] <= args[2]
        Upper,       // UPPERCASE(args[0])
        Trim,        // TRIM(args[0])
        MakeDate,    // Date(args[0], args[1], args[2])
        If,          // IF args[0] THEN args[1] ELSE args[2]
    };
    enum class Op { Eq, Ne, Lt, Le, Gt, Ge, And, Or, Add, Sub, Mul, Div, Concat };

    Kind kind = Kind::Literal;
    Op op = Op::Eq;
    core::Variant value;
    QString table;
    QString name;
    int position = 0; // 1-based character position in the formula text
    int slot = -1;
    std::vector<std::unique_ptr<FormulaNode>> args;

    bool isComparison() const
    {
        return kind == Kind::Binary && op != Op::And && op != Op::Or && op != Op::Add && op != Op::Sub
            && op != Op::Mul && op != Op::Div && op != Op::Concat;
    }
};

using FormulaPtr = std::unique_ptr<FormulaNode>;

// Calls `visit` on every node of the tree, parents first.
template <typename Node, typename Visit> void walkFormula(Node& node, Visit&& visit)
{
    visit(node);
    for (auto& arg : node.args)
        walkFormula(*arg, visit);
}

} // namespace report
