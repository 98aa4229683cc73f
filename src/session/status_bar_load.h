#pragma once

#include <QString>

class StatusBarPanels;

namespace ModGlobal {

// Shows `Mensaje` in the bar's "MENSAJE" panel. The first call on a bar also sets the panel widths and
// shows the session: server, user, database, cash desk (adding it to the cash-desk table when it is
// missing there) and program version; later calls change only the message. Every failing step is
// passed over.
void CargaBarraEstado(StatusBarPanels& BarraEstado, const QString& Mensaje);

} // namespace ModGlobal
