#pragma once

#include "core/currency.h"

#include <QString>

namespace ModImprimeEnComandera {

// The text cut or blank-filled to width - 9 characters, "$ " and the amount ("###0.00") right-aligned in 7.
QString LineaConImporte(const QString& Texto, core::Currency Importe, double Ancho);

// Prints an order as an ESC/POS ticket on the station's order printer (Comanderas.cfg): header, table and
// waiter, items, total, the kitchen or bar mark, footer and cut, written to the record's serial port.
// `Destino` is the voucher type's default destination ("Comandera : name"; no name takes the station's
// first printer). A kitchen ticket lists what is still to prepare for the kitchen, a bar ticket what is
// still to serve at the bar, both without prices; neither flag prints the priced ticket. Every failure is
// reported to the user here.
void ImprimeEnComandera(const QString& TC, const QString& IdComprobante, const QString& Destino, bool Cocina,
                        bool Barra);

} // namespace ModImprimeEnComandera
