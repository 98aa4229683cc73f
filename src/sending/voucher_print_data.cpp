/*
 * Holds the single process-wide function that fills the voucher print tables; registering another
 * replaces it.
 */
#include "sending/voucher_print_data.h"

namespace sending {

namespace {

GeneraAuxiliarComprobantes& registered()
{
    static GeneraAuxiliarComprobantes fill;
    return fill;
}

} // namespace

void setVoucherPrintData(GeneraAuxiliarComprobantes fill)
{
    registered() = std::move(fill);
}

const GeneraAuxiliarComprobantes& voucherPrintData()
{
    // Empty until one is registered, and calling an empty std::function throws, so test it first.
    return registered();
}

} // namespace sending
