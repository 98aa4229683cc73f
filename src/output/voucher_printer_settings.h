#pragma once

#include <QString>

#include <cstdint>

namespace ModGlobal {

// The printer, copies, lines and default destination configured for a voucher type and letter at a station.
// A blank `ClaveEstacion` becomes this station's key (computer name, "|", user name), in the caller's variable
// too. Without a configured row the printer is empty and the copies 0; the lines and the destination keep what
// the caller passed.
void ObtieneImpresoraComprobante(const QString& TC, const QString& Letra, QString& Impresora, std::int16_t& Copias,
                                 std::int16_t& Lineas, QString& DestinoDefault, QString& ClaveEstacion);

} // namespace ModGlobal
