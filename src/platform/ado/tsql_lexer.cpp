/*
 * Cuts T-SQL text into tokens in one forward pass and can glue them together again. tokenize calls
 * scanToken at an index and goes on from the end it returns, so each span has to end past the
 * place where its scan began. The order of the tests in scanToken decides what a character means,
 * since several token kinds share first characters. No error is raised for an unclosed quote or
 * block comment: the token runs to the end of the text.
 */
#include "platform/ado/tsql_lexer.h"

namespace ado::detail {

namespace {

// Digits count here too, so scanToken has to test for a number before it tests for a word.
bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#';
}

// Index just past the closing `close` of a quoted run starting at `start` (the opening char);
// a doubled closing character stands for itself. An unclosed run ends with the text.
qsizetype skipQuoted(QStringView text, qsizetype start, QChar close, bool& closed)
{
    qsizetype i = start + 1;
    while (i < text.size()) {
        if (text[i] == close) {
            // In 'it''s' the quotes at 3 and 4 are skipped as a pair and the one at 6 closes,
            // giving 7.
            if (i + 1 < text.size() && text[i + 1] == close) {
                i += 2;
                continue;
            }
            closed = true;
            return i + 1;
        }
        ++i;
    }
    closed = false;
    return text.size();
}

} // namespace

bool Token::isWord(QStringView word) const
{
    return kind == Kind::Word && text.compare(word, Qt::CaseInsensitive) == 0;
}

QString Token::stringValue() const
{
    QStringView body(text);
    if (body.startsWith(u'\''))
        body = body.mid(1);
    if (body.endsWith(u'\''))
        body.chop(1);
    // Pairs are undone only after the outer quotes are gone: '''' becomes '' and then a single
    // quote.
    return body.toString().replace(QStringLiteral("''"), QStringLiteral("'"));
}

QString Token::name() const
{
    if (kind != Kind::QuotedName || text.size() < 2)
        return text;
    const QChar close = text[0] == u'[' ? u']' : u'"';
    QString inner = text.mid(1, text.size() - 2);
    // Only the closing character is ever doubled, so [a]]b] gives a]b while an inner [ stays as it
    // is.
    return inner.replace(QString(2, close), QString(close));
}

TokenSpan scanToken(QStringView text, qsizetype i)
{
    const qsizetype n = text.size();
    const QChar c = text[i];
    // A null character at the end of the text, so the two-character tests below fail there without
    // reading past it.
    const QChar next = i + 1 < n ? text[i + 1] : QChar();
    using K = Token::Kind;
    auto quoted = [&](K kind, qsizetype open, QChar close, bool national = false) {
        bool closed = false;
        const qsizetype end = skipQuoted(text, open, close, closed);
        return TokenSpan{kind, open, end, national, closed};
    };
    if (c.isSpace()) {
        qsizetype j = i;
        while (j < n && text[j].isSpace())
            ++j;
        return {K::Space, i, j};
    }
    if (c == u'-' && next == u'-') {
        qsizetype j = i;
        while (j < n && text[j] != u'\n')
            ++j;
        return {K::Comment, i, j};
    }
    if (c == u'/' && next == u'*') {
        const qsizetype close = text.indexOf(u"*/", i + 2);
        return {K::Comment, i, close < 0 ? n : close + 2};
    }
    if (c == u'\'')
        return quoted(K::String, i, u'\'');
    // Has to precede the word test, which would take the N as a word. The span starts at the
    // quote, leaving the N only in the national flag.
    if ((c == u'N' || c == u'n') && next == u'\'')
        return quoted(K::String, i + 1, u'\'', true);
    if (c == u'[')
        return quoted(K::QuotedName, i, u']');
    if (c == u'"')
        return quoted(K::QuotedName, i, u'"');
    if (c == u'@') {
        qsizetype j = i + 1;
        while (j < n && (text[j] == u'@' || isWordChar(text[j])))
            ++j;
        return {K::Variable, i, j};
    }
    if (c.isDigit() || (c == u'.' && next.isDigit())) {
        qsizetype j = i;
        while (j < n && (text[j].isDigit() || text[j] == u'.'))
            ++j;
        // The exponent is taken only when a digit follows: 1.5e-3 is one number, but 2e+ gives the
        // number 2, the word e and the operator +.
        if (j < n && (text[j] == u'e' || text[j] == u'E')) {
            qsizetype k = j + 1;
            if (k < n && (text[k] == u'+' || text[k] == u'-'))
                ++k;
            if (k < n && text[k].isDigit()) {
                j = k;
                while (j < n && text[j].isDigit())
                    ++j;
            }
        }
        return {K::Number, i, j};
    }
    if (isWordChar(c)) {
        qsizetype j = i;
        while (j < n && isWordChar(text[j]))
            ++j;
        return {K::Word, i, j};
    }
    if (c == u'(' || c == u')' || c == u',' || c == u';' || c == u'.')
        return {K::Punct, i, i + 1};
    if (QStringView(u"<>=!+-*/%&|^~").contains(c)) {
        // Pairs are tried before the single character, otherwise <= would come out as two
        // operators.
        static const QStringView pairs[] = {u"<=", u">=", u"<>", u"!=", u"!<", u"!>", u"||", u"=="};
        for (QStringView pair : pairs)
            if (text.mid(i, 2) == pair)
                return {K::Operator, i, i + 2};
        return {K::Operator, i, i + 1};
    }
    return {K::Other, i, i + 1};
}

std::vector<Token> tokenize(QStringView text)
{
    std::vector<Token> tokens;
    for (qsizetype i = 0; i < text.size();) {
        const TokenSpan span = scanToken(text, i);
        tokens.push_back(Token{span.kind, text.mid(span.start, span.end - span.start).toString(), span.national});
        i = span.end;
    }
    return tokens;
}

// The result differs from the tokenized text in one way: N'abc' comes back as 'abc', because the
// token text has no N.
QString join(const std::vector<Token>& tokens)
{
    QString out;
    for (const Token& t : tokens)
        out += t.text;
    return out;
}

} // namespace ado::detail
