/*
 * Checks the JSON reader by comparing a short rendering of what it read, and the error text it
 * left, with what is expected. Most cases are table rows: one parameterised test parses each row's
 * text, renders the value with describe() and compares both results. The parser's errors are
 * shared state that a new parse resets, so ParserErrors() has to be read before the next
 * ParseText(). The other tests call single readers with a 1-based position that the reader moves
 * on, or feed the parser generated text to check its nesting limit, its bound on error text and
 * its answers to damaged input.
 */
#include "json/json.h"

#include <QLocale>
#include <QRandomGenerator>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// A compact rendering of a read value: {key:value,...}, [a,b], "text", numbers, true/false, null, empty.
QString describe(const JSON::Value& value)
{
    if (const JSON::Dictionary* d = value.dictionary()) {
        QStringList members;
        // Members come out in the order the dictionary yields them, which is how the row "key
        // order kept" can tell b, a, c from a sorted a, b, c.
        for (const auto& [key, member] : *d)
            members << key + u':' + describe(member);
        return u'{' + members.join(u',') + u'}';
    }
    if (const JSON::Collection* c = value.collection()) {
        QStringList elements;
        for (const JSON::Value& element : *c)
            elements << describe(element);
        return u'[' + elements.join(u',') + u']';
    }
    if (const core::Decimal* n = value.number())
        return n->toString();
    // The pointer is used unchecked: a value that is no dictionary, collection or number must be a
    // scalar.
    const core::Variant& scalar = *value.scalar();
    switch (scalar.type()) {
    case core::Variant::Type::Empty: return QStringLiteral("empty");
    case core::Variant::Type::Null: return QStringLiteral("null");
    case core::Variant::Type::Boolean: return scalar.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    // Texts are quoted but not escaped. The quotes tell the text "1" from the number 1, and a
    // quote inside a text shows bare, as in the row for the other quote inside a string.
    default: return u'"' + scalar.toText() + u'"';
    }
}

QString q(const char16_t* s)
{
    return QString::fromUtf16(s);
}

struct ParseRow {
    const char* name;
    const char16_t* text;
    const char16_t* value;  // describe() of the result; "empty" when no object came back
    const char16_t* errors; // ParserErrors() after the parse
};

// GoogleTest finds this overload by the argument's type, so it has to stay in the namespace of
// ParseRow. A failing case then shows the row's name instead of the bytes of its pointers.
void PrintTo(const ParseRow& row, std::ostream* os)
{
    *os << row.name;
}

class ParseText : public ::testing::TestWithParam<ParseRow> {};

TEST_P(ParseText, GivesValueAndErrors)
{
    const ParseRow& row = GetParam();
    const JSON::Value value = JSON::ParseText(q(row.text));
    // Compared as UTF-8 std::string, which GoogleTest prints as readable text when a row fails.
    EXPECT_EQ(describe(value).toStdString(), q(row.value).toStdString());
    EXPECT_EQ(JSON::ParserErrors().toStdString(), q(row.errors).toStdString());
}

// Well-formed JSON, plus a leading + on a number. Numbers are compared by their decimal text:
// -1.5e2 gives -150, and 12345678901234567890, too large for a signed 64-bit integer, must keep
// all its digits.
INSTANTIATE_TEST_SUITE_P(
    Valid, ParseText,
    ::testing::Values(ParseRow{"object", u"{\"a\": 1, \"b\": [true, false, null], \"c\": \"x\"}",
                               u"{a:1,b:[true,false,null],c:\"x\"}", u""},
                      ParseRow{"empty containers", u"{\"a\":{},\"b\":[]}", u"{a:{},b:[]}", u""},
                      ParseRow{"nested", u"[[1,[2,[3]]],{\"k\":{\"l\":[]}}]", u"[[1,[2,[3]]],{k:{l:[]}}]", u""},
                      ParseRow{"key order kept", u"{\"b\":1,\"a\":2,\"c\":3}", u"{b:1,a:2,c:3}", u""},
                      ParseRow{"keys keep their case", u"{\"A\":1,\"a\":2}", u"{A:1,a:2}", u""},
                      ParseRow{"numbers", u"[-1.5e2, 0.25, 1E3, +7, 12345678901234567890]",
                               u"[-150,0.25,1000,7,12345678901234567890]", u""},
                      ParseRow{"blanks around", u" \r\n\t[ 1 , 2 ]\r\n", u"[1,2]", u""}));

