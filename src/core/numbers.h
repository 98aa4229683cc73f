#pragma once

#include "core/variant.h"

#include <QStringView>

#include <cstdint>

namespace core {

// The runtime's Val: the number at the start of the text, 0 when there is none. Blanks, tabs and line
// feeds are skipped wherever they stand; the number may have a sign, one ".", and an exponent "E" or "D";
// "&H" and "&O" read hexadecimal and octal (up to four digits as a 16-bit value, up to eight as 32-bit,
// so "&HFFFF" is -1). Reading stops at the first other character: Val("12abc") is 12, Val("1,5") is 1.
double val(QStringView text);

// The runtime's CInt and CLng: rounded half to even (2.5 gives 2, 3.5 gives 4); VbError 6 when out of
// range, 13 for text that is not a number, 94 for Null.
std::int16_t cInt(const Variant& value);
std::int32_t cLng(const Variant& value);

// The runtime's Round: half to even at `decimals` places, on the value's decimal text.
double roundHalfEven(double value, int decimals = 0);

} // namespace core
