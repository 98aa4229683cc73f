/*
 * Turns a parsed script into one output text. Eval walks the top-level array; ExecCommand writes a
 * single value and hands the members of an object to runCommand, which evaluates their arguments
 * by calling ExecCommand again. This recursion shares the instance's state: variables_ carries
 * values between commands, nesting_ bounds the depth and built_ the characters. A value of the
 * wrong kind ends the run with an exception, while nesting too deep only puts a message into the
 * output.
 */
#include "json/json_script.h"

#include "core/vb_error.h"
#include "json/json.h"
#include "json/string_builder.h"
#include "platform/ui/prompter.h"

namespace {

using JSON::Value;

core::VbError objectRequired()
{
    return core::VbError(424, QStringLiteral("Object required"));
}
core::VbError typeMismatch()
{
    return core::VbError(13, QStringLiteral("Type mismatch"));
}
core::VbError outOfStringSpace()
{
    return core::VbError(14, QStringLiteral("Out of string space"));
}

// Lowers the counter again however the evaluation ends, errors included.
class NestedEvaluation {
public:
    explicit NestedEvaluation(int& counter) : counter_(counter) { ++counter_; }
    ~NestedEvaluation() { --counter_; }
    NestedEvaluation(const NestedEvaluation&) = delete;
    NestedEvaluation& operator=(const NestedEvaluation&) = delete;

private:
    int& counter_;
};

// A value as plain text: numbers invariant, Booleans "True"/"False", Empty "". Null and
// containers have no text.
QString plainText(const Value& value)
{
    // Numbers and containers must be dealt with first: scalar() is null for them, and the last
    // line dereferences it.
    if (const core::Decimal* number = value.number())
        return number->toString();
    if (value.isNull())
        throw core::VbError(94, QStringLiteral("Invalid use of Null"));
    if (value.isObject())
        throw typeMismatch();
    return value.scalar()->toText();
}

// A value to compare without case: its text in lower case; nullopt for Null, which matches nothing.
std::optional<QString> lowerText(const Value& value)
{
    if (value.isNull())
        return std::nullopt;
    return plainText(value).toLower();
}

// The named arguments of a command.
class Arguments {
public:
    explicit Arguments(const Value& value) : value_(value) {}

    // Names match exactly, unlike command keys. A missing name gives Empty, which ExecCommand
    // turns into empty text, so a left-out title is simply blank.
    Value operator[](const QString& name) const
    {
        if (const JSON::Dictionary* d = value_.dictionary())
            return d->item(name);
        // A collection has no names.
        throw core::VbError(5, QStringLiteral("Invalid procedure call or argument"));
    }

private:
    const Value& value_;
};

// Values are joined in member order and their names dropped: key "user" with {"a":"x","b":"y"}
// gives "<%USER(x,y)%>". A collection leaves the parentheses empty.
QString placeholder(const QString& key, const Value& argument)
{
    QString arguments;
    if (const core::Variant* text = argument.scalar())
        arguments = text->toText();
    else if (const JSON::Dictionary* d = argument.dictionary()) {
        QStringList texts;
        for (const auto& [name, value] : *d)
            texts << plainText(value);
        arguments = texts.join(u',');
    }
    return QStringLiteral("<%") + key.toUpper() + u'(' + arguments + QStringLiteral(")%>");
}

} // namespace

QString cJSONScript::Eval(const QString& sJSON)
{
    // Made before any element runs, so one count of characters covers the whole script; otherwise
    // each ExecCommand below would be outermost and start again from 0.
    const OutermostCall call(*this);
    const Value script = JSON::ParseText(sJSON);
    const QString errors = JSON::ParserErrors();
    if (!errors.isEmpty()) {
        ui::prompter().msgBox(errors, ui::vbOKOnly + ui::vbExclamation, QStringLiteral("Parser Error"));
        return QString();
    }
    const JSON::Collection* elements = script.collection();
    if (!elements)
        return ExecCommand(script);
    cStringBuilder output;
    // Bare numbers and Booleans are refused at this level only: ["a", 1] throws 424, while [["a",
    // 1]] gives "a1", because ExecCommand writes the inner collection.
    for (const Value& element : *elements) {
        if (element.isNull())
            append(output, QStringLiteral("null"));
        else if (const core::Variant* scalar = element.scalar();
                 scalar && scalar->type() == core::Variant::Type::String)
            append(output, scalar->toText());
        else if (element.isObject())
            append(output, ExecCommand(element));
        else
            throw objectRequired();
    }
    return output.toString();
}

QString cJSONScript::ExecCommand(const Value& obj)
{
    const OutermostCall call(*this);
    // Tested before the counter is raised, so a refused call leaves it alone. The message joins
    // the output as ordinary text and evaluation goes on.
    if (nesting_ >= MaxNesting)
        return NestingExceeded;
    const NestedEvaluation nested(nesting_);

    cStringBuilder output;
    if (const JSON::Dictionary* commands = obj.dictionary()) {
        for (const auto& [key, argument] : *commands)
            append(output, runCommand(key, argument));
    } else if (const JSON::Collection* elements = obj.collection()) {
        for (const Value& element : *elements)
            append(output, ExecCommand(element));
    } else if (const core::Decimal* number = obj.number()) {
        append(output, number->toString());
    } else {
        const core::Variant& scalar = *obj.scalar();
        switch (scalar.type()) {
        case core::Variant::Type::Null: append(output, QStringLiteral("null")); break;
        case core::Variant::Type::Boolean:
            append(output, scalar.toBool() ? QStringLiteral("true") : QStringLiteral("false"));
            break;
        default: append(output, scalar.toText()); break; // texts, dates, numbers (invariant) and Empty ("")
        }
    }
    return output.toString();
}

