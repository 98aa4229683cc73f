/*
 * Compiles formula text into a tree of FormulaNode by recursive descent, and builds the syntax
 * errors that the lexer throws too. Inside Parser there is one method per precedence level, from
 * expression (IF, the loosest) through OR, AND, NOT, comparison, additive, multiplicative and
 * unary down to primary; a parenthesis or a function argument starts again at expression. The
 * methods share a cursor over the token list, which take alone moves, and a nesting depth. The
 * order in which they fill a node's args is the order the evaluator indexes them by.
 */
#include "platform/report/formula_parser.h"

#include "platform/report/formula_error.h"
#include "platform/report/formula_lexer.h"

namespace report {

FormulaError formulaSyntaxError(const QString& formula, int position, const QString& token, const QString& reason)
{
    // Just the message gets the wording for the end of the text; the error object keeps the empty
    // token.
    const QString shown = token.isEmpty() ? QStringLiteral("fin de la fórmula") : token;
    // The three texts go into one arg call, which fills their places in a single pass. Chained
    // calls would treat a %1 inside the user's formula as a placeholder.
    return FormulaError(position, token,
                        QStringLiteral("Error en la fórmula, posición %1, cerca de '%2': %3 [%4]")
                            .arg(position)
                            .arg(shown, reason, formula));
}

namespace {

using T = FormulaToken::Type;
using K = FormulaNode::Kind;
using Op = FormulaNode::Op;

// Parses one formula and is then discarded. It keeps a reference to the text, which must outlive
// it.
class Parser {
    // Counts one level of nesting while it lives.
    class Nesting {
    public:
        explicit Nesting(Parser& parser) : parser_(parser)
        {
            // A throw here skips the destructor and leaves the count raised, which does no harm
            // because the error ends the whole parse. The guard is taken in expression, notExpr
            // and unary, where input such as ((((, NOT NOT or - - would otherwise recurse without
            // limit.
            if (++parser_.depth_ > MaxFormulaNesting)
                parser_.fail(QStringLiteral("la fórmula anida más de %1 niveles").arg(MaxFormulaNesting));
        }
        ~Nesting() { --parser_.depth_; }
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;

    private:
        Parser& parser_;
    };

public:
    explicit Parser(const QString& text) : text_(text), tokens_(tokenizeFormula(text)) {}

    // The whole text must be used up: in 1 2 the expression ends after 1 and the 2 is reported as
    // left over.
    FormulaPtr parseAll()
    {
        auto node = expression();
        if (peek().type != T::End)
            fail(QStringLiteral("sobra texto"));
        return node;
    }

private:
    const FormulaToken& peek() const { return tokens_[pos_]; }
    // Stays on the End token once there, so peek is valid at any time. The returned reference
    // remains good after the cursor moves, because tokens_ does not change after construction.
    const FormulaToken& take() { return tokens_[pos_ < tokens_.size() - 1 ? pos_++ : pos_]; }

    // Keywords match in any case. A quoted 'if' is a String token and never matches.
    bool isWord(const char16_t* word) const
    {
        return peek().type == T::Word && peek().value.compare(QStringView(word), Qt::CaseInsensitive) == 0;
    }
    bool acceptWord(const char16_t* word)
    {
        if (!isWord(word))
            return false;
        take();
        return true;
    }
    // Blames the token under the cursor, so a check has to come before the take of the token it is
    // about.
    [[noreturn]] void fail(const QString& reason) const
    {
        throw formulaSyntaxError(text_, peek().position, peek().text, reason);
    }
    void expect(T type, const QString& what)
    {
        if (peek().type != type)
            fail(QStringLiteral("se esperaba %1").arg(what));
        take();
    }
    void expectWord(const char16_t* word)
    {
        if (!acceptWord(word))
            fail(QStringLiteral("se esperaba %1").arg(QString::fromUtf16(word)));
    }

    static FormulaPtr make(K kind, int position)
    {
        auto n = std::make_unique<FormulaNode>();
        n->kind = kind;
        n->position = position;
        return n;
    }
    static FormulaPtr binary(Op op, FormulaPtr a, FormulaPtr b, int position)
    {
        auto n = make(K::Binary, position);
        n->op = op;
        n->args.push_back(std::move(a));
        n->args.push_back(std::move(b));
        return n;
    }

    // IF is recognised at this level alone, so 1 + IF ... needs parentheses around the IF. ELSE is
    // required, and its branch takes all that follows: in IF a THEN 1 ELSE 2 + 3 the sum belongs
    // to ELSE. The evaluator expects args as condition, THEN, ELSE.
    FormulaPtr expression()
    {
        const Nesting nesting(*this);
        if (isWord(u"IF")) {
            auto n = make(K::If, take().position);
            n->args.push_back(expression());
            expectWord(u"THEN");
            n->args.push_back(expression());
            expectWord(u"ELSE");
            n->args.push_back(expression());
            return n;
        }
        return orExpr();
    }

