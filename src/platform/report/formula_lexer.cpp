#include "platform/report/formula_lexer.h"

#include "platform/report/formula_error.h"

namespace report {

namespace {

using T = FormulaToken::Type;

bool isWordStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isWordPart(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

} // namespace

std::vector<FormulaToken> tokenizeFormula(const QString& text)
{
    std::vector<FormulaToken> tokens;
    const qsizetype n = text.size();
    qsizetype i = 0;
    auto push = [&](T type, qsizetype start, qsizetype end, QString value = {}) {
        tokens.push_back({type, text.mid(start, end - start), std::move(value), int(start) + 1});
    };
    while (i < n) {
        const QChar c = text.at(i);
        const qsizetype start = i;
        if (c.isSpace()) {
            ++i;
        } else if (c == u'\'' || c == u'"') {
            QString value;
            ++i;
            for (;;) {
                if (i >= n)
                    throw formulaSyntaxError(text, int(start) + 1, text.mid(start),
                                             QStringLiteral("falta cerrar el texto"));
                if (text.at(i) == c) {
                    if (i + 1 < n && text.at(i + 1) == c) {
                        value += c;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                value += text.at(i++);
            }
            push(T::String, start, i, value);
        } else if (c == u'{') {
            const qsizetype close = text.indexOf(u'}', i);
            if (close < 0)
                throw formulaSyntaxError(text, int(start) + 1, text.mid(start),
                                         QStringLiteral("falta cerrar el campo con '}'"));
            i = close + 1;
            push(T::Field, start, i, text.mid(start + 1, close - start - 1));
        } else if (c.isDigit() || (c == u'.' && i + 1 < n && text.at(i + 1).isDigit())) {
            while (i < n && text.at(i).isDigit())
                ++i;
            if (i < n && text.at(i) == u'.') {
                ++i;
                while (i < n && text.at(i).isDigit())
                    ++i;
            }
            push(T::Number, start, i, text.mid(start, i - start));
        } else if (isWordStart(c)) {
            while (i < n && isWordPart(text.at(i)))
                ++i;
            push(T::Word, start, i, text.mid(start, i - start));
        } else {
            const QChar next = i + 1 < n ? text.at(i + 1) : QChar();
            T type = T::End;
            qsizetype len = 1;
            switch (c.unicode()) {
            case u'(': type = T::LParen; break;
            case u')': type = T::RParen; break;
            case u',': type = T::Comma; break;
            case u'=': type = T::Eq; break;
            case u'+': type = T::Plus; break;
            case u'-': type = T::Minus; break;
            case u'*': type = T::Star; break;
            case u'/': type = T::Slash; break;
            case u'&': type = T::Amp; break;
            case u'<':
                type = next == u'=' ? T::Le : (next == u'>' ? T::Ne : T::Lt);
                len = type == T::Lt ? 1 : 2;
                break;
            case u'>':
                type = next == u'=' ? T::Ge : T::Gt;
                len = type == T::Ge ? 2 : 1;
                break;
            default:
                throw formulaSyntaxError(text, int(start) + 1, QString(c),
                                         QStringLiteral("carácter no válido"));
            }
            i += len;
            push(type, start, i);
        }
    }
    tokens.push_back({T::End, QString(), QString(), int(n) + 1});
    return tokens;
}

} // namespace report
