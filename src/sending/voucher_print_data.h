#pragma once

#include <QString>

#include <cstdint>
#include <functional>

namespace sending {

// The voucher print data that the budget link prints from: fills the station's voucher print tables for the
// vouchers given (the arguments of ModGlobal::GeneraAuxiliarComprobantes). The voucher subsystem registers it
// at start-up; until then nothing is filled.
using GeneraAuxiliarComprobantes = std::function<void(
    QString& TC, QString& SucursalDesde, QString& NumeroDesde, QString& LetraDesde, QString& ComplementoDesde,
    std::int16_t& FilasTitulo, QString& SucursalHasta, QString& NumeroHasta, QString& LetraHasta,
    QString& ComplementoHasta, QString& ListaId, QString& ListaIdComprobante, QString& IdTarea, bool& ConservaFilas)>;

void setVoucherPrintData(GeneraAuxiliarComprobantes fill);
const GeneraAuxiliarComprobantes& voucherPrintData();

} // namespace sending