    // The loop builds a tree that leans left, (a OR b) OR c, without using up nesting levels. A
    // long chain is therefore accepted here, and binaryChain evaluates it without deep recursion.
    FormulaPtr orExpr()
    {
        auto left = andExpr();
        while (isWord(u"OR")) {
            // Read before the right operand is parsed, so that the node points at its operator.
            const int at = take().position;
            left = binary(Op::Or, std::move(left), andExpr(), at);
        }
        return left;
    }

    // Binds tighter than OR: a OR b AND c is a OR (b AND c).
    FormulaPtr andExpr()
    {
        auto left = notExpr();
        while (isWord(u"AND")) {
            const int at = take().position;
            left = binary(Op::And, std::move(left), notExpr(), at);
        }
        return left;
    }

    // Sits above comparison, so NOT a = b means NOT (a = b), while NOT a AND b means (NOT a) AND
    // b.
    FormulaPtr notExpr()
    {
        if (isWord(u"NOT")) {
            const Nesting nesting(*this);
            auto n = make(K::Not, take().position);
            n->args.push_back(notExpr());
            return n;
        }
        return comparison();
    }

    // Takes at most one comparison. In a < b < c the second < is left unread and the caller
    // refuses it.
    FormulaPtr comparison()
    {
        auto left = additive();
        const FormulaToken& t = peek();
        Op op;
        switch (t.type) {
        case T::Eq: op = Op::Eq; break;
        case T::Ne: op = Op::Ne; break;
        case T::Lt: op = Op::Lt; break;
        case T::Le: op = Op::Le; break;
        case T::Gt: op = Op::Gt; break;
        case T::Ge: op = Op::Ge; break;
        default:
            if (isWord(u"IN"))
                return inExpr(std::move(left));
            return left;
        }
        const int at = take().position;
        return binary(op, std::move(left), additive(), at);
    }

    // The two forms can be told apart only after the first operand: with TO it is a range with
    // args value, low, high; without it, a text search with args part, whole. Bounds are additive,
    // so a following AND is left to andExpr.
    FormulaPtr inExpr(FormulaPtr left)
    {
        const int at = take().position;
        auto first = additive();
        if (acceptWord(u"TO")) {
            auto n = make(K::InRange, at);
            n->args.push_back(std::move(left));
            n->args.push_back(std::move(first));
            n->args.push_back(additive());
            return n;
        }
        auto n = make(K::InText, at);
        n->args.push_back(std::move(left));
        n->args.push_back(std::move(first));
        return n;
    }

    // & has the same rank as + and -, taken from left to right: 'A' & 1 + 2 is ('A' & 1) + 2,
    // which gives A12.
    FormulaPtr additive()
    {
        auto left = multiplicative();
        for (;;) {
            Op op;
            switch (peek().type) {
            case T::Plus: op = Op::Add; break;
            case T::Minus: op = Op::Sub; break;
            case T::Amp: op = Op::Concat; break;
            default: return left;
            }
            const int at = take().position;
            left = binary(op, std::move(left), multiplicative(), at);
        }
    }

    FormulaPtr multiplicative()
    {
        auto left = unary();
        for (;;) {
            Op op;
            switch (peek().type) {
            case T::Star: op = Op::Mul; break;
            case T::Slash: op = Op::Div; break;
            default: return left;
            }
            const int at = take().position;
            left = binary(op, std::move(left), unary(), at);
        }
    }

    // Signs bind tighter than * and /. A plus leaves no node, and a minus before a number is
    // folded into the literal.
    FormulaPtr unary()
    {
        if (peek().type == T::Minus || peek().type == T::Plus) {
            const Nesting nesting(*this);
            const FormulaToken& sign = take();
            if (sign.type == T::Plus)
                return unary();
            const int at = sign.position;
            auto operand = unary();
            // Text is left out, so -'5' stays a Negate node. Folding keeps an integer an Integer,
            // where Negate would give Currency. Literals are read without their sign and so reach
            // at most 2^63 - 1, which can be negated without overflow.
            if (operand->kind == K::Literal && operand->value.isNumeric() && !operand->value.isText()) {
                const core::Variant& v = operand->value;
                if (v.type() == core::Variant::Type::Integer)
                    operand->value = core::Variant(static_cast<long long>(-v.toInt64()));
                else
                    operand->value = core::Variant(-v.toCurrency());
                operand->position = at;
                return operand;
            }
            auto n = make(K::Negate, at);
            n->args.push_back(std::move(operand));
            return n;
        }
        return primary();
    }

