/*
 * Runs small JSON scripts through cJSONScript::Eval() and checks the text they produce, the
 * prompts they show and the errors they raise. A script is a list whose texts are copied to the
 * output and whose objects are commands, each adding its result in turn. Table rows cover the
 * commands, each with a new script object. Separate tests cover what lasts between calls on one
 * object, which is its variables, and what must not: the nesting count and the bound on text size.
 * A ScriptedPrompter is set up before each evaluation and holds the answers to the prompts
 * expected.
 */
#include "json/json_script.h"

#include "core/vb_error.h"
#include "support/qt_printers.h"
#include "support/scripted_prompter.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

QString q(const char16_t* s)
{
    return QString::fromUtf16(s);
}

struct ScriptRow {
    const char* name;
    const char16_t* script;
    const char16_t* output;
};

// GoogleTest picks this up by the argument's type and shows the row's name when a case fails. The
// cases themselves are numbered, so names may hold blanks.
void PrintTo(const ScriptRow& row, std::ostream* os)
{
    *os << row.name;
}

class Eval : public ::testing::TestWithParam<ScriptRow> {};

TEST_P(Eval, GivesItsOutput)
{
    // No prompt is expected in these rows, so none is announced to the prompter.
    ScriptedPrompter noPrompts;
    cJSONScript script;
    EXPECT_EQ(script.Eval(q(GetParam().script)), q(GetParam().output));
}

// Scalars inside an argument are written as text, so null gives "null" and -2e3 gives -2000, while
// an argument that is absent gives nothing. Members of one object run in the order written: set
// comes before get in the last row, and sorted by name the get would run first and find no value.
INSTANTIATE_TEST_SUITE_P(
    Values, Eval,
    ::testing::Values(
        ScriptRow{"texts and null", u"['Hello ', null]", u"Hello null"}, ScriptRow{"empty script", u"[]", u""},
        ScriptRow{"array argument joins its elements", u"[{'return': 'a'}, [['b', null], 'c']]", u"abnullc"},
        ScriptRow{"values inside an argument",
                  u"[{'switch': {'default': [true, false, 1.5, -2e3, null], 'items': []}}]", u"truefalse1.5-2000null"},
        ScriptRow{"missing argument is empty", u"[{'switch': {'case': 'x', 'items': []}}]", u""},
        ScriptRow{"return", u"[{'return': 'as is'}, {'Return': '<b>'}]", u"as is<b>"},
        ScriptRow{"top-level object runs as one command object", u"{'return': 'x', 'field': 'y'}", u"x<%FIELD(y)%>"},
        ScriptRow{"members run in key order", u"[{'set': {'name': 'v', 'value': 'A'}, 'get': {'name': 'v'}}]", u"A"}));

// Variable names match exactly, unlike command names, and an empty value counts as no value when
// get has a default. A value is worked out when it is set: b keeps <one> although a becomes two
// afterwards.
INSTANTIATE_TEST_SUITE_P(
    Variables, Eval,
    ::testing::Values(
        ScriptRow{"set then get", u"[{'set': {'name': 'x', 'value': 'A'}}, {'get': {'name': 'x'}}]", u"A"},
        ScriptRow{"get falls back on its default", u"[{'get': {'name': 'y', 'default': 'none'}}]", u"none"},
        ScriptRow{"an empty value also takes the default",
                  u"[{'set': {'name': 'e', 'value': ''}}, {'get': {'name': 'e', 'default': 'dflt'}}]", u"dflt"},
        ScriptRow{
            "set replaces",
            u"[{'set': {'name': 'x', 'value': 'A'}}, {'set': {'name': 'x', 'value': 'B'}}, {'get': {'name': 'x'}}]",
            u"B"},
        ScriptRow{"names are exact", u"[{'set': {'name': 'x', 'value': 'A'}}, {'get': {'name': 'X', 'default': '-'}}]",
                  u"-"},
        ScriptRow{
            "value is evaluated when set",
            u"[{'set': {'name': 'a', 'value': 'one'}}, {'set': {'name': 'b', 'value': ['<', {'get': {'name': 'a'}}, '>']}},"
            u" {'set': {'name': 'a', 'value': 'two'}}, {'get': {'name': 'b'}}]",
            u"<one>"},
        ScriptRow{"numeric name reads as its text", u"[{'set': {'name': 7, 'value': 'seven'}}, {'get': {'name': '7'}}]",
                  u"seven"}));