// Forms outside strict JSON that must still read without an error. Blanks are dropped from keys
// even inside quotes, so "first name" becomes firstname, while a colon inside a quoted key belongs
// to the key.
INSTANTIATE_TEST_SUITE_P(
    Lenient, ParseText,
    ::testing::Values(ParseRow{"wrapped in parentheses", u"({\"a\":1})", u"{a:1}", u""},
                      ParseRow{"after a line comment", u"// first\r\n[1]", u"[1]", u""},
                      ParseRow{"after a block comment", u"/* a\r\n b */ [1]", u"[1]", u""},
                      ParseRow{"comments between values", u"[1, /* two */ 2, // three\n 3]", u"[1,2,3]", u""},
                      ParseRow{"star inside a block comment", u"/* a*b ** c */[1]", u"[1]", u""},
                      ParseRow{"slash inside a line comment", u"// a/b and /*\n[1]", u"[1]", u""},
                      ParseRow{"lone slash passed over", u"[1 / 2]", u"[1,2]", u""},
                      ParseRow{"bare key", u"{name : 1}", u"{name:1}", u""},
                      ParseRow{"single quotes", u"{'name' : 'x'}", u"{name:\"x\"}", u""},
                      ParseRow{"blanks never enter a key", u"{\"first name\": 1, 'la st' : 2}", u"{firstname:1,last:2}",
                               u""},
                      ParseRow{"colon inside a quoted key", u"{\"a:b\": 1}", u"{a:b:1}", u""},
                      ParseRow{"commas optional", u"{\"a\":1 \"b\":2}", u"{a:1,b:2}", u""},
                      ParseRow{"array without commas", u"[1 2]", u"[1,2]", u""},
                      ParseRow{"other quote inside a string", u"['it\"s', \"it's\"]", u"[\"it\"s\",\"it's\"]", u""}));

INSTANTIATE_TEST_SUITE_P(
    Escapes, ParseText,
    ::testing::Values(ParseRow{"simple escapes", u"[\"\\\"\\\\\\/\\'\\n\\r\\t\"]", u"[\"\"\\/'\n\r\t\"]", u""},
                      ParseRow{"control escapes", u"[\"\\b\\f\"]", u"[\"\x08\x0c\"]", u""},
                      ParseRow{"unicode escape", u"[\"caf\\u00e9\", \"\\u00C9\"]", u"[\"caf\u00e9\",\"\u00c9\"]", u""},
                      ParseRow{"surrogate pair", u"[\"\\uD83D\\uDE00\"]", u"[\"\U0001F600\"]", u""},
                      ParseRow{"unknown escape stands for itself", u"[\"\\q\\x\"]", u"[\"qx\"]", u""},
                      ParseRow{"hex digits end early", u"[\"\\u41zz!\"]", u"[\"A!\"]", u""},
                      ParseRow{"text beyond the basic plane as is", u"[\"\U0001F600 \u00f1\"]",
                               u"[\"\U0001F600 \u00f1\"]", u""}));