    // Starts with the cursor on the function's name. The count of arguments is exact: one too few
    // fails at the missing comma, one too many at the closing parenthesis.
    FormulaPtr call(K kind, int arity)
    {
        auto n = make(kind, take().position);
        expect(T::LParen, QStringLiteral("'('"));
        for (int i = 0; i < arity; ++i) {
            if (i > 0)
                expect(T::Comma, QStringLiteral("','"));
            n->args.push_back(expression());
        }
        expect(T::RParen, QStringLiteral("')'"));
        return n;
    }

    FormulaPtr field(const FormulaToken& t)
    {
        const QString inside = t.value.trimmed();
        if (inside.isEmpty())
            fail(QStringLiteral("campo vacío"));
        const QChar sigil = inside.at(0);
        // @ and ? both become a FormulaRef and are looked up the same way at run time; # names a
        // total.
        if (sigil == u'@' || sigil == u'?' || sigil == u'#') {
            auto n = make(sigil == u'#' ? K::TotalRef : K::FormulaRef, t.position);
            n->name = inside.mid(1).trimmed();
            take();
            return n;
        }
        auto n = make(K::Field, t.position);
        // The first point splits table from name: {A.B.C} is field B.C of table A. Without a point
        // the table stays empty.
        const qsizetype dot = inside.indexOf(u'.');
        if (dot >= 0) {
            n->table = inside.left(dot).trimmed();
            n->name = inside.mid(dot + 1).trimmed();
        } else {
            n->name = inside;
        }
        if (n->name.isEmpty())
            fail(QStringLiteral("falta el nombre del campo"));
        take();
        return n;
    }

    FormulaPtr primary()
    {
        const FormulaToken& t = peek();
        switch (t.type) {
        case T::Number: {
            auto n = make(K::Literal, t.position);
            n->value = number(t.value);
            take();
            return n;
        }
        case T::String: {
            auto n = make(K::Literal, t.position);
            n->value = core::Variant(t.value);
            take();
            return n;
        }
        case T::Field: return field(t);
        // Parentheses leave no node of their own; they show only in the shape of the tree.
        case T::LParen: {
            take();
            auto inner = expression();
            expect(T::RParen, QStringLiteral("')'"));
            return inner;
        }
        case T::Word: return word(t);
        default: fail(QStringLiteral("se esperaba un valor"));
        }
    }

    // Whole numbers beyond 64 bits and decimals beyond the money range are refused, not wrapped.
    core::Variant number(const QString& digits) const
    {
        bool ok = false;
        // A point decides the type: 5 is an Integer, 5.0 a Currency. No literal is a Double, so
        // sums of decimals stay exact in the evaluator.
        if (!digits.contains(u'.')) {
            const qlonglong whole = digits.toLongLong(&ok);
            if (ok)
                return core::Variant(static_cast<long long>(whole));
        } else if (const auto money = core::Currency::parse(digits)) {
            return core::Variant(*money);
        }
        fail(QStringLiteral("número fuera de rango"));
    }

    FormulaPtr word(const FormulaToken& t)
    {
        if (isWord(u"UPPERCASE"))
            return call(K::Upper, 1);
        if (isWord(u"TRIM"))
            return call(K::Trim, 1);
        if (isWord(u"DATE"))
            return call(K::MakeDate, 3);
        if (isWord(u"TRUE") || isWord(u"FALSE")) {
            auto n = make(K::Literal, t.position);
            // Must run before take, since isWord looks at the token under the cursor.
            n->value = core::Variant(isWord(u"TRUE"));
            take();
            return n;
        }
        if (isWord(u"PAGENUMBER")) {
            take();
            return make(K::PageNumber, t.position);
        }
        if (isWord(u"TOTALPAGECOUNT")) {
            take();
            return make(K::TotalPageCount, t.position);
        }
        if (isWord(u"PRINTDATE")) {
            take();
            return make(K::PrintDate, t.position);
        }
        // Keywords such as THEN or IF also end up here when they stand where a value is expected.
        fail(QStringLiteral("palabra desconocida"));
    }

    const QString& text_;
    std::vector<FormulaToken> tokens_;
    size_t pos_ = 0;
    int depth_ = 0;
};

} // namespace

FormulaPtr parseFormula(const QString& text)
{
    if (text.trimmed().isEmpty())
        return nullptr;
    // The temporary Parser dies with this statement, so its reference to text never dangles.
    return Parser(text).parseAll();
}

} // namespace report
