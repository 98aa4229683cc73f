#pragma once

#include <QString>

#include <optional>

// The total of a voucher or receipt in words.
namespace ModGlobal {

// An amount written as the locale writes numbers (blanks ignored) turned into its words, the currency word and
// the cents as a fraction of 100: "1234,5" with "Pesos" gives "un mil doscientos treinta y cuatro Pesos con
// 50/100". Cents are cut to two digits, never rounded; a separator with zero cents ends at the currency word, an
// amount without separator ends in " con 00/100". Without `Moneda` one blank stands between words and cents.
// `Largo` above 0 fixes the phrase's length (cut or blank-filled) before " con 00/100" is added; a negative one
// throws VbError 5. `Centavos` is taken and not used. Amounts from 10^12 on throw VbError 6.
QString ImporteEnLetras(const QString& Importe, std::optional<int> Largo = std::nullopt,
                        const std::optional<QString>& Moneda = std::nullopt,
                        const std::optional<QString>& Centavos = std::nullopt);

} // namespace ModGlobal
