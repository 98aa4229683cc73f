/*
 * Hands GeneraAuxiliarRecibo_PagoCobranza to the sending code as its receipt print data function,
 * without running it.
 */
#include "receipts/receipt_print_data_registration.h"

#include "receipts/genera_auxiliar_recibo.h"

#include "sending/receipt_print_data.h"

namespace receipts {

void registerReceiptPrintData()
{
    sending::setReceiptPrintData(&IMP_Recibos::GeneraAuxiliarRecibo_PagoCobranza);
}

} // namespace receipts
