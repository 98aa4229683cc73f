#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace IMP_Recibos {

// Rebuilds the station's print rows for one receipt ("CB", "CBCT", "CBFP") or payment order ("PG", "OPG",
// "PGFP"; "IBR", "IVA" and "GAN" alike): each row pairs an applied document with a payment line of the
// voucher's entry, then come the other vouchers applied with it, filler rows up to `ItemsPorRecibo` (-1:
// none) and copies up to `CopiasPorPagina`. A blank `Cuenta` leaves the look-ups unrestricted; otherwise
// they keep to that account. Every other voucher's rows of the station go. Errors are reported to the user
// (Retry, Ignore); any other answer undoes the whole run, so the station keeps the rows it had.
void GeneraAuxiliarRecibo_PagoCobranza(const QString& TC, const QString& Sucursal, const QString& Numero,
                                       const QString& Letra, const QString& Cuenta, QStringList& Formulas,
                                       std::int32_t CopiasPorPagina, std::int32_t ItemsPorRecibo);

} // namespace IMP_Recibos
