#pragma once

#include <QString>

#include <cstdint>

namespace ModGlobal {

// The printer, copies, lines and default destination configured in TA_CONFIG_IMP_CPTE for a voucher type and
// letter at a station: the station's own row, else the row for every station (USUARIO NULL). A blank
// `ClaveEstacion` becomes this station's key (gPcUsuario), in the caller's variable too. Without a row the
// printer is empty and the copies 0; the lines and the destination keep what the caller passed. Copies and
// lines are the number in the column's text rounded half to even (Null or no number reads 0). Failures are
// reported ("ObtieneImpresoraComprobante") and answered: Retry repeats, Ignore goes on, anything else leaves
// with the values set so far.
void ObtieneImpresoraComprobante(const QString& TC, const QString& Letra, QString& Impresora, std::int16_t& Copias,
                                 std::int16_t& Lineas, QString& DestinoDefault, QString& ClaveEstacion);

} // namespace ModGlobal