// eq ignores case, but the ordering types compare character by character and mind it: 10 is less
// than 9 because 1 comes before 9, and a is greater than B because capitals have lower codes. An
// unknown or missing type takes the false branch, even for equal values.
INSTANTIATE_TEST_SUITE_P(
    If, Eval,
    ::testing::Values(
        ScriptRow{"eq ignores case",
                  u"[{'if': {'value1': 'abc', 'value2': 'ABC', 'type': 'eq', 'true': 'yes', 'false': 'no'}}]", u"yes"},
        ScriptRow{"eq differs",
                  u"[{'if': {'value1': 'abc', 'value2': 'abd', 'type': 'eq', 'true': 'yes', 'false': 'no'}}]", u"no"},
        ScriptRow{"gt compares texts",
                  u"[{'if': {'value1': '10', 'value2': '9', 'type': 'gt', 'true': 'yes', 'false': 'no'}}]", u"no"},
        ScriptRow{"lt compares texts",
                  u"[{'if': {'value1': '10', 'value2': '9', 'type': 'lt', 'true': 'yes', 'false': 'no'}}]", u"yes"},
        ScriptRow{"gt minds case",
                  u"[{'if': {'value1': 'a', 'value2': 'B', 'type': 'gt', 'true': 'yes', 'false': 'no'}}]", u"yes"},
        ScriptRow{"gte when equal",
                  u"[{'if': {'value1': 'b', 'value2': 'b', 'type': 'gte', 'true': 'yes', 'false': 'no'}}]", u"yes"},
        ScriptRow{"lte when greater",
                  u"[{'if': {'value1': 'c', 'value2': 'b', 'type': 'lte', 'true': 'yes', 'false': 'no'}}]", u"no"},
        ScriptRow{"type in any case",
                  u"[{'if': {'value1': 'x', 'value2': 'X', 'type': 'EQ', 'true': 'yes', 'false': 'no'}}]", u"yes"},
        ScriptRow{"unknown type never holds",
                  u"[{'if': {'value1': 'x', 'value2': 'x', 'type': 'ne', 'true': 'yes', 'false': 'no'}}]", u"no"},
        ScriptRow{"missing type never holds", u"[{'if': {'value1': 'x', 'value2': 'x', 'true': 'yes', 'false': 'no'}}]",
                  u"no"},
        ScriptRow{
            "branches are evaluated",
            u"[{'set': {'name': 'n', 'value': 'B'}}, {'if': {'value1': {'get': {'name': 'n'}}, 'value2': 'b', 'type': 'eq',"
            u" 'true': {'field': 'ok'}, 'false': 'no'}}]",
            u"<%FIELD(ok)%>"}));

// Items are tried in order and the first equal case wins, ignoring case. A numeric case is
// compared by its text, so 1 matches '1'. In the last row the variable k holds b, so the item
// whose case is the plain text k is passed over.
INSTANTIATE_TEST_SUITE_P(
    Switch, Eval,
    ::testing::Values(
        ScriptRow{
            "matching case ignores case",
            u"[{'switch': {'case': 'B', 'default': 'other', 'items': [{'case': 'a', 'return': '1'}, {'case': 'b', 'return': '2'}]}}]",
            u"2"},
        ScriptRow{
            "no match gives the default",
            u"[{'switch': {'case': 'c', 'default': 'other', 'items': [{'case': 'a', 'return': '1'}, {'case': 'b', 'return': '2'}]}}]",
            u"other"},
        ScriptRow{
            "first match wins",
            u"[{'switch': {'case': 'a', 'items': [{'case': 'A', 'return': 'first'}, {'case': 'a', 'return': 'second'}]}}]",
            u"first"},
        ScriptRow{
            "numeric case and null case",
            u"[{'switch': {'case': '1', 'items': [{'case': null, 'return': 'n'}, {'case': 1, 'return': 'one'}]}}]",
            u"one"},
        ScriptRow{"case and chosen return are evaluated",
                  u"[{'set': {'name': 'k', 'value': 'b'}}, {'switch': {'case': {'get': {'name': 'k'}},"
                  u" 'items': [{'case': 'k', 'return': 'x'}, {'case': 'b', 'return': {'return': 'y'}}]}}]",
                  u"y"}));

