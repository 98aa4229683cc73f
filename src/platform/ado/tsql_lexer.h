#pragma once

#include <QString>
#include <QStringView>

#include <vector>

namespace ado::detail {

// A token of a T-SQL text. Literals, quoted names and comments are single tokens, so rewrites that
// walk tokens never touch what stands inside them.
struct Token {
    enum class Kind { Space, Comment, Word, QuotedName, String, Number, Variable, Operator, Punct, Other };
    Kind kind;
    QString text;          // as written; a String keeps its quotes
    bool national = false; // N'...'
    int literal = -1;      // which literal of its statement text, when the statement cache binds it
    bool isoDate = false;  // rewritten to ISO text for a date column: compared under the column's own collation

    bool is(Kind k) const { return kind == k; }
    bool significant() const { return kind != Kind::Space && kind != Kind::Comment; }
    // A word or punctuation compared without case.
    bool isWord(QStringView word) const;
    bool isPunct(QChar c) const { return kind == Kind::Punct && text.size() == 1 && text[0] == c; }
    bool isOperator(QStringView op) const { return kind == Kind::Operator && text == op; }
    // The value of a String token, quotes removed and doubled quotes undone.
    QString stringValue() const;
    // The name of a Word or QuotedName token, brackets or quotes removed.
    QString name() const;
};

// Where the token starting at `start` ends, and its kind. A national string's text starts after
// its N; `closed` is false for a quoted run that the text ends inside.
struct TokenSpan {
    Token::Kind kind;
    qsizetype start;
    qsizetype end;
    bool national = false;
    bool closed = true;
};
TokenSpan scanToken(QStringView text, qsizetype start);

std::vector<Token> tokenize(QStringView text);
QString join(const std::vector<Token>& tokens);

} // namespace ado::detail
