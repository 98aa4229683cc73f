#pragma once

#include "platform/ado/tsql_lexer.h"

#include <QString>
#include <QStringView>

#include <vector>

namespace ado::detail {

// A literal of a statement text that the statement cache binds instead of writing it.
struct ShapeLiteral {
    qsizetype start; // of the token text (after the N of N'..')
    qsizetype length;
    Token::Kind kind; // String or Number
};

// A statement text with its literals taken out: texts that differ only in the values of their
// literals have the same key. The key keeps what the rewrite into SQLite's dialect looks at: every
// other token as written, each literal's kind, and whether a string literal may be a date.
struct StatementShape {
    bool cacheable = false; // false: the text must go the whole way (a @@variable, an unclosed quote, ...)
    QString key;
    std::vector<ShapeLiteral> literals;
};

// One pass over the text, without building tokens.
StatementShape shapeOf(QStringView text);

} // namespace ado::detail
