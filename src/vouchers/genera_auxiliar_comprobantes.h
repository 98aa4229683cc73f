#pragma once

#include <QString>

#include <cstdint>

namespace ModGlobal {

// Rebuilds the station's rows of the voucher print tables for one voucher, a range of vouchers of one type,
// or a list of vouchers, so that the voucher reports print them: per voucher the header row, the fiscal QR
// row, the section lines and the footer row, then the amount in words, the header text and the business
// unit's payment text on all its rows. `TC` comes back in its code form ("Todo": the type of the list's first
// voucher). Unless `ConservaFilas`, the station's earlier rows go first. A failing statement is left out and
// logged; the caller learns nothing of failures. The run is one transaction: a run that cannot finish leaves
// the station's rows as they were.
void GeneraAuxiliarComprobantes(QString& TC, QString& SucursalDesde, QString& NumeroDesde, QString& LetraDesde,
                                QString& ComplementoDesde, std::int16_t& FilasTitulo, QString& SucursalHasta,
                                QString& NumeroHasta, QString& LetraHasta, QString& ComplementoHasta, QString& ListaId,
                                QString& ListaIdComprobante, QString& IdTarea, bool& ConservaFilas);

} // namespace ModGlobal
