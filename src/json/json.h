#pragma once

#include "json/json_value.h"

#include <QString>

#include <memory>

// A lenient JSON reader. Keys may be bare or in either quote, strings in either quote, commas
// between members are optional, "(" and ")" read as blanks, and // and /* */ comments are skipped.
// Malformed input raises nothing: each problem adds a line to ParserErrors(), and any text there
// means the parse failed. Positions are 1-based character indexes, passed from reader to reader.
// One parse at a time: the error text belongs to the module.
namespace JSON {

// Containers nested deeper than this end the whole read with the error "Out of stack space".
constexpr int MaxNesting = 512;
// Once the error text is this long, further messages are dropped (each may quote the rest of the text).
constexpr qsizetype MaxErrorText = 65536;

// The dictionary or collection read from `text`, or Empty when after blanks it begins with neither
// "{" nor "[" (the error text is then "Invalid JSON"). Empties the error text first.
Value ParseText(const QString& text);
QString ParserErrors();

void SkipBlanks(const QString& text, qsizetype& position);
std::shared_ptr<Dictionary> ReadObject(const QString& text, qsizetype& position);
std::shared_ptr<Collection> ReadArray(const QString& text, qsizetype& position);
Value ReadValue(const QString& text, qsizetype& position);
QString ReadString(const QString& text, qsizetype& position);
// A number as a Decimal; Empty when the text ends inside it. Text that is no number throws
// VbError 13, a number out of range VbError 6.
Value ReadNumber(const QString& text, qsizetype& position);
bool ReadBoolean(const QString& text, qsizetype& position);
Value ReadNull(const QString& text, qsizetype& position);
QString ReadKey(const QString& text, qsizetype& position);

} // namespace JSON
