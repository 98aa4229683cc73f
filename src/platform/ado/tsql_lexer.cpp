#include "platform/ado/tsql_lexer.h"

namespace ado::detail {

namespace {

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#';
}

// Index just past the closing `close` of a quoted run starting at `start` (the opening char);
// a doubled closing character stands for itself. An unclosed run ends with the text.
qsizetype skipQuoted(QStringView text, qsizetype start, QChar close)
{
    qsizetype i = start + 1;
    while (i < text.size()) {
        if (text[i] == close) {
            if (i + 1 < text.size() && text[i + 1] == close) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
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
    return body.toString().replace(QStringLiteral("''"), QStringLiteral("'"));
}

QString Token::name() const
{
    if (kind != Kind::QuotedName || text.size() < 2)
        return text;
    const QChar close = text[0] == u'[' ? u']' : u'"';
    QString inner = text.mid(1, text.size() - 2);
    return inner.replace(QString(2, close), QString(close));
}

std::vector<Token> tokenize(QStringView text)
{
    std::vector<Token> tokens;
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto push = [&](Token::Kind kind, qsizetype end, bool national = false) {
        tokens.push_back(Token{kind, text.mid(i, end - i).toString(), national});
        i = end;
    };
    while (i < n) {
        const QChar c = text[i];
        const QChar next = i + 1 < n ? text[i + 1] : QChar();
        if (c.isSpace()) {
            qsizetype j = i;
            while (j < n && text[j].isSpace())
                ++j;
            push(Token::Kind::Space, j);
        } else if (c == u'-' && next == u'-') {
            qsizetype j = i;
            while (j < n && text[j] != u'\n')
                ++j;
            push(Token::Kind::Comment, j);
        } else if (c == u'/' && next == u'*') {
            const qsizetype close = text.indexOf(u"*/", i + 2);
            push(Token::Kind::Comment, close < 0 ? n : close + 2);
        } else if (c == u'\'') {
            push(Token::Kind::String, skipQuoted(text, i, u'\''));
        } else if ((c == u'N' || c == u'n') && next == u'\'') {
            const qsizetype end = skipQuoted(text, i + 1, u'\'');
            tokens.push_back(Token{Token::Kind::String, text.mid(i + 1, end - i - 1).toString(), true});
            i = end;
        } else if (c == u'[') {
            push(Token::Kind::QuotedName, skipQuoted(text, i, u']'));
        } else if (c == u'"') {
            push(Token::Kind::QuotedName, skipQuoted(text, i, u'"'));
        } else if (c == u'@') {
            qsizetype j = i + 1;
            while (j < n && (text[j] == u'@' || isWordChar(text[j])))
                ++j;
            push(Token::Kind::Variable, j);
        } else if (c.isDigit() || (c == u'.' && next.isDigit())) {
            qsizetype j = i;
            while (j < n && (text[j].isDigit() || text[j] == u'.'))
                ++j;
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
            push(Token::Kind::Number, j);
        } else if (isWordChar(c)) {
            qsizetype j = i;
            while (j < n && isWordChar(text[j]))
                ++j;
            push(Token::Kind::Word, j);
        } else if (c == u'(' || c == u')' || c == u',' || c == u';' || c == u'.') {
            push(Token::Kind::Punct, i + 1);
        } else if (QStringView(u"<>=!+-*/%&|^~").contains(c)) {
            static const QStringView pairs[] = {u"<=", u">=", u"<>", u"!=", u"!<", u"!>", u"||", u"=="};
            qsizetype end = i + 1;
            for (QStringView pair : pairs) {
                if (text.mid(i, 2) == pair) {
                    end = i + 2;
                    break;
                }
            }
            push(Token::Kind::Operator, end);
        } else {
            push(Token::Kind::Other, i + 1);
        }
    }
    return tokens;
}

QString join(const std::vector<Token>& tokens)
{
    QString out;
    for (const Token& t : tokens)
        out += t.text;
    return out;
}

} // namespace ado::detail
