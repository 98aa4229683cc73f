#pragma once

#include "core/variant.h"

#include <QString>

#include <memory>
#include <vector>

namespace report {

// One node of a compiled formula.
struct FormulaNode {
    enum class Kind {
        Literal,    // value
        Field,      // {Table.Field}: table, name; slot is the column once bound
        FormulaRef, // {@name} or {?name}
        TotalRef,   // {#name}
        PageNumber,
        TotalPageCount,
        PrintDate,
        Not,      // args[0]
        Negate,   // args[0]
        Binary,   // op, args[0], args[1]
        InText,   // args[0] is a part of the text args[1]
        InRange,  // args[1] <= args[0] <= args[2]
        Upper,    // UPPERCASE(args[0])
        Trim,     // TRIM(args[0])
        MakeDate, // Date(args[0], args[1], args[2])
        If,       // IF args[0] THEN args[1] ELSE args[2]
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

    FormulaNode() = default;
    FormulaNode(FormulaNode&&) = default;
    FormulaNode& operator=(FormulaNode&&) = default;
    // Frees the tree without recursion: a long sum is a deep left spine.
    ~FormulaNode();

    bool isComparison() const
    {
        return kind == Kind::Binary && op != Op::And && op != Op::Or && op != Op::Add && op != Op::Sub && op != Op::Mul
            && op != Op::Div && op != Op::Concat;
    }
};

using FormulaPtr = std::unique_ptr<FormulaNode>;

// How deep formulas may nest (parentheses, IF, NOT, signs, references); deeper ones are refused
// with FormulaError rather than run the stack out. Chains of one operator (a + b + ... ) do not nest.
inline constexpr int MaxFormulaNesting = 256;

// Calls `visit` on every node of the tree, parents first, left to right; no recursion.
template <typename Node, typename Visit>
void walkFormula(Node& node, Visit&& visit)
{
    std::vector<Node*> pending{&node};
    while (!pending.empty()) {
        Node* n = pending.back();
        pending.pop_back();
        visit(*n);
        for (auto it = n->args.rbegin(); it != n->args.rend(); ++it)
            pending.push_back(it->get());
    }
}

} // namespace report
