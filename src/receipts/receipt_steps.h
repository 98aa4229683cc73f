#pragma once

#include "receipts/receipt_run.h"

// The steps of a receipt or payment-order run, in the order the run calls them. Each works on the run's
// shared state and writes through its transaction.
namespace receipts {

// The whole run on a prepared CorridaRecibo: the station's rows rebuilt and committed. An answer that ends
// the run undoes all of it.
void EjecutaCorrida(CorridaRecibo& c);

// Opens and counts the applied documents (grouped MV_APLICACION rows printed with the voucher).
void LeeAplicacionesRecibo(CorridaRecibo& c);
// Opens and counts the voucher's entry lines.
void LeeAsientosRecibo(CorridaRecibo& c);
// One row per turn, pairing the two lists; false when both are empty (the run ends there).
bool ArmaFilasRecibo(CorridaRecibo& c);
// Settles the current entry line: fills the payment half of the row being built or adds the line to the
// totals. Leaves the entry list on the line it settled.
void InsertaMediosDePago(CorridaRecibo& c);
// The amount columns of a payment line: the signed amount, currency and exchange rate, and when the entry
// lines drive, the amount in the line's currency.
void ColumnasImportePago(CorridaRecibo& c);
// One row per other voucher applied together with this one.
void InsertaOtrosAplicados(CorridaRecibo& c);
// Filler rows up to ItemsPorRecibo, then copies 2 to CopiasPorPagina.
void CompletaFilasYCopias(CorridaRecibo& c);
// The withholdings and discount of the voucher's header when its entry gave none (the social-security one
// whenever the lines gave none), then the report formulas.
void LeeRetencionesCabecera(CorridaRecibo& c);
// Formulas 1 to 12 of the receipt or payment-order report from the totals and the concept; element 0 stays.
void ArmaFormulasRecibo(CorridaRecibo& c);

} // namespace receipts
