#pragma once

#include <QString>
#include <QStringList>

// The batch and serial numbers of an item line, kept by the quantities beside them.
namespace ModGlobal {

// Splits a "|" list into `arreglo` (its former content discarded): the text is trimmed and loses one leading "|",
// each element is trimmed, an empty element between two "|" stays, the text after the last "|" counts only when
// it is not blank, and one empty element always closes the array ("" gives just that one). A failure (a
// position or an index beyond 32,767) goes to gDB().TratamientoErrores as "Cuenta_Series_Y_Lotes%": Retry
// goes on from where it stopped, any other answer leaves `arreglo` as it stands.
void Cuenta_Series_Y_Lotes(const QString& texto, QStringList& arreglo);

// The numbers of `lista` whose quantity at the same position of `cantidades` is above zero, in list order,
// each followed by one blank; positions past the last quantity are left out, so no quantities keep nothing.
// `lista` loses every character of code 255 first. A failure (a quantity that is not a number) goes to
// gDB().TratamientoErrores as "Cuenta_Series_Lotes": Retry repeats the step, Ignore goes on with the next,
// any other answer gives "".
QString Cuenta_Series_Lotes(QString& lista, const QString& cantidades);

} // namespace ModGlobal
