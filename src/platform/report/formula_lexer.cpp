/*
 * Cuts a formula into tokens in a single pass from left to right. tokenizeFormula picks a reader
 * by the first character of the token; the reader returns the index just past what it consumed,
 * and the next token starts there. Blanks separate tokens and are dropped. Indexes count from 0
 * inside the readers and become positions counted from 1 in tokens and errors.
 */
#include "platform/report/formula_lexer.h"

#include "platform/report/formula_error.h"

#include <utility>

namespace report {

namespace {

using T = FormulaToken::Type;

bool isWordStart(QChar c)
{
    return c.isLetter() || c == u'_';
}
// Digits may follow but not begin a word: A1 is one word, while 1A is a number and then a word.
bool isWordPart(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// A point needs a digit after it: .5 is a number, but a lone point goes on to readSymbol, which
// refuses it.
bool startsNumber(const QString& text, qsizetype i)
{
    const QChar c = text.at(i);
    return c.isDigit() || (c == u'.' && i + 1 < text.size() && text.at(i + 1).isDigit());
}

// The end of the text quoted at `start`, with its contents in `value` (a doubled quote stands for one).
qsizetype readString(const QString& text, qsizetype start, QString& value)
{
    const QChar quote = text.at(start);
    qsizetype i = start + 1;
    for (;;) {
        // The error points at the opening quote, since the end of the text would not show which
        // string was left open.
        if (i >= text.size())
            throw formulaSyntaxError(text, int(start) + 1, text.mid(start), QStringLiteral("falta cerrar el texto"));
        if (text.at(i) == quote) {
            // Both quotes of a pair are skipped together, so the second cannot close the string:
            // 'it''s' yields it's. The other kind of quote is an ordinary character, as in "it's".
            if (i + 1 < text.size() && text.at(i + 1) == quote) {
                value += quote;
                i += 2;
                continue;
            }
            return i + 1;
        }
        value += text.at(i++);
    }
}

// The end of the field that opens with "{" at `start`.
qsizetype readField(const QString& text, qsizetype start)
{
    // The first closing brace ends the field; there is no escape, so a field name cannot contain
    // one.
    const qsizetype close = text.indexOf(u'}', start);
    if (close < 0)
        throw formulaSyntaxError(text, int(start) + 1, text.mid(start),
                                 QStringLiteral("falta cerrar el campo con '}'"));
    return close + 1;
}

// The end of the digits, with at most one point among them, from `start`.
qsizetype readNumber(const QString& text, qsizetype start)
{
    const auto digitsFrom = [&](qsizetype i) {
        while (i < text.size() && text.at(i).isDigit())
            ++i;
        return i;
    };
    // Either side of the point may lack digits, so 5. is read whole. A second point ends the
    // number: 1.2.3 becomes 1.2 and .3, two values in a row that the parser refuses.
    qsizetype i = digitsFrom(start);
    if (i < text.size() && text.at(i) == u'.')
        i = digitsFrom(i + 1);
    return i;
}

qsizetype readWord(const QString& text, qsizetype start)
{
    qsizetype i = start;
    while (i < text.size() && isWordPart(text.at(i)))
        ++i;
    return i;
}

// The operator or punctuation at `start` and how many characters it takes.
std::pair<T, qsizetype> readSymbol(const QString& text, qsizetype start)
{
    const QChar c = text.at(start);
    // At the end of the text this is the null character, which matches neither = nor >, so a final
    // < is read as Lt.
    const QChar next = start + 1 < text.size() ? text.at(start + 1) : QChar();
    switch (c.unicode()) {
    case u'(': return {T::LParen, 1};
    case u')': return {T::RParen, 1};
    case u',': return {T::Comma, 1};
    case u'=': return {T::Eq, 1};
    case u'+': return {T::Plus, 1};
    case u'-': return {T::Minus, 1};
    case u'*': return {T::Star, 1};
    case u'/': return {T::Slash, 1};
    case u'&': return {T::Amp, 1};
    case u'<':
        if (next == u'=')
            return {T::Le, 2};
        if (next == u'>')
            return {T::Ne, 2};
        return {T::Lt, 1};
    case u'>':
        if (next == u'=')
            return {T::Ge, 2};
        return {T::Gt, 1};
    default: throw formulaSyntaxError(text, int(start) + 1, QString(c), QStringLiteral("carácter no válido"));
    }
}

} // namespace

std::vector<FormulaToken> tokenizeFormula(const QString& text)
{
    std::vector<FormulaToken> tokens;
    const auto push = [&](T type, qsizetype start, qsizetype end, QString value = {}) {
        tokens.push_back({type, text.mid(start, end - start), std::move(value), int(start) + 1});
    };
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        const qsizetype start = i;
        if (c.isSpace()) {
            ++i;
        } else if (c == u'\'' || c == u'"') {
            QString value;
            i = readString(text, start, value);
            push(T::String, start, i, value);
        } else if (c == u'{') {
            i = readField(text, start);
            // The length less 2 leaves out both braces.
            push(T::Field, start, i, text.mid(start + 1, i - start - 2));
        } else if (startsNumber(text, i)) {
            i = readNumber(text, start);
            push(T::Number, start, i, text.mid(start, i - start));
        } else if (isWordStart(c)) {
            i = readWord(text, start);
            push(T::Word, start, i, text.mid(start, i - start));
        } else {
            const auto [type, length] = readSymbol(text, start);
            i += length;
            push(type, start, i);
        }
    }
    // The closing End token keeps the list from ever being empty and stops the parser's cursor.
    // Its empty text is what formulaSyntaxError shows as the end of the formula.
    tokens.push_back({T::End, QString(), QString(), int(text.size()) + 1});
    return tokens;
}

} // namespace report