INSTANTIATE_TEST_SUITE_P(
    Rejected, ParseText,
    ::testing::Values(
        ParseRow{"empty text", u"", u"empty", u"Invalid JSON"},
        ParseRow{"only blanks", u"  \r\n ", u"empty", u"Invalid JSON"},
        ParseRow{"begins with a letter", u"abc", u"empty", u"Invalid JSON"},
        ParseRow{"a bare value", u"\"x\"", u"empty", u"Invalid JSON"},
        ParseRow{"unclosed block comment", u"/* [1]", u"empty", u"Invalid JSON"},
        ParseRow{"value must follow a comma", u"[1,]", u"[1]", u"Type mismatch: ]\r\n"},
        ParseRow{"repeated key", u"{\"a\":1,\"a\":2,\"b\":3}", u"{a:1}",
                 u"This key is already associated with an element of this collection: a\r\n"},
        ParseRow{"unterminated string", u"[\"abc", u"[\"abc\"]", u"Missing ']': [\"abc\r\n"},
        ParseRow{"unterminated string in an object", u"{\"a\":\"x", u"{a:\"x\"}", u"Missing '}': {\"a\":\"x\r\n"},
        ParseRow{"missing brace after a number", u"{\"a\":1", u"{a:empty}", u"Missing '}': {\"a\":1\r\n"},
        ParseRow{"missing brackets quote the last 20 characters", u"[[1,2],[3, 4, 5, 6, 7, 8, 9, 10",
                 u"[[1,2],[3,4,5,6,7,8,9,empty]]",
                 u"Missing ']': 4, 5, 6, 7, 8, 9, 10\r\nMissing ']': 4, 5, 6, 7, 8, 9, 10\r\n"},
        ParseRow{"number that does not convert", u"[1, 1.2.3, 4]", u"[1]", u"Type mismatch: , 4]\r\n"},
        ParseRow{"number out of range", u"{\"n\": 1e99}", u"{}", u"Overflow: n\r\n"},
        ParseRow{"member without a value", u"{\"a\":}", u"{}", u"Type mismatch: a\r\n"},
        // The inner array ends on the error and leaves its "]" to the outer one, which closes on it.
        ParseRow{"error ends only its own container", u"[[1,],2]", u"[[1]]", u"Type mismatch: ],2]\r\n"},
        ParseRow{"invalid key goes on", u"{\"a\" 1, \"b\":2}", u"{a:1,b:2}", u"Invalid Key at position 6 : a\r\n"},
        ParseRow{"invalid boolean in an array", u"[tru]", u"[false]", u"Invalid Boolean at position 2 : tru]\r\n"},
        ParseRow{"reading goes on after an invalid literal", u"[fals, nul, 3]", u"[false,empty,3]",
                 u"Invalid Boolean at position 2 : fals, nul, 3]\r\nInvalid null value at position 8 : nul, 3]\r\n"},
        ParseRow{"invalid boolean in an object", u"{\"a\": tru}", u"{a:false,tru}:empty}",
                 u"Invalid Boolean at position 7 : tru}\r\nMissing '}': {\"a\": tru}\r\n"},
        ParseRow{"escape runs past the closing quote", u"[\"\\u00e\"]", u"[\"\x0e]\"]",
                 u"Missing ']': [\"\\u00e\"]\r\n"}));

TEST(Readers, InvalidObjectAndArrayQuoteTheText)
{
    // A clean parse empties the error text first, because the readers called below add to it and
    // both messages are compared together.
    JSON::ParseText(q(u"[]"));
    const QString text = q(u"  x: the rest of this text is quoted in full");
    // Positions count from 1, so the two blanks take 1 and 2 and the x stands at 3. Both readers
    // skip the blanks, then stay on the x when it does not open their container.
    qsizetype position = 1;
    const auto dictionary = JSON::ReadObject(text, position);
    EXPECT_EQ(dictionary->count(), 0);
    EXPECT_EQ(position, 3);
    position = 1;
    const auto collection = JSON::ReadArray(text, position);
    EXPECT_EQ(collection->count(), 0);
    // The two messages differ in length: the object reader quotes the rest of the text in full,
    // the array reader only 20 characters of it.
    EXPECT_EQ(JSON::ParserErrors(),
              q(u"Invalid Object at position 3 : x: the rest of this text is quoted in full\r\n"
                u"Invalid Array at position 3 : x: the rest of this \r\n"));
}

