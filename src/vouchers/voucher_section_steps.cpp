#include "vouchers/voucher_steps.h"

// The section lines (tasks and work log, items, pending items of the origin order,
// other concepts). Each step is called in its place of the voucher's turn and writes nothing yet.
namespace vouchers {

void InsertaTareas(CorridaComprobantes&) {}
void InsertaInsumos(CorridaComprobantes&) {}
void InsertaInsumosPendientesNP(CorridaComprobantes&) {}
void InsertaOtrosConceptos(CorridaComprobantes&) {}

} // namespace vouchers