cJSONScript::OutermostCall::OutermostCall(cJSONScript& script) : script_(script), outermost_(!script.evaluating_)
{
    // Only the object that found evaluating_ false resets the count and later clears the flag,
    // also when an exception passes; those of nested calls do neither.
    if (outermost_) {
        script_.evaluating_ = true;
        script_.built_ = 0;
    }
}

cJSONScript::OutermostCall::~OutermostCall()
{
    if (outermost_)
        script_.evaluating_ = false;
}

void cJSONScript::append(cStringBuilder& output, const QString& text)
{
    // Variables let a short script double a text at every step: what one evaluation may build is bounded.
    built_ += text.size();
    // Text is counted again at each level it passes through: [["0123456789"]] counts 30, for the
    // text's own evaluation, the inner collection and Eval. The test precedes the copy, so an
    // excessive text is never appended.
    if (built_ > MaxBuiltLength)
        throw outOfStringSpace();
    output.Append(text);
}

QString cJSONScript::runCommand(const QString& key, const Value& argument)
{
    const core::Variant* scalar = argument.scalar();
    const bool isText = scalar && scalar->type() == core::Variant::Type::String;
    if (!isText && !argument.isObject())
        throw objectRequired();

    const QString command = key.toLower();
    const bool needsNames = command == u"alert" || command == u"input" || command == u"switch" || command == u"set"
        || command == u"get" || command == u"if";
    // A collection passes this test and fails at its first named lookup: {"alert": "hi"} throws
    // 91, {"alert": ["hi"]} throws 5.
    if (needsNames && isText)
        throw core::VbError(91, QStringLiteral("Object variable or With block variable not set"));
    const Arguments args(argument);

    if (command == u"alert") {
        const QString message = ExecCommand(args[QStringLiteral("message")]);
        ui::prompter().msgBox(message, ui::vbOKOnly + ui::vbInformation, ExecCommand(args[QStringLiteral("title")]));
        return QString();
    }
    if (command == u"input") {
        // Separate statements fix the order prompt, title, default: each may run commands, such as
        // a set that a later one reads, and C++ leaves the order of call arguments open.
        const QString prompt = ExecCommand(args[QStringLiteral("prompt")]);
        const QString title = ExecCommand(args[QStringLiteral("title")]);
        const QString defaultText = ExecCommand(args[QStringLiteral("default")]);
        return ui::prompter().inputBox(prompt, title, defaultText).value_or(QString());
    }
    if (command == u"switch") {
        // Evaluated before the cases are looked at, so commands in the default run even when a
        // case matches and replaces its text.
        QString result = ExecCommand(args[QStringLiteral("default")]);
        const QString wanted = ExecCommand(args[QStringLiteral("case")]).toLower();
        const Value items = args[QStringLiteral("items")];
        if (!items.collection())
            throw objectRequired();
        for (const Value& item : *items.collection()) {
            if (!item.dictionary())
                throw objectRequired();
            // The first match wins. An item's case is read as plain text, not run as a script: a
            // container there throws 13, and a left-out case matches an empty wanted text.
            if (lowerText(item.dictionary()->item(QStringLiteral("case"))) == wanted) {
                result = ExecCommand(item.dictionary()->item(QStringLiteral("return")));
                break;
            }
        }
        return result;
    }
    if (command == u"set") {
        const QString value = ExecCommand(args[QStringLiteral("value")]);
        variables_.setItem(plainText(args[QStringLiteral("name")]), Value(core::Variant(value)));
        return QString();
    }
    if (command == u"get") {
        const QString name = plainText(args[QStringLiteral("name")]);
        if (!variables_.contains(name))
            variables_.add(name, Value());
        QString s = ExecCommand(variables_.item(name));
        // A variable set to empty text takes the default too; unlike in switch, the default runs
        // only when needed.
        if (s.isEmpty())
            s = ExecCommand(args[QStringLiteral("default")]);
        return s;
    }
    if (command == u"if") {
        const QString first = ExecCommand(args[QStringLiteral("value1")]);
        const QString second = ExecCommand(args[QStringLiteral("value2")]);
        const std::optional<QString> type = lowerText(args[QStringLiteral("type")]);
        bool holds = false;
        // eq ignores case, the other types compare by character code, so "10" is less than "9". An
        // unknown, missing or null type leaves holds false and selects the "false" branch.
        if (type == u"eq")
            holds = QString::compare(first, second, Qt::CaseInsensitive) == 0;
        else if (type == u"gt")
            holds = first > second;
        else if (type == u"lt")
            holds = first < second;
        else if (type == u"gte")
            holds = first >= second;
        else if (type == u"lte")
            holds = first <= second;
        return ExecCommand(args[holds ? QStringLiteral("true") : QStringLiteral("false")]);
    }
    if (command == u"return") {
        if (!isText)
            throw typeMismatch();
        return scalar->toText();
    }
    return placeholder(key, argument);
}
