#pragma once

#include <QString>

#include <cstdint>

namespace MsgBoxTemporal {

// Shows the notice box modally with the picture a message box of that style would show (16 critical,
// 64 information, 32 question, 48 exclamation, any other the default picture). With a wait the box hides
// itself after `espera` seconds and the call returns only then, even when "&Aceptar" closed it earlier.
void MuestraMensajeTemporal(const QString& mensaje, std::int16_t estilo, const QString& titulo, std::int16_t espera);

} // namespace MsgBoxTemporal
