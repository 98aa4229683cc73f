#pragma once

#include <QString>
#include <QStringList>

namespace ModGlobal {

// Runs the statement list (blank elements skipped) as one batch in one transaction on the main
// connection, and commits it, or rolls it back and records it in AUX_ERR when the server reported errors.
// `Error` tells whether it failed; `NroError` receives the first native error (0 when none), `Lote` the
// batch as built, `TextoError` the server's messages (only when there were any). A failure shows the
// messages under "Aviso al Operador!" when `MuestraMensaje`; with `IgnoraDuplicados` (2627) or `IgnoraFK`
// (547) such a failure shows nothing and `TextoError` is the first message's description alone.
// An empty list sends nothing and leaves the outputs but `Error` as they were.
void GActualizarDatoScript(const QStringList& Sentencias, bool& Error, long& NroError, bool IgnoraDuplicados,
                           bool IgnoraFK, QString& Lote, QString& TextoError, bool MuestraMensaje);

} // namespace ModGlobal
