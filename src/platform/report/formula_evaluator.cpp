/*
 * Computes the value of a compiled formula tree, reading fields, other formulas, totals and page
 * numbers through the FormulaContext. evaluateFormula is the way into a node: it counts one
 * nesting level, then evaluateNode dispatches on the kind and comes back through evaluateFormula
 * for the operands. Binary nodes take a route of their own, where binaryChain unrolls the left
 * side and combine applies one operator at a time. Null travels through as the unknown value;
 * truth turns it into an empty optional and fromTruth turns it back. The depth count is shared by
 * all formulas evaluated on a thread.
 */
#include "platform/report/formula_evaluator.h"

#include "platform/report/formula_error.h"
#include "platform/report/report_error.h"
#include "platform/report/value_compare.h"
#include "platform/sys/clock.h"

#include "core/text.h"

#include <QDate>

#include <optional>
#include <vector>

namespace report {

namespace {

using K = FormulaNode::Kind;
using Op = FormulaNode::Op;
using Type = core::Variant::Type;

// Booleans of three-valued logic: nullopt is unknown.
std::optional<bool> truth(const core::Variant& v)
{
    if (v.isNull())
        return std::nullopt;
    return v.toBool();
}

core::Variant fromTruth(std::optional<bool> t)
{
    return t ? core::Variant(*t) : core::Variant::null();
}

// An empty result from compareValues becomes Null, not False. The default case stands for Ge, so
// op must be a comparison; combine checks isComparison first.
core::Variant compare(Op op, const core::Variant& a, const core::Variant& b)
{
    const auto c = compareValues(a, b);
    if (!c)
        return core::Variant::null();
    switch (op) {
    case Op::Eq: return core::Variant(*c == 0);
    case Op::Ne: return core::Variant(*c != 0);
    case Op::Lt: return core::Variant(*c < 0);
    case Op::Le: return core::Variant(*c <= 0);
    case Op::Gt: return core::Variant(*c > 0);
    default: return core::Variant(*c >= 0);
    }
}

// The types that arithmetic computes in Currency instead of in floating point.
bool exactNumber(const core::Variant& v)
{
    return v.type() == Type::Integer || v.type() == Type::Currency || v.type() == Type::Boolean;
}

// The order of the tests matters: Null wins over everything, even in a concatenation, then come
// text, dates and exact numbers, and what remains is computed as double.
core::Variant arithmetic(Op op, const core::Variant& a, const core::Variant& b)
{
    if (a.isNull() || b.isNull())
        return core::Variant::null();
    if (op == Op::Concat)
        return core::Variant(a.toText() + b.toText());
    // With text on either side + joins, unless both sides count as numeric: 'AB' + 'C' gives ABC.
    if (op == Op::Add && (a.isText() || b.isText()) && !(a.isNumeric() && b.isNumeric()))
        return core::Variant(a.toText() + b.toText());
    // Dates are computed on their serial, where one day is 1. Date minus date gives a plain number
    // of days; other sums and differences give a date again.
    if (a.type() == Type::Date || b.type() == Type::Date) {
        const double da = a.type() == Type::Date ? a.toDate().value : a.toDouble();
        const double db = b.type() == Type::Date ? b.toDate().value : b.toDouble();
        if (op == Op::Add)
            return core::Variant(core::DateSerial{da + db});
        if (op == Op::Sub && a.type() == Type::Date && b.type() == Type::Date)
            return core::Variant(da - db);
        if (op == Op::Sub)
            return core::Variant(core::DateSerial{da - db});
        throw reportError(FormulaRunError, QStringLiteral("Operación no válida con fechas"));
    }
    // Mul is the last arm because Concat has already returned, Div is excluded here, and combine
    // sends comparisons and logic elsewhere.
    if (exactNumber(a) && exactNumber(b) && op != Op::Div) {
        const auto ca = a.toCurrency(), cb = b.toCurrency();
        return core::Variant(op == Op::Add ? ca + cb : op == Op::Sub ? ca - cb : ca * cb);
    }
    if (op == Op::Div && exactNumber(a) && exactNumber(b))
        return core::Variant(a.toCurrency() / b.toCurrency());
    const double da = a.toDouble(), db = b.toDouble();
    switch (op) {
    case Op::Add: return core::Variant(da + db);
    case Op::Sub: return core::Variant(da - db);
    case Op::Mul: return core::Variant(da * db);
    // Div is the one operator left at this point.
    default:
        if (db == 0)
            throw core::VbError(11, QStringLiteral("Division by zero"));
        return core::Variant(da / db);
    }
}

// Arguments are year, month and day, evaluated in that order; the first Null makes the whole date
// Null and leaves the rest unevaluated. An impossible date such as Date(2023,2,30) throws and does
// not roll over into March.
core::Variant makeDate(const FormulaNode& node, FormulaContext& context)
{
    int parts[3];
    for (int i = 0; i < 3; ++i) {
        const core::Variant v = evaluateFormula(*node.args[i], context);
        if (v.isNull())
            return core::Variant::null();
        parts[i] = static_cast<int>(v.toInt64());
    }
    const QDate date(parts[0], parts[1], parts[2]);
    if (!date.isValid())
        throw reportError(FormulaRunError,
                          QStringLiteral("Fecha no válida: Date(%1,%2,%3)").arg(parts[0]).arg(parts[1]).arg(parts[2]));
    return core::Variant(date);
}

// A binary node whose left operand is already known.
core::Variant combine(const FormulaNode& node, const core::Variant& left, FormulaContext& context)
{
    // An operand that differs from isAnd settles the result alone, so a deciding left operand
    // leaves the right one unevaluated. An unknown left can still be settled by the right: Null
    // AND False is False, while Null AND True stays Null.
    if (node.op == Op::And || node.op == Op::Or) {
        const bool isAnd = node.op == Op::And;
        const auto a = truth(left);
        if (a && *a != isAnd)
            return core::Variant(*a); // False AND x, True OR x
        const auto b = truth(evaluateFormula(*node.args[1], context));
        if (b && *b != isAnd)
            return core::Variant(*b);
        if (!a || !b)
            return core::Variant::null();
        return core::Variant(isAnd);
    }
    const core::Variant b = evaluateFormula(*node.args[1], context);
    if (node.isComparison())
        return compare(node.op, left, b);
    return arithmetic(node.op, left, b);
}

// a + b + c ... is a left spine as deep as the terms are many: it is folded in a loop, left to
// right, so only the right operands recurse.
core::Variant binaryChain(const FormulaNode& node, FormulaContext& context)
{
    // The common short case needs no vector.
    if (node.args[0]->kind != K::Binary)
        return combine(node, evaluateFormula(*node.args[0], context), context);
    // For a - b - c the spine holds the outer node (- c) and then the inner one (- b). Walking it
    // backwards computes a - b first and subtracts c from that.
    std::vector<const FormulaNode*> spine;
    const FormulaNode* n = &node;
    for (; n->kind == K::Binary; n = n->args[0].get())
        spine.push_back(n);
    core::Variant value = evaluateFormula(*n, context);
    for (auto it = spine.rbegin(); it != spine.rend(); ++it)
        value = combine(**it, value, context);
    return value;
}

// Formulas that reference formulas nest further at run time; the bound leaves room for that.
constexpr int MaxEvaluationNesting = 4 * MaxFormulaNesting;
// One count per thread, so evaluations running in parallel do not use up each other's levels.
thread_local int evaluationDepth = 0;

// Holds one level of evaluation depth for as long as it lives. The limit is tested before the
// increment because a constructor that throws gets no destructor call: counting first would leave
// the thread's count too high for later formulas.
class EvaluationNesting {
public:
    explicit EvaluationNesting(const FormulaNode& node)
    {
        if (evaluationDepth >= MaxEvaluationNesting)
            throw FormulaError(node.position, QString(),
                               QStringLiteral("Error en la fórmula, posición %1: las fórmulas anidan más de %2 niveles")
                                   .arg(node.position)
                                   .arg(MaxEvaluationNesting));
        ++evaluationDepth;
    }
    ~EvaluationNesting() { --evaluationDepth; }
    EvaluationNesting(const EvaluationNesting&) = delete;
    EvaluationNesting& operator=(const EvaluationNesting&) = delete;
};

core::Variant evaluateNode(const FormulaNode& node, FormulaContext& context)
{
    switch (node.kind) {
    case K::Literal: return node.value;
    case K::Field: return context.field(node);
    case K::FormulaRef: return context.formula(node.name);
    case K::TotalRef: return context.total(node.name);
    case K::PageNumber: return context.pageNumber();
    case K::TotalPageCount: return context.totalPageCount();
    case K::PrintDate: return core::Variant(sys::clock().now().date());
    case K::Not: {
        const auto t = truth(evaluateFormula(*node.args[0], context));
        // NOT of unknown stays unknown.
        return fromTruth(t ? std::optional<bool>(!*t) : std::nullopt);
    }
    case K::Negate: {
        const core::Variant v = evaluateFormula(*node.args[0], context);
        if (v.isNull())
            return v;
        // Anything but a Double is negated through Currency, so an Integer operand comes back as
        // Currency.
        return v.type() == Type::Double ? core::Variant(-v.toDouble()) : core::Variant(-v.toCurrency());
    }
    case K::Binary: return binaryChain(node, context);
    // args[0] is the text looked for and args[1] the text searched. Case and the trailing blanks
    // of args[0] are ignored, so 'AB ' IN 'xaby' is True.
    case K::InText: {
        const core::Variant part = evaluateFormula(*node.args[0], context);
        const core::Variant whole = evaluateFormula(*node.args[1], context);
        if (part.isNull() || whole.isNull())
            return core::Variant::null();
        return core::Variant(core::containsNoCase(whole.toText(), core::trimRight(part.toText())));
    }
    // Both bounds are inclusive. One unknown bound makes the result Null even if the other already
    // rules the value out: 5 IN 10 TO Null is Null, where two comparisons joined by AND would give
    // False.
    case K::InRange: {
        const core::Variant v = evaluateFormula(*node.args[0], context);
        const auto low = compareValues(v, evaluateFormula(*node.args[1], context));
        const auto high = compareValues(v, evaluateFormula(*node.args[2], context));
        if (!low || !high)
            return core::Variant::null();
        return core::Variant(*low >= 0 && *high <= 0);
    }
    case K::Upper: {
        const core::Variant v = evaluateFormula(*node.args[0], context);
        return v.isNull() ? v : core::Variant(v.toText().toUpper());
    }
    case K::Trim: {
        const core::Variant v = evaluateFormula(*node.args[0], context);
        return v.isNull() ? v : core::Variant(core::trim(v.toText()));
    }
    case K::MakeDate: return makeDate(node, context);
    // An unknown condition takes the ELSE branch, like False. The branch not chosen is not
    // evaluated, so it cannot raise an error.
    case K::If: {
        const auto c = truth(evaluateFormula(*node.args[0], context));
        return evaluateFormula(*node.args[c && *c ? 1 : 2], context);
    }
    }
    return core::Variant();
}

} // namespace

core::Variant evaluateFormula(const FormulaNode& node, FormulaContext& context)
{
    // The guard needs a name: a temporary would be destroyed at the semicolon, before evaluateNode
    // runs.
    const EvaluationNesting nesting(node);
    return evaluateNode(node, context);
}

// A null selection keeps the row, which matches parseFormula returning nullptr for a blank text.
bool formulaSelects(const FormulaNode* selection, FormulaContext& context)
{
    if (!selection)
        return true;
    const auto t = truth(evaluateFormula(*selection, context));
    return t && *t;
}

} // namespace report
