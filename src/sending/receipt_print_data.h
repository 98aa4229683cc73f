#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

namespace sending {

// The print rows of one receipt or payment order that the voucher mail prints from: rebuilds the station's
// voucher print rows and leaves the receipt's report formulas in `Formulas` (the arguments of
// IMP_Recibos::GeneraAuxiliarRecibo_PagoCobranza). The receipts subsystem registers it at start-up; until then
// nothing is filled.
using GeneraAuxiliarRecibo_PagoCobranza = std::function<void(
    const QString& TC, const QString& Sucursal, const QString& Numero, const QString& Letra, const QString& Cuenta,
    QStringList& Formulas, std::int32_t CopiasPorPagina, std::int32_t ItemsPorRecibo)>;

void setReceiptPrintData(GeneraAuxiliarRecibo_PagoCobranza fill);
const GeneraAuxiliarRecibo_PagoCobranza& receiptPrintData();

} // namespace sending
