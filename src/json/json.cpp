/*
 * Reads JSON text into nested dictionaries and collections by recursive descent. ParseText clears
 * the shared state and starts ReadObject or ReadArray; both run readContainer, which comes back to
 * ReadValue for the members. The readers share a 1-based position, passed by reference and moved
 * past what they consume. Most errors are added to the state's text and end at most the current
 * container, so a result can be partial and callers need ParserErrors to know. The state is one
 * plain variable for the process, so two parses must not overlap.
 */
#include "json/json.h"

#include "core/vb_error.h"
#include "json/string_builder.h"

#include <QVarLengthArray>

namespace JSON {

namespace {

struct ReaderState {
    QString errors;
    int depth = 0;          // containers open right now
    bool abandoned = false; // the nesting limit was reached: every open container ends
};

ReaderState state;

// Builds the message only when it will be kept.
template <typename MakeMessage>
void report(MakeMessage makeMessage)
{
    // The length is tested before adding, so the last message kept may run past the limit.
    if (state.errors.size() >= MaxErrorText)
        return;
    state.errors += makeMessage();
    state.errors += u"\r\n";
}

class NestingLevel {
public:
    NestingLevel() { ++state.depth; }
    ~NestingLevel()
    {
        // The flag has to stay set while the open containers end one after another; it is cleared
        // only when the outermost one closes.
        if (--state.depth == 0)
            state.abandoned = false;
    }
    NestingLevel(const NestingLevel&) = delete;
    NestingLevel& operator=(const NestingLevel&) = delete;
};

bool within(const QString& text, qsizetype position)
{
    return position >= 1 && position <= text.size();
}

QChar charAt(const QString& text, qsizetype position)
{
    // Past the end this gives the null character, which matches no bracket, quote or digit, so
    // callers can compare without a range test.
    return within(text, position) ? text.at(position - 1) : QChar();
}

QString restFrom(const QString& text, qsizetype position, qsizetype count = -1)
{
    return text.mid(position - 1, count);
}

QString atPosition(const QString& what, const QString& text, qsizetype position, qsizetype count = -1)
{
    return what + QStringLiteral(" at position ") + QString::number(position) + QStringLiteral(" : ")
        + restFrom(text, position, count);
}

bool isLineEnd(QChar c)
{
    return c == u'\r' || c == u'\n';
}

bool isNumberCharacter(QChar c)
{
    return (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.' || c == u'e' || c == u'E';
}

int hexDigit(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

// Reading a value that consumed nothing (an invalid true, false or null) would be read again and
// again by an array: pass over the word instead, so the reading goes on after it.
void passOverWord(const QString& text, qsizetype& position)
{
    if (!within(text, position))
        return;
    // The first character is passed whatever it is, which guarantees progress. In "[tru, 1]" the
    // array stores False for the bad word, passes "tru" and goes on to read 1.
    ++position;
    while (within(text, position) && charAt(text, position).isLetterOrNumber())
        ++position;
}

struct Brackets {
    QChar open;
    QChar close;
    const char16_t* name;
    qsizetype quoted; // characters of the text an "Invalid" message quotes; -1 for all the rest
};

// The loop that objects and arrays share. `readMember` reads one member into the container and
// answers false when an error ends the container.
template <typename Container, typename ReadMember>
std::shared_ptr<Container> readContainer(const QString& text, qsizetype& position, const Brackets& brackets,
                                         ReadMember readMember)
{
    auto container = std::make_shared<Container>();
    SkipBlanks(text, position);
    // With the wrong opening bracket the container comes back empty and the position stays on the
    // offending character.
    if (charAt(text, position) != brackets.open) {
        report([&] {
            return atPosition(QStringLiteral("Invalid ") + QString::fromUtf16(brackets.name), text, position,
                              brackets.quoted);
        });
        return container;
    }
    // Counted only once the bracket is confirmed; the destructor lowers the depth on every way
    // out, exceptions included.
    const NestingLevel level;
    ++position;
    for (;;) {
        SkipBlanks(text, position);
        // Tested after each member, so once the nesting limit is hit every outer container returns
        // with the members it has so far.
        if (state.abandoned)
            return container;
        const QChar c = charAt(text, position);
        if (c == brackets.close) {
            ++position;
            return container;
        }
        // A comma is passed over when present but not demanded: "[1 2]" gives the same two members
        // as "[1, 2]".
        if (c == u',') {
            ++position; // a member must follow a comma
            SkipBlanks(text, position);
        } else if (position > text.size()) {
            report(
                [&] { return QStringLiteral("Missing '") + brackets.close + QStringLiteral("': ") + text.right(20); });
            return container;
        }
        if (!readMember(*container))
            return container;
    }
}

} // namespace

QString ParserErrors()
{
    return state.errors;
}

Value ParseText(const QString& text)
{
    // Also clears the errors of the previous parse, so ParserErrors speaks only of the latest one.
    state = ReaderState{};
    qsizetype position = 1;
    SkipBlanks(text, position);
    const QChar c = charAt(text, position);
    // Only an object or array may stand at the top. Text after its closing bracket is not looked
    // at.
    if (c == u'{')
        return Value(ReadObject(text, position));
    if (c == u'[')
        return Value(ReadArray(text, position));
    state.errors = QStringLiteral("Invalid JSON");
    return Value();
}

void SkipBlanks(const QString& text, qsizetype& position)
{
    enum class Mode { Text, LineComment, BlockComment };
    Mode mode = Mode::Text;
    bool pending = false; // a "/" or "*" just passed in the text: the next one may open a comment
    bool star = false;    // in a block comment, the last character was "*"
    for (; within(text, position); ++position) {
        const QChar c = text.at(position - 1);
        switch (mode) {
        case Mode::Text:
            // A line end separates two marks; a space does not, so "/ /" opens a comment just as
            // "//" does.
            if (isLineEnd(c))
                pending = false;
            else if (c == u'/' || c == u'*') {
                if (pending)
                    mode = c == u'/' ? Mode::LineComment : Mode::BlockComment;
                pending = !pending;
                star = false;
            } else if (c != u'\t' && c != u' ' && c != u'(' && c != u')')
                return;
            break;
        case Mode::LineComment:
            if (isLineEnd(c))
                mode = Mode::Text;
            break;
        case Mode::BlockComment:
            if (star && c == u'/')
                mode = Mode::Text;
            // Updated after the test above, so `star` still describes the previous character
            // there.
            star = c == u'*';
            break;
        }
    }
}

std::shared_ptr<Dictionary> ReadObject(const QString& text, qsizetype& position)
{
    return readContainer<Dictionary>(text, position, Brackets{u'{', u'}', u"Object", -1}, [&](Dictionary& dictionary) {
        const QString key = ReadKey(text, position);
        try {
            // Errors from reading the value and from adding it both land in the catch below. The
            // object then ends without this member, and its parent reads on from the current
            // position.
            dictionary.add(key, ReadValue(text, position));
        } catch (const core::VbError& e) {
            report([&] { return e.description() + QStringLiteral(": ") + key; });
            return false;
        }
        return true;
    });
}

std::shared_ptr<Collection> ReadArray(const QString& text, qsizetype& position)
{
    return readContainer<Collection>(text, position, Brackets{u'[', u']', u"Array", 20}, [&](Collection& collection) {
        const qsizetype start = position;
        try {
            collection.add(ReadValue(text, position));
        } catch (const core::VbError& e) {
            report([&] { return e.description() + QStringLiteral(": ") + restFrom(text, position, 20); });
            return false;
        }
        // ReadBoolean and ReadNull leave the position in place on a bad word; without this step
        // the loop would never end.
        if (position == start)
            passOverWord(text, position);
        return true;
    });
}

Value ReadValue(const QString& text, qsizetype& position)
{
    SkipBlanks(text, position);
    const QChar c = charAt(text, position);
    if (c == u'{' || c == u'[') {
        // Checked before the next container opens. The throw is caught and reported by the
        // innermost open container, and `abandoned` makes the outer ones stop without further
        // messages.
        if (state.depth >= MaxNesting) {
            state.abandoned = true;
            throw core::VbError(28, QStringLiteral("Out of stack space"));
        }
        return c == u'{' ? Value(ReadObject(text, position)) : Value(ReadArray(text, position));
    }
    if (c == u'"' || c == u'\'')
        return Value(core::Variant(ReadString(text, position)));
    if (c == u't' || c == u'f')
        return Value(core::Variant(ReadBoolean(text, position)));
    if (c == u'n')
        return ReadNull(text, position);
    // Whatever matches no other kind is tried as a number, so stray characters fail there.
    return ReadNumber(text, position);
}

QString ReadString(const QString& text, qsizetype& position)
{
    SkipBlanks(text, position);
    // Either quote may open the string, and only the same one closes it. If the text ends first,
    // what was collected is returned without an error.
    const QChar delimiter = charAt(text, position);
    ++position;
    cStringBuilder collected;
    // Most strings are short: small chunks keep a text of many strings from reserving 8192
    // characters for each one.
    collected.setChunkSize(64);
    while (within(text, position)) {
        const QChar c = text.at(position - 1);
        if (c == delimiter) {
            ++position;
            break;
        }
        if (c != u'\\') {
            collected.Append(c);
            ++position;
            continue;
        }
        ++position;
        const QChar e = charAt(text, position);
        switch (e.unicode()) {
        case u'"':
        case u'\\':
        case u'/':
        case u'\'':
            collected.Append(e);
            ++position;
            break;
        case u'b':
            collected.Append(QChar(8));
            ++position;
            break;
        case u'f':
            collected.Append(QChar(12));
            ++position;
            break;
        case u'n':
            collected.Append(QChar(u'\n'));
            ++position;
            break;
        case u'r':
            collected.Append(QChar(u'\r'));
            ++position;
            break;
        case u't':
            collected.Append(QChar(u'\t'));
            ++position;
            break;
        case u'u': {
            ++position;
            char16_t code = 0;
            // Builds one UTF-16 unit: 00E9 runs through 0, 0, 14 and 233. A character that is no
            // hex digit ends the value early, yet four places are passed all the same. A surrogate
            // pair takes two escapes.
            for (qsizetype i = 0; i < 4; ++i) {
                const int digit = hexDigit(charAt(text, position + i));
                if (digit < 0)
                    break;
                code = static_cast<char16_t>(code * 16 + digit);
            }
            collected.Append(QChar(code));
            position += 4;
            break;
        }
        // The backslash itself is dropped, so "\q" gives "q".
        default: break; // the character after the backslash is read as an ordinary one
        }
    }
    return collected.toString();
}

Value ReadNumber(const QString& text, qsizetype& position)
{
    SkipBlanks(text, position);
    const qsizetype start = position;
    // Collects characters loosely, so "1-2" is taken whole and Decimal::parse decides whether it
    // is a number.
    while (within(text, position) && isNumberCharacter(text.at(position - 1)))
        ++position;
    // A number that runs to the end of the text gives an empty value; the container around it then
    // reports its missing bracket.
    if (!within(text, position))
        return Value();
    // In "[12]" `start` is 2 and `position` is 4, which selects the two characters from offset 1.
    const auto number = core::Decimal::parse(QStringView(text).mid(start - 1, position - start));
    // The enclosing container catches this, reports it and ends.
    if (!number)
        throw core::VbError(13, QStringLiteral("Type mismatch"));
    return Value(*number);
}

bool ReadBoolean(const QString& text, qsizetype& position)
{
    SkipBlanks(text, position);
    const QStringView rest = QStringView(text).mid(position - 1);
    // The match is case-sensitive and looks only at the beginning of the rest, so what follows the
    // word is left for the caller.
    if (rest.startsWith(u"true")) {
        position += 4;
        return true;
    }
    if (rest.startsWith(u"false")) {
        position += 5;
        return false;
    }
    report([&] { return atPosition(QStringLiteral("Invalid Boolean"), text, position); });
    return false;
}

Value ReadNull(const QString& text, qsizetype& position)
{
    SkipBlanks(text, position);
    if (QStringView(text).mid(position - 1).startsWith(u"null")) {
        position += 4;
        return Value::null();
    }
    report([&] { return atPosition(QStringLiteral("Invalid null value"), text, position); });
    // An invalid word gives the empty value, which is distinct from the Value::null() of a proper
    // null.
    return Value();
}

// Reads a key with or without quotes and leaves the position after its colon. A colon inside
// quotes belongs to the key, while blanks are dropped even there, so "first name" becomes
// firstname.
QString ReadKey(const QString& text, qsizetype& position)
{
    SkipBlanks(text, position);
    QVarLengthArray<QChar, 64> key;
    const auto keyText = [&] { return QString(key.constData(), key.size()); };
    bool inDoubleQuotes = false;
    bool inSingleQuotes = false;
    while (within(text, position)) {
        const QChar c = text.at(position - 1);
        if (c == u'"' || c == u'\'') {
            ++position;
            bool& quoted = c == u'"' ? inDoubleQuotes : inSingleQuotes;
            quoted = !quoted;
            if (!quoted) {
                SkipBlanks(text, position);
                // After a closing quote only blanks and comments may come before the colon.
                // Otherwise the key is reported and still returned, and the value is read from
                // this position.
                if (charAt(text, position) != u':') {
                    report([&] {
                        return QStringLiteral("Invalid Key at position ") + QString::number(position)
                            + QStringLiteral(" : ") + keyText();
                    });
                    return keyText();
                }
            }
        } else if (c == u':') {
            ++position;
            if (!inDoubleQuotes && !inSingleQuotes)
                return keyText();
            key.append(c);
        } else {
            if (!isLineEnd(c) && c != u'\t' && c != u' ') // blanks never enter a key
                key.append(c);
            ++position;
        }
    }
    return keyText();
}

} // namespace JSON
