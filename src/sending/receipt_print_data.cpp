/*
 * Holds one function for the whole process. It is empty until set, and calling an empty
 * std::function throws, so test it first.
 */
#include "sending/receipt_print_data.h"

namespace sending {

namespace {

GeneraAuxiliarRecibo_PagoCobranza& registered()
{
    static GeneraAuxiliarRecibo_PagoCobranza fill;
    return fill;
}

} // namespace

void setReceiptPrintData(GeneraAuxiliarRecibo_PagoCobranza fill)
{
    registered() = std::move(fill);
}

const GeneraAuxiliarRecibo_PagoCobranza& receiptPrintData()
{
    return registered();
}

} // namespace sending