TEST(Readers, NumberRunningIntoTheEndIsEmpty)
{
    struct Row {
        const char16_t* text;
        const char16_t* value;
        qsizetype end;
    };
    // A number counts only once a character after it ends it. "12" runs out of text at position 3
    // and gives empty, while "12," gives 12 and leaves the position on the comma, also 3, for the
    // caller to read.
    const Row rows[] = {{u"12", u"empty", 3}, {u"12,", u"12", 3}, {u" 12}", u"12", 4}, {u"", u"empty", 1}};
    for (const Row& r : rows) {
        qsizetype position = 1;
        EXPECT_EQ(describe(JSON::ReadNumber(q(r.text), position)), q(r.value)) << q(r.text).toStdString();
        EXPECT_EQ(position, r.end);
    }
}

TEST(Readers, KeysAndStringsLeaveThePositionAfterThem)
{
    struct Row {
        const char16_t* text;
        const char16_t* key;
        qsizetype end;
    };
    // The position ends just after the colon: in "a" : 1 the colon is the fifth character, so 6.
    // Without a colon the whole text becomes the key and the position goes one past its end, 5 for
    // open.
    const Row keys[] = {{u"\"a\" : 1", u"a", 6}, {u"b:1", u"b", 3}, {u"'c d':1", u"cd", 7}, {u"open", u"open", 5}};
    for (const Row& r : keys) {
        qsizetype position = 1;
        EXPECT_EQ(JSON::ReadKey(q(r.text), position), q(r.key));
        EXPECT_EQ(position, r.end) << q(r.text).toStdString();
    }
    qsizetype position = 1;
    EXPECT_EQ(JSON::ReadString(q(u" 'ab' x"), position), q(u"ab"));
    EXPECT_EQ(position, 6);
    position = 1;
    EXPECT_EQ(JSON::ReadString(q(u"\"\\uzzzz\""), position), QString(QChar(0))); // no hex digits: code 0
    EXPECT_EQ(position, 9);
}

TEST(Readers, NumbersIgnoreTheMachineLocale)
{
    const QLocale previous;
    // In German the comma is the decimal sign and the point groups thousands, so a reader that
    // followed the locale could take 1.000 as a thousand. Here 1,5 must stay two elements and
    // 1.000 must be 1.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const JSON::Value value = JSON::ParseText(q(u"[1.5, 1,5, 1.000]"));
    // Put back before the checks, so that a failed one cannot leave the German default to later
    // tests.
    QLocale::setDefault(previous);
    EXPECT_EQ(describe(value), q(u"[1.5,1,5,1]"));
    EXPECT_EQ(JSON::ParserErrors(), QString());
}

// Wraps inner in depth arrays: nested(2) is [[1]], and nested(2, QString()) is [[]].
QString nested(int depth, const QString& inner = QStringLiteral("1"))
{
    return QString(depth, u'[') + inner + QString(depth, u']');
}

TEST(Nesting, UpToTheLimitReadsNormally)
{
    const JSON::Value value = JSON::ParseText(nested(JSON::MaxNesting));
    EXPECT_EQ(JSON::ParserErrors(), QString());
    EXPECT_EQ(describe(value), nested(JSON::MaxNesting));
}

TEST(Nesting, BeyondTheLimitEndsTheWholeReadWithOneMessage)
{
    // The first depth is one past the limit; the second would exhaust the stack of a reader that
    // recursed without one.
    for (int depth : {JSON::MaxNesting + 1, 200000}) {
        const QString text = nested(depth);
        const JSON::Value value = JSON::ParseText(text);
        // mid() counts from 0, so the quote begins at the first bracket beyond the limit.
        EXPECT_EQ(JSON::ParserErrors(), q(u"Out of stack space: ") + text.mid(JSON::MaxNesting, 20) + q(u"\r\n"));
        // The arrays down to the limit are kept and the innermost stays empty. This also keeps the
        // recursion of describe() within the limit.
        EXPECT_EQ(describe(value), nested(JSON::MaxNesting, QString()));
    }
    // Inside objects the message names the key whose value went too deep, here k, instead of
    // quoting the text.
    const QString objects = q(u"{\"k\":").repeated(JSON::MaxNesting + 1) + u'1';
    JSON::ParseText(objects);
    EXPECT_EQ(JSON::ParserErrors(), q(u"Out of stack space: k\r\n"));
    // The next parse starts afresh.
    EXPECT_EQ(describe(JSON::ParseText(q(u"[[1]]"))), q(u"[[1]]"));
    EXPECT_EQ(JSON::ParserErrors(), QString());
}

