#include "vouchers/voucher_steps.h"

// The section lines (tasks and work log, other concepts). Each step is called in its place of the voucher's
// turn and writes nothing yet.
namespace vouchers {

void InsertaTareas(CorridaComprobantes&) {}
void InsertaOtrosConceptos(CorridaComprobantes&) {}

} // namespace vouchers
