#pragma once

#include <QString>

namespace core {

// A text as an SQL string literal: in single quotes, a quote inside doubled. Every value that
// reaches SQL text goes through here (or a bound parameter).
QString sqlStringLiteral(const QString& text);

} // namespace core
