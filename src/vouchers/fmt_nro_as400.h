#pragma once

#include <QString>

#include <cstdint>

namespace FmtNroAS400 {

// A number written as text (with the user's decimal mark) as fixed-width digits without a mark: the integer
// part zero-padded to at least `Enteros` digits, never cut, a minus sign in front when negative; then
// `Decimales` decimal digits, padded with zeros or cut (not rounded). A text without the mark is rounded to a
// whole number. With "," as the mark: "1234,5" (13, 2) gives "000000000123450", "-0,5" gives
// "-000000000000050".
QString FormatoNumero(const QString& Numero, std::int16_t Enteros, std::int16_t Decimales);

} // namespace FmtNroAS400
