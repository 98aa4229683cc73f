#pragma once

namespace receipts {

// Puts IMP_Recibos::GeneraAuxiliarRecibo_PagoCobranza behind the send window's voucher mail. Called once at
// start-up.
void registerReceiptPrintData();

} // namespace receipts