// A name such as field or total becomes a placeholder in capitals, with its arguments copied and
// not run as script. That is why true is written True here, but true where a value is evaluated.
// An array as the argument is accepted and gives an empty list.
INSTANTIATE_TEST_SUITE_P(
    Placeholders, Eval,
    ::testing::Values(ScriptRow{"text argument", u"[{'Field': 'x'}]", u"<%FIELD(x)%>"},
                      ScriptRow{"named arguments joined in key order", u"[{'field': {'a': 'p', 'b': 'q'}}]",
                                u"<%FIELD(p,q)%>"},
                      ScriptRow{"arguments are not evaluated", u"[{'total': {'n': 1.5, 'b': true, 't': '{x}'}}]",
                                u"<%TOTAL(1.5,True,{x})%>"},
                      ScriptRow{"array argument gives no arguments", u"[{'list': ['a', 'b']}]", u"<%LIST()%>"},
                      ScriptRow{"empty arguments", u"[{'now': ''}, {'today': {}}]", u"<%NOW()%><%TODAY()%>"}));

TEST(EvalVariables, LastForTheInstanceOnly)
{
    ScriptedPrompter noPrompts;
    cJSONScript script;
    EXPECT_EQ(script.Eval(q(u"[{'set': {'name': 'x', 'value': 'A'}}, {'get': {'name': 'x'}}]")), q(u"A"));
    // The second call on the same object still finds x, while the new object below starts without
    // variables and yields an empty text.
    EXPECT_EQ(script.Eval(q(u"[{'get': {'name': 'x'}}]")), q(u"A"));
    EXPECT_EQ(cJSONScript().Eval(q(u"[{'get': {'name': 'x'}}]")), QString());
}

TEST(EvalPrompts, AlertShowsItsMessageAndAddsNothing)
{
    ScriptedPrompter prompter;
    // The expectation takes the title first, then the message. The second alert also shows that
    // command names ignore case and that the message is evaluated, ['a', 'b'] becoming ab.
    prompter.expectMsgBox(u"t", u"m").buttons(ui::vbOKOnly + ui::vbInformation);
    prompter.expectMsgBox(u"Aviso", u"ab").buttons(ui::vbOKOnly + ui::vbInformation);
    cJSONScript script;
    EXPECT_EQ(
        script.Eval(q(
            u"['<', {'alert': {'message': 'm', 'title': 't'}}, {'ALERT': {'message': ['a', 'b'], 'title': 'Aviso'}}, '>']")),
        q(u"<>"));
    EXPECT_EQ(prompter.messages(), (QStringList{q(u"m"), q(u"ab")}));
}

TEST(EvalPrompts, InputAddsWhatTheUserEntered)
{
    ScriptedPrompter prompter;
    prompter.expectInputBox(u"Cliente", u"Nombre").answer(u"Ana");
    // The cancelled box adds nothing, so the output is Ana, the bar and an empty text.
    prompter.expectInputBox(u"Cliente", u"Nombre").cancel();
    cJSONScript script;
    // The default is itself a script: the variable last was never set, so get falls back on nadie,
    // and that is what the box must offer.
    const QString input = q(
        u"{'input': {'prompt': 'Nombre', 'title': 'Cliente', 'default': {'get': {'name': 'last', 'default': 'nadie'}}}}");
    EXPECT_EQ(script.Eval(u'[' + input + q(u", '|'") + u',' + input + u']'), q(u"Ana|"));
    // A fatal check, because the next line indexes the first prompt.
    ASSERT_EQ(prompter.prompts().size(), 2u);
    EXPECT_EQ(prompter.prompts()[0].defaultText, q(u"nadie"));
}

