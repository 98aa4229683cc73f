/*
 * Splits a selection formula into SQL conditions for the database and parts to evaluate in memory.
 * splitSelection breaks the formula at its top-level ANDs and hands each part to a Translator,
 * which turns it into SQL as a whole or not at all. Constants become "?" with a bound value, and
 * the values must stay in the order of their marks.
 */
#include "platform/report/selection_pushdown.h"

#include "platform/report/formula_evaluator.h"

namespace report {

namespace {

using K = FormulaNode::Kind;
using Op = FormulaNode::Op;

// Constants need no row; evaluating them here gives the bound value.
class NoRow : public FormulaContext {
public:
    core::Variant field(const FormulaNode&) override { return {}; }
    core::Variant formula(const QString&) override { return {}; }
    core::Variant total(const QString&) override { return {}; }
};

// True only for trees built of literals, dates and negations, such as -5. Fields and formulas must
// not pass: NoRow answers Empty for them, and that would be bound in place of the row's value.
bool isConstant(const FormulaNode& n)
{
    if (n.kind == K::Literal)
        return true;
    if (n.kind == K::MakeDate || n.kind == K::Negate) {
        for (const auto& a : n.args)
            if (!isConstant(*a))
                return false;
        return true;
    }
    return false;
}

const char16_t* sqlOperator(Op op)
{
    switch (op) {
    case Op::Eq: return u"=";
    case Op::Ne: return u"<>";
    case Op::Lt: return u"<";
    case Op::Le: return u"<=";
    case Op::Gt: return u">";
    default: return u">=";
    }
}

// Swaps the direction for a constant on the left: 5 < {F} becomes [F] > 5. Equality and inequality
// read the same both ways.
Op mirrored(Op op)
{
    switch (op) {
    case Op::Lt: return Op::Gt;
    case Op::Le: return Op::Ge;
    case Op::Gt: return Op::Lt;
    case Op::Ge: return Op::Le;
    default: return op;
    }
}

// Holds references only, so the lookup and the parameter list must outlive it. After a failed
// translation the list may hold values already bound, and the caller has to drop it.
class Translator {
public:
    Translator(const ColumnOf& columnOf, std::vector<core::Variant>& parameters)
        : columnOf_(columnOf), parameters_(parameters)
    {}

    std::optional<QString> translate(const FormulaNode& n)
    {
        if (n.kind == K::Binary && (n.op == Op::And || n.op == Op::Or)) {
            const auto a = translate(*n.args[0]);
            // The left side goes first, so its values are bound before the right side's, as the
            // marks stand in the text. One untranslatable side gives up the whole node.
            const auto b = a ? translate(*n.args[1]) : std::nullopt;
            if (!a || !b)
                return std::nullopt;
            return QStringLiteral("(%1 %2 %3)")
                .arg(*a, n.op == Op::And ? QStringLiteral("AND") : QStringLiteral("OR"), *b);
        }
        if (n.kind == K::Not) {
            const auto a = translate(*n.args[0]);
            return a ? std::optional<QString>(QStringLiteral("(NOT %1)").arg(*a)) : std::nullopt;
        }
        if (n.isComparison())
            return comparison(n);
        if (n.kind == K::InRange) {
            const auto column = columnExpression(*n.args[0]);
            if (!column || !isConstant(*n.args[1]) || !isConstant(*n.args[2]))
                return std::nullopt;
            // Both ends are included and bound low, then high: {F} in 1 to 5 gives ([F] >= ? AND
            // [F] <= ?) with 1 and 5. Everything is checked before the first bind.
            bind(*n.args[1]);
            bind(*n.args[2]);
            return QStringLiteral("(%1 >= ? AND %1 <= ?)").arg(*column);
        }
        return std::nullopt;
    }

private:
    std::optional<QString> comparison(const FormulaNode& n)
    {
        const FormulaNode& left = *n.args[0];
        const FormulaNode& right = *n.args[1];
        Op op = n.op;
        std::optional<QString> column;
        const FormulaNode* constant = nullptr;
        if (isConstant(right)) {
            column = columnExpression(left);
            constant = &right;
        } else if (isConstant(left)) {
            column = columnExpression(right);
            constant = &left;
            op = mirrored(op);
        }
        // Reached without a column when neither side is constant, both are, or columnOf_ declines
        // the field; such a comparison stays in memory.
        if (!column)
            return std::nullopt;
        bind(*constant);
        return QStringLiteral("%1 %2 ?").arg(*column, QString::fromUtf16(sqlOperator(op)));
    }

    // A column, or UPPERCASE of one: the collation already ignores letter case.
    std::optional<QString> columnExpression(const FormulaNode& n)
    {
        if (n.kind == K::Upper)
            return columnExpression(*n.args[0]);
        if (n.kind != K::Field)
            return std::nullopt;
        const auto column = columnOf_(n);
        return column ? std::optional<QString>(quotedColumn(*column)) : std::nullopt;
    }

    void bind(const FormulaNode& constant)
    {
        NoRow none;
        parameters_.push_back(evaluateFormula(constant, none));
    }

    const ColumnOf& columnOf_;
    std::vector<core::Variant>& parameters_;
};

// Flattens nested ANDs from left to right: a and (b or c) and d gives three parts. An OR stays
// whole, since pushing one side alone would lose rows the other side keeps.
void conjuncts(const FormulaNode& n, std::vector<const FormulaNode*>& out)
{
    if (n.kind == K::Binary && n.op == Op::And) {
        conjuncts(*n.args[0], out);
        conjuncts(*n.args[1], out);
    } else {
        out.push_back(&n);
    }
}

} // namespace

// A closing bracket inside the name is doubled so it does not end the quoting: a]b becomes [a]]b].
QString quotedColumn(const QString& column)
{
    QString inner = column;
    inner.replace(u']', QStringLiteral("]]"));
    return u'[' + inner + u']';
}

// A null selection gives an empty result. The where text is also empty when nothing could be
// pushed. inMemory points into the selection's tree, which must outlive the result.
SplitSelection splitSelection(const FormulaNode* selection, const ColumnOf& columnOf)
{
    SplitSelection split;
    if (!selection)
        return split;
    std::vector<const FormulaNode*> parts;
    conjuncts(*selection, parts);
    QStringList pushed;
    for (const FormulaNode* part : parts) {
        // A fresh list for each part, so values bound before a failed translation never reach the
        // query.
        std::vector<core::Variant> parameters;
        if (const auto sql = Translator(columnOf, parameters).translate(*part)) {
            pushed << *sql;
            split.parameters.insert(split.parameters.end(), parameters.begin(), parameters.end());
        } else {
            split.inMemory.push_back(part);
        }
    }
    split.where = pushed.join(u" AND ");
    return split;
}

} // namespace report
