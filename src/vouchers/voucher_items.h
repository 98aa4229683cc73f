#pragma once

#include "vouchers/voucher_run.h"

#include <QString>

// The pieces of the item lines that work on one item's lot or on the voucher's closing row.
namespace vouchers {

// The item's lot completed from the import dispatch it belongs to ("lot /controlled by/Orig.origin", without
// apostrophes); left as it is when no dispatch has that lot.
void TextoLoteDespacho(QString& lote);
// The "XX" row of the dispatch whose lot is `lote`, once per voucher; nothing when there is no such dispatch.
void InsertaDespacho(CorridaComprobantes& c, const QString& lote);
// The "ZZ" row that closes the items with the serial numbers and lots of all of them.
void InsertaCierreSeccion(CorridaComprobantes& c, const QString& resumen);

} // namespace vouchers
