#include "platform/report/formula_assignment.h"
#include "platform/report/formula_error.h"
#include "platform/report/formula_evaluator.h"
#include "platform/report/formula_literal.h"
#include "platform/report/formula_parser.h"
#include "platform/report/selection_texts.h"
#include "support/raised_error.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace report {
namespace {

using core::Variant;
using namespace Qt::StringLiterals;

// Fields by name (table ignored), as a row would give them.
class RowOf : public FormulaContext {
public:
    // Keys must be upper case, because field() uppercases the name before it looks it up; a key
    // such as "mp" would never be found.
    explicit RowOf(std::map<QString, Variant> fields) : fields_(std::move(fields)) {}
    Variant field(const FormulaNode& n) override
    {
        const auto it = fields_.find(n.name.toUpper());
        // A field missing from the map is null, not an error. The cases on unknown values use this
        // by passing no fields.
        return it == fields_.end() ? Variant::null() : it->second;
    }
    // Fixed answers that show which kind of reference was resolved: {@empresa} gives "formula
    // empresa" and a total gives 7, whatever its name.
    Variant formula(const QString& name) override { return Variant(QStringLiteral("formula ") + name); }
    Variant total(const QString&) override { return Variant(core::Currency::fromInteger(7)); }

private:
    std::map<QString, Variant> fields_;
};

// The text must not be blank: parseFormula() returns null for a blank formula, and the result is
// dereferenced here.
Variant eval(const QString& text, std::map<QString, Variant> fields = {})
{
    RowOf row(std::move(fields));
    return evaluateFormula(*parseFormula(text), row);
}

TEST(FormulaParse, EveryProgramSelectionCompiles)
{
    for (const auto& s : report_test::programSelections()) {
        SCOPED_TRACE(s.name);
        EXPECT_NO_THROW(parseFormula(s.formula)) << s.formula.toStdString();
    }
}

TEST(FormulaParse, FieldReferencesKeepTableAndNameTrimmedWithInnerBlanks)
{
    // Blanks around the table and the name go, the one inside the name stays, and the table keeps
    // its case as written.
    const auto n = parseFormula(QStringLiteral("{ mv_asientos . NUMERO ASIENTO } = 15"));
    ASSERT_EQ(n->kind, FormulaNode::Kind::Binary);
    EXPECT_EQ(n->args[0]->table, u"mv_asientos");
    EXPECT_EQ(n->args[0]->name, u"NUMERO ASIENTO");
}

TEST(FormulaParse, BlankFormulaSelectsEverything)
{
    // A null tree is the valid form of "no selection", and formulaSelects() accepts it and keeps
    // the row.
    EXPECT_EQ(parseFormula(QStringLiteral("   ")), nullptr);
    RowOf row({});
    EXPECT_TRUE(formulaSelects(nullptr, row));
}

struct SyntaxCase {
    const char* name;
    const char16_t* formula;
    // Counted from 1. In "{T.A} = 'x' AMD" the stray word starts at character 13. When something
    // is missing at the end, the position is one past the last character and the token is empty:
    // "{T.A} = " has 8 characters and reports 9.
    int position;
    // For an unclosed string or field, the token runs from its opening mark to the end of the
    // text.
    const char16_t* token;
};

class FormulaSyntaxError : public ::testing::TestWithParam<SyntaxCase> {};

TEST_P(FormulaSyntaxError, ReportsPositionAndToken)
{
    const SyntaxCase& c = GetParam();
    try {
        parseFormula(QString::fromUtf16(c.formula));
        FAIL() << "compiled";
    } catch (const FormulaError& e) {
        EXPECT_EQ(e.position(), c.position);
        EXPECT_EQ(e.token(), QString::fromUtf16(c.token));
        // The qualifier is needed: within this test the plain name means the fixture class, not
        // the error number.
        EXPECT_EQ(e.number(), report::FormulaSyntaxError);
        EXPECT_TRUE(e.description().contains(QStringLiteral("posición %1").arg(c.position))) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FormulaSyntaxError,
                         ::testing::Values(SyntaxCase{"misspelt_and", u"{T.A} = 'x' AMD {T.B} = 'y'", 13, u"AMD"},
                                           SyntaxCase{"missing_value", u"{T.A} = ", 9, u""},
                                           SyntaxCase{"unclosed_string", u"{T.A} = 'abc", 9, u"'abc"},
                                           SyntaxCase{"unclosed_field", u"{T.A = 'x'", 1, u"{T.A = 'x'"},
                                           SyntaxCase{"unclosed_parenthesis", u"({T.A} = 'x'", 13, u""},
                                           SyntaxCase{"stray_character", u"{T.A} = 'x' ; ", 13, u";"},
                                           SyntaxCase{"date_needs_three", u"{T.F} >= Date(2026,3)", 21, u")"},
                                           SyntaxCase{"empty_field", u"{ } = 1", 1, u"{ }"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct EvalCase {
    const char* name;
    const char16_t* formula;
    std::map<QString, Variant> fields;
    // Compared by type and by text, so null cannot pass for false, nor the text "3" for the number
    // 3.
    Variant expected;
};

void PrintTo(const EvalCase& c, std::ostream* os)
{
    *os << c.name;
}
void PrintTo(const SyntaxCase& c, std::ostream* os)
{
    *os << c.name;
}

class FormulaEval : public ::testing::TestWithParam<EvalCase> {};

TEST_P(FormulaEval, GivesExpectedValue)
{
    const EvalCase& c = GetParam();
    const Variant got = eval(QString::fromUtf16(c.formula), c.fields);
    EXPECT_EQ(got.type(), c.expected.type()) << got.toText().toStdString();
    EXPECT_EQ(got.toText(), c.expected.toText());
}

// The three results of a condition. Unknown is null: NOT leaves it unknown, while AND with a false
// side and OR with a true side still have a definite result.
const Variant T(true), F(false), N = Variant::null();

// Some results are easy to misjudge. "CBC" is found by IN because it is part of "CBCT", though no
// listed code equals it. 31 March at 18:00 is outside a range that ends at Date(2026,3,31), since
// that means midnight. Leading blanks count in a comparison but trailing ones do not. If OR bound
// tighter than AND, the precedence case would give false. 0.1 + 0.2 equals 0.3 only because the
// sum is not done in binary floating point.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormulaEval,
    ::testing::Values(
        EvalCase{"text_ignores_case", u"{T.MP} = 'ef'", {{u"MP"_s, Variant(u"EF")}}, T},
        EvalCase{"text_ignores_trailing_blanks", u"{T.U} = '   1'", {{u"U"_s, Variant(u"   1    ")}}, T},
        EvalCase{"leading_blanks_count", u"{T.U} = '1'", {{u"U"_s, Variant(u"   1")}}, F},
        EvalCase{"trim_removes_leading", u"TRIM({T.U}) = '1'", {{u"U"_s, Variant(u"   1")}}, T},
        EvalCase{"uppercase", u"UPPERCASE({T.TC})='FC'", {{u"TC"_s, Variant(u"fc")}}, T},
        EvalCase{"in_text_is_substring", u"{T.TC} IN 'CB,CBCT,CBFP'", {{u"TC"_s, Variant(u"CBC")}}, T},
        EvalCase{"in_text_padded_code", u"{T.TC} IN 'CB,CBCT,CBFP'", {{u"TC"_s, Variant(u"cbfp")}}, T},
        EvalCase{"in_text_missing", u"{T.TC} IN 'CB,CBCT,CBFP'", {{u"TC"_s, Variant(u"PG")}}, F},
        EvalCase{"in_range_dates",
                 u"{T.F} in Date(2026,3,1) to Date(2026,3,31)",
                 {{u"F"_s, Variant(u"2026-03-31 18:00:00")}},
                 F},
        EvalCase{"in_range_numbers", u"{T.N} IN 1 TO 5", {{u"N"_s, Variant(5)}}, T},
        EvalCase{"date_text_from_database",
                 u"{T.F} >= Date(2026,3,2) AND {T.F} < Date(2026,3,3)",
                 {{u"F"_s, Variant(u"2026-03-02 23:59:59")}},
                 T},
        EvalCase{"date_before_range", u"{T.F} >= Date(2026,3,2)", {{u"F"_s, Variant(QDate(2026, 3, 1))}}, F},
        EvalCase{"number_against_numeric_text", u"{T.N} = 3", {{u"N"_s, Variant(u"03")}}, T},
        EvalCase{"null_compares_unknown", u"{T.X} = 'a'", {}, N},
        EvalCase{"not_unknown_stays_unknown", u"NOT ({T.X} = 'a')", {}, N},
        EvalCase{"false_and_unknown", u"1 = 2 AND {T.X} = 'a'", {}, F},
        EvalCase{"true_or_unknown", u"1 = 1 OR {T.X} = 'a'", {}, T},
        EvalCase{"keywords_any_case", u"not (1=2) and (1=1 Or 2=3)", {}, T},
        EvalCase{"precedence_and_before_or", u"1=1 OR 1=2 AND 1=2", {}, T},
        EvalCase{"currency_exact", u"0.1 + 0.2 = 0.3", {}, T},
        EvalCase{"concat", u"'Página ' & 3", {}, Variant(u"Página 3")},
        EvalCase{"negative_literal", u"-1", {}, Variant(-1)},
        EvalCase{"if_then_else",
                 u"IF {T.S} = 'D' THEN {T.I} ELSE -{T.I}",
                 {{u"S"_s, Variant(u"H")}, {u"I"_s, Variant(core::Currency::fromInteger(5))}},
                 Variant(core::Currency::fromInteger(-5))},
        EvalCase{"formula_and_total_refs", u"{@empresa} & '/' & {#Suma}", {}, Variant(u"formula empresa/7")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FormulaEval, InvalidDateIsAnError)
{
    // 30 February must raise an error, not roll over into March.
    EXPECT_THROW(eval(QStringLiteral("Date(2026,2,30)")), core::VbError);
}

// Money in formulas raises overflow; a literal too large to hold is a syntax error, not a wrap.
TEST(FormulaEval, NumbersNeverWrap)
{
    // The literal itself is accepted, as it fits in 64 bits, but the sum is beyond the Currency
    // limit of 922337203685477.5807 and must raise error 6.
    EXPECT_EQ(raisedErrorNumber([] { eval(QStringLiteral("999999999999999999 + 1")); }), 6);
    EXPECT_EQ(raisedErrorNumber([] { eval(QStringLiteral("922337203685477 + 1")); }), 6);
    EXPECT_EQ(raisedErrorNumber([] { eval(QStringLiteral("-922337203685477 * 100")); }), 6);
    // Twenty digits do not fit in 64 bits, so the literal is refused while parsing, before any
    // arithmetic.
    EXPECT_EQ(raisedErrorNumber([] { eval(QStringLiteral("99999999999999999999 = 1")); }), report::FormulaSyntaxError);
    EXPECT_EQ(raisedErrorNumber([] { eval(QStringLiteral("99999999999999999.5 = 1")); }), report::FormulaSyntaxError);
    // The largest whole amount is still reachable; the limit must not cut in early.
    EXPECT_EQ(eval(QStringLiteral("922337203685476 + 1")).toText(), QStringLiteral("922337203685477"));
}

// Nesting is bounded with a positioned FormulaError; long flat chains are not nesting.
TEST(FormulaParse, DeepNestingIsRefusedWithItsPosition)
{
    struct Row {
        const char* name;
        QString formula;
    };
    // Each row nests through a different construct, so one that did not count its depth would be
    // caught here.
    const Row rows[] = {
        {"parentheses", QString(10000, u'(') + u'1' + QString(10000, u')')},
        {"negations", QString(10000, u'-') + u'1'},
        {"nots", QStringLiteral("NOT ").repeated(10000) + u"1=1"_s},
        {"ifs", QStringLiteral("IF 1=1 THEN 1 ELSE ").repeated(10000) + u'1'},
        {"calls", QStringLiteral("TRIM(").repeated(10000) + u"'x'"_s + QString(10000, u')')},
    };
    for (const Row& r : rows) {
        try {
            parseFormula(r.formula);
            ADD_FAILURE() << r.name << " compiled";
        } catch (const FormulaError& e) {
            // A level takes at least one character, so the limit cannot be reached before this
            // position.
            EXPECT_GE(e.position(), MaxFormulaNesting) << r.name;
            // The refusal has to come on the way in, not after the whole text was read. For the
            // negations, with 10001 characters, that means before position 5000.
            EXPECT_LT(e.position(), r.formula.size() / 2) << r.name;
            EXPECT_TRUE(e.description().contains(u"niveles")) << r.name << e.what();
        }
    }
    // One level below the limit must still parse and evaluate, which pins the edge from the
    // accepted side.
    EXPECT_EQ(eval(QString(MaxFormulaNesting - 1, u'(') + u'7' + QString(MaxFormulaNesting - 1, u')')).toText(),
              QStringLiteral("7"));
}

TEST(FormulaEval, LongSumsAndChainsNeedNoDeepRecursion)
{
    // Enough terms that a recursive call for each one would be likely to exhaust the stack. The
    // last term is added separately, hence the repeat count of one less.
    constexpr int Terms = 200000;
    EXPECT_EQ(eval(QStringLiteral("1 + ").repeated(Terms - 1) + u'1').toText(), QString::number(Terms));
    constexpr int Chain = 20000;
    EXPECT_EQ(eval(QStringLiteral("'a' & ").repeated(Chain - 1) + u"'a'"_s).toText(), QString(Chain, u'a'));
    EXPECT_EQ(eval(QStringLiteral("1=1 AND ").repeated(Chain - 1) + u"1=1"_s).toBool(), true);
    // Mixes two precedences, so each step of the chain has a product inside it. The walk must meet
    // every field exactly once, 20000 in all.
    const FormulaPtr product = parseFormula(QStringLiteral("{T.N} * 2 - ").repeated(Chain) + u'0');
    int fields = 0;
    walkFormula(*product, [&](const FormulaNode& n) { fields += n.kind == FormulaNode::Kind::Field; });
    EXPECT_EQ(fields, Chain);
}

// A chain of formulas that use each other is bounded at run time too.
TEST(FormulaEval, DeepFormulaReferencesAreRefused)
{
    // Each name is a number whose formula asks for the one below and adds 1, down to 0. {@2}
    // becomes {@1} + 1, and {@1} becomes 0 + 1, which gives 2.
    class Chain : public FormulaContext {
    public:
        Variant field(const FormulaNode&) override { return Variant::null(); }
        Variant formula(const QString& name) override
        {
            const int n = name.toInt();
            if (n == 0)
                return Variant(0);
            const FormulaPtr next = parseFormula(QStringLiteral("{@%1} + 1").arg(n - 1));
            // Passes itself as the context again, so evaluations really nest inside one another.
            // Each formula is short, so the limit on parsing never applies and only a limit at run
            // time can stop the chain.
            return evaluateFormula(*next, *this);
        }
        Variant total(const QString&) override { return Variant::null(); }
    } chain;
    EXPECT_EQ(evaluateFormula(*parseFormula(QStringLiteral("{@100}")), chain).toText(), QStringLiteral("100"));
    // Must end in a FormulaError that the caller can handle, not in an exhausted stack.
    EXPECT_THROW(evaluateFormula(*parseFormula(QStringLiteral("{@100000}")), chain), FormulaError);
}

TEST(FormulaLiteral, DoublesQuotesAndReadsBack)
{
    const QString literal = formulaLiteral(QStringLiteral("it's 'x'"));
    // The three quotes at the end are the doubled inner quote followed by the closing one.
    EXPECT_EQ(literal, u"'it''s ''x'''");
    EXPECT_EQ(eval(literal).toText(), u"it's 'x'");
}

struct AssignmentCase {
    const char16_t* text;
    const char16_t* name;
    const char16_t* value;
};

TEST(FormulaAssignment, ReadsEveryWrittenForm)
{
    // The split is at the first '=', so the one inside 'a = b' stays in the value. Outer blanks go
    // and blanks within a name stay. The value remains formula text with its quotes, ready to be
    // parsed.
    const AssignmentCase cases[] = {
        {u"empresa = 'ACME SA'", u"empresa", u"'ACME SA'"},
        {u"Resumido='0'", u"Resumido", u"'0'"},
        {u"TotalDiario=-1", u"TotalDiario", u"-1"},
        {u" Localidad= 'Rosario'", u"Localidad", u"'Rosario'"},
        {u"Condicion IVA= 'IVA:Responsable'", u"Condicion IVA", u"'IVA:Responsable'"},
        {u"PieDePagina = 'a = b'", u"PieDePagina", u"'a = b'"},
    };
    for (const auto& c : cases) {
        const auto a = parseFormulaAssignment(QString::fromUtf16(c.text));
        // Must end the test on failure, because the lines below dereference the optional.
        ASSERT_TRUE(a.has_value()) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(a->name, QString::fromUtf16(c.name));
        EXPECT_EQ(a->value, QString::fromUtf16(c.value));
    }
    // Empty text, or text without '=', gives no assignment and raises nothing.
    EXPECT_FALSE(parseFormulaAssignment(QString()).has_value());
    EXPECT_FALSE(parseFormulaAssignment(QStringLiteral("sin igual")).has_value());
    // Names match without regard to case or blanks, but as a whole: a name that merely ends in the
    // other is a different formula.
    EXPECT_TRUE(sameFormulaName(QStringLiteral("Condicion IVA"), QStringLiteral("condicionIVA")));
    EXPECT_FALSE(sameFormulaName(QStringLiteral("Empresa"), QStringLiteral("NombreEmpresa")));
}

} // namespace
} // namespace report