TEST(ErrorText, StaysBoundedWhateverTheNumberOfProblems)
{
    QString text = q(u"[");
    for (int i = 0; i < 20000; ++i)
        text += q(u"tru, ");
    text += u']';
    const JSON::Value value = JSON::ParseText(text);
    // Each tru still adds a false. The trailing comma is followed by ], which adds no element, so
    // the count is exactly 20000.
    EXPECT_EQ(value.collection()->count(), 20000);
    const QString errors = JSON::ParserErrors();
    EXPECT_TRUE(errors.startsWith(q(u"Invalid Boolean at position 2 : tru, tru,")));
    // The allowance beyond MaxErrorText is for one last message that quotes up to the whole text,
    // 100,002 characters here, plus 64 for its wording.
    EXPECT_LE(errors.size(), JSON::MaxErrorText + text.size() + 64);
}

// Texts made by damaging valid ones, and deep or odd nestings: each read ends, with a result or an
// error, and every message ends its line.
TEST(Malformed, EveryTextEndsWithAResultOrAnError)
{
    const QStringList seeds = {
        q(u"{\"a\": [1, 2.5, -3e2], \"b\": {\"c\": 'x\\u00e9', d: null, e: true}, /* c */ \"f\": false}"),
        q(u"[{\"k\": \"v\"}, [], {}, \"s\\\"q\", // line\n 12, null, true]"),
        q(u"({'a':{'b':{'c':[1,[2,[3,{'d':'e'}]]]}}})"),
    };
    const QString specials = q(u"{}[]\"',:/*\\ntfu0-.e()\r\n\t ");
    // The fixed seed gives the same texts on every run, so a failure can be repeated.
    QRandomGenerator random(20240610);
    QStringList texts;
    for (int i = 0; i < 400; ++i) {
        QString t = seeds[i % seeds.size()];
        const int edits = 1 + random.bounded(6);
        // An earlier edit may have emptied the text, and bounded() and the indexing below need at
        // least one character.
        for (int e = 0; e < edits && !t.isEmpty(); ++e) {
            const qsizetype at = random.bounded(t.size());
            switch (random.bounded(4)) {
            case 0: t.remove(at, 1 + random.bounded(3)); break;
            case 1: t.insert(at, specials.at(random.bounded(specials.size()))); break;
            case 2: t[at] = specials.at(random.bounded(specials.size())); break;
            default: t.truncate(at); break;
            }
        }
        texts << t;
    }
    for (const char16_t* pattern : {u"[", u"{", u"{\"a\":", u"[{", u"{a:[", u"[tru,", u"/*", u"(", u"\\u"}) {
        // Many openings that are never closed, first 3000 repeats, then one repeat more than the
        // nesting limit with a value at the end.
        texts << QString(q(pattern)).repeated(3000);
        texts << QString(q(pattern)).repeated(JSON::MaxNesting + 1) + q(u"1");
    }
    for (const QString& text : texts) {
        const JSON::Value value = JSON::ParseText(text);
        const QString errors = JSON::ParserErrors();
        // isObject() has to hold for arrays as well as objects: a text of open brackets yields an
        // array whose errors are not "Invalid JSON". That message is also the one without a line
        // break at its end.
        if (value.isObject())
            EXPECT_TRUE(errors.isEmpty() || errors.endsWith(q(u"\r\n"))) << text.toStdString();
        else
            EXPECT_EQ(errors, q(u"Invalid JSON")) << text.toStdString();
    }
}

} // namespace