TEST(EvalPrompts, ParseErrorShowsTheParserErrorsAndYieldsNothing)
{
    struct Row {
        const char16_t* script;
        const char16_t* errors;
    };
    // One parser error is enough to drop the whole script. ['a', tru] does read as a text and a
    // false, yet nothing of it may reach the output.
    const Row rows[] = {
        {u"[1", u"Missing ']': [1\r\n"},
        {u"", u"Invalid JSON"},
        {u"['a', tru]", u"Invalid Boolean at position 7 : tru]\r\n"},
    };
    for (const Row& r : rows) {
        ScriptedPrompter prompter;
        // The box must show the parser's error text unchanged, line breaks included.
        prompter.expectMsgBox(q(u"Parser Error"), q(r.errors)).buttons(ui::vbOKOnly + ui::vbExclamation);
        EXPECT_EQ(cJSONScript().Eval(q(r.script)), QString());
        ASSERT_EQ(prompter.messages().size(), 1);
        EXPECT_EQ(prompter.messages().front(), q(r.errors));
    }
}

TEST(EvalDecimals, AreWrittenWithAPointWhateverTheLocale)
{
    ScriptedPrompter noPrompts;
    const QLocale previous;
    // Spanish as written in Argentina uses a decimal comma. A number turned into text by the
    // locale would print 1,5, and 1234.5 would no longer equal the text '1234.5'.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
    const QString output = cJSONScript().Eval(q(
        u"[{'switch': {'default': 1.5, 'items': []}}, ' ', {'if': {'value1': 1234.5, 'value2': '1234.5', 'type': 'eq', 'true': 'same', 'false': 'differ'}}]"));
    // Restored before the comparison, so that a mismatch cannot leave the changed default to later
    // tests.
    QLocale::setDefault(previous);
    EXPECT_EQ(output, q(u"1.5 same"));
}

TEST(EvalErrors, WrongKindsReachTheCaller)
{
    struct Row {
        const char* name;
        const char16_t* script;
        long number;
    };
    // These are Visual Basic run-time errors: 424 object required, 91 object variable not set, 5
    // invalid procedure call, 13 type mismatch, 94 invalid use of Null. The number depends on the
    // kind of value met: for alert a null gives 424 and a text 91. Numbers and Booleans are
    // refused as elements of the script, though they are accepted inside arguments.
    const Row rows[] = {
        {"number at the top level", u"[1]", 424},
        {"Boolean at the top level", u"['a', true]", 424},
        {"number as a command's value", u"[{'field': 1}]", 424},
        {"null as a command's value", u"[{'alert': null}]", 424},
        {"text where named arguments are needed", u"[{'alert': 'hello'}]", 91},
        {"text for set", u"[{'SET': 'x'}]", 91},
        {"array where named arguments are needed", u"[{'get': ['name']}]", 5},
        {"return of an object", u"[{'return': {'a': 'b'}}]", 13},
        {"switch without items", u"[{'switch': {'case': 'a'}}]", 424},
        {"switch item that is no object", u"[{'switch': {'case': 'a', 'items': ['a']}}]", 424},
        {"null placeholder argument", u"[{'field': {'a': 'x', 'b': null}}]", 94},
        {"object placeholder argument", u"[{'field': {'a': {'get': {'name': 'x'}}}}]", 13},
        {"object as a variable name", u"[{'get': {'name': {'a': 'b'}}}]", 13},
    };
    for (const Row& r : rows) {
        ScriptedPrompter noPrompts;
        cJSONScript script;
        try {
            script.Eval(q(r.script));
            // Reached only when Eval() returns. The failure is recorded and the loop goes on with
            // the remaining rows.
            ADD_FAILURE() << r.name << ": no error";
        } catch (const core::VbError& e) {
            EXPECT_EQ(e.number(), r.number) << r.name;
        }
    }
}

