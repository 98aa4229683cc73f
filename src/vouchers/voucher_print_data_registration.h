#pragma once

namespace vouchers {

// Puts ModGlobal::GeneraAuxiliarComprobantes behind the send window's budget link. Called once at start-up.
void registerVoucherPrintData();

} // namespace vouchers
