#pragma once

#include <QString>

#include <vector>

namespace report {

struct FormulaToken {
    enum class Type {
        End,
        Number,
        String,
        Field,
        Word,
        LParen,
        RParen,
        Comma,
        Eq,
        Ne,
        Lt,
        Le,
        Gt,
        Ge,
        Plus,
        Minus,
        Star,
        Slash,
        Amp,
    };
    Type type = Type::End;
    QString text;     // the token as written
    QString value;    // string contents (quotes undone), field contents, or the word
    int position = 0; // 1-based
};

// Splits a formula into tokens; throws the syntax error of an unclosed string or field, or of a
// character the language does not know.
std::vector<FormulaToken> tokenizeFormula(const QString& text);

} // namespace report
