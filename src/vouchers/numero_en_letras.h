#pragma once

#include <QString>

// Whole numbers in Spanish words, as cheques and vouchers write their totals.
namespace ModGlobal {

// Fills the word tables that NumeroEnLetras reads (units, tens, hundreds, compound tens, eleven to fifteen).
void CargaPalabrasNumeros();

// The words of the whole part of the number in `Numero`, read with the locale's rules ("1234" gives "un mil
// doscientos treinta y cuatro", "-12" gives "menos doce"). Anything below one, negatives included, and a text
// that is not a number give "cero". From 10^12 on the twelve digits the words cover overflow: VbError 6.
QString NumeroEnLetras(const QString& Numero);

} // namespace ModGlobal
