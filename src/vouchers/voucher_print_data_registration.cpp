/*
 * Hands the sending side a pointer to the print-data function; nothing is generated here.
 */
#include "vouchers/voucher_print_data_registration.h"

#include "vouchers/genera_auxiliar_comprobantes.h"

#include "sending/voucher_print_data.h"

namespace vouchers {

void registerVoucherPrintData()
{
    sending::setVoucherPrintData(&ModGlobal::GeneraAuxiliarComprobantes);
}

} // namespace vouchers