QString nestedArrays(int depth, const QString& inner)
{
    // The outer pair is the script itself and does not count as an evaluation, so depth is the
    // number of nested arrays inside it.
    return u'[' + QString(depth, u'[') + inner + QString(depth, u']') + u']';
}

TEST(EvalNesting, TheFortySecondEvaluationYieldsTheNestingError)
{
    ScriptedPrompter noPrompts;
    // With 40 arrays the text is evaluation 41 and still runs; with 41 arrays it is the 42nd and
    // is replaced by the NestingExceeded text, which is output and not an exception.
    cJSONScript script;
    // Each nested array is one evaluation, and the text inside it one more.
    EXPECT_EQ(script.Eval(nestedArrays(40, q(u"'x'"))), q(u"x"));
    EXPECT_EQ(script.Eval(nestedArrays(41, q(u"'x'"))), cJSONScript::NestingExceeded);
    // Evaluation goes on with the next element.
    const QString deep = QString(41, u'[') + q(u"'x', 'y'") + QString(41, u']');
    // Both 'x' and 'y' lie at the 42nd level, so each yields the message, and 'after', back at the
    // first level, is evaluated as usual.
    EXPECT_EQ(script.Eval(u'[' + deep + q(u", 'after']")),
              cJSONScript::NestingExceeded + cJSONScript::NestingExceeded + q(u"after"));
}

TEST(EvalNesting, AnErrorLeavesTheCounterAsItWas)
{
    ScriptedPrompter noPrompts;
    cJSONScript script;
    // Each run throws from inside 30 arrays, since 1 is no valid value for a command. If a throw
    // left its levels counted, even one run would leave too few for the 40 arrays evaluated below.
    for (int i = 0; i < 3; ++i)
        EXPECT_THROW(script.Eval(nestedArrays(30, q(u"{'x': 1}"))), core::VbError);
    EXPECT_EQ(script.Eval(nestedArrays(40, q(u"'still fine'"))), q(u"still fine"));
}

} // namespace

namespace {

// Sets s to ten characters, then doubles it the given number of times; the output is s.
QString doublingScript(int doublings)
{
    // set adds nothing to the output, so only the final get shows. The length is 10 * 2^doublings:
    // 20 characters after one doubling, 327,680 after 15.
    QString script = q(u"[{'set': {'name': 's', 'value': '0123456789'}}");
    for (int i = 0; i < doublings; ++i)
        script += q(u", {'set': {'name': 's', 'value': [{'get': {'name': 's'}}, {'get': {'name': 's'}}]}}");
    return script + q(u", {'get': {'name': 's'}}]");
}

} // namespace

TEST(EvalSize, AShortScriptCannotBuildAnUnboundedText)
{
    ScriptedPrompter noPrompts;
    cJSONScript script;
    // Under 2 KB of script; unbounded, its last value alone would be 10 * 2^23 characters.
    const QString doubling = doublingScript(23);
    // Shows that the script itself is small, so that the error below can only come from the text
    // it builds, which would reach 83,886,080 characters.
    ASSERT_LT(doubling.size(), 2048);
    try {
        script.Eval(doubling);
        ADD_FAILURE() << "the script ran to its end";
    } catch (const core::VbError& error) {
        // Error 14 is raised to the caller like the other run-time errors, not written into the
        // output as the nesting message is.
        EXPECT_EQ(error.number(), 14);
        EXPECT_EQ(error.description(), q(u"Out of string space"));
    }
    // The bound is per evaluation: the same object goes on with texts of a useful size.
    EXPECT_EQ(script.Eval(doublingScript(15)).size(), 10 * (1 << 15));
    // The same object still runs a plain script, so neither the refused text nor the long one
    // before it counts against this call.
    EXPECT_EQ(script.Eval(q(u"['after']")), q(u"after"));
}
