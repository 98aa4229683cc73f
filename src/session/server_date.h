#pragma once

#include <QDateTime>

namespace ModGlobal {

// The server's present date and time to the whole second. When the server gives no row: the configured
// operating day (FECHAOPERHASTA) when the session works on a fixed day and that is a date, else the
// computer's clock. A reading that fails altogether gives the zero date-time (30/12/1899 00:00).
QDateTime FechaServidor();

} // namespace ModGlobal
