#pragma once

#include "core/variant.h"

#include <QString>
#include <QStringList>

#include <cstdint>

// The small services that turn a report into a mail attachment and a text into a mail body, and the
// values the sending window hands back to the report run.
namespace eMailAux {

// The sending window's process-wide values (it sets them; the report run reads them).
// 1 after a send with automatic sending ticked, 0 after a manual one, 2 after the mail exit.
inline std::int16_t gModoEnvio = 0;
inline QString gPara;
inline QString gAsunto;
inline QString gMensaje;
// Element 0 stays empty; the recipients chosen in the window's look-up are elements 1 to n.
inline QStringList gDestinatarios{QString()};
// The temporary report file of the cash report's share run.
inline QString gArchivoReporte;

// A path in the temporary folder: `nombre`, or the time as hhmmss when it is empty, and the extension,
// which gets its leading "." here (the caller's variable too). An old file of that name is deleted; the
// new one is not created. Failing steps are passed over.
QString ArchivoTemporal(const QString& nombre, QString& extension);

// Writes the report file `origen` (a definition, or a saved document as the type-7 export writes it) to
// `destino` in export type `tipo`. A missing source is told to the user; other failures are passed over.
void ExportaReporte(const QString& origen, const QString& destino, std::int32_t tipo);
// The same, asking the user on a failure: Retry repeats the failing step, Ignore goes on, Abort leaves.
void ExportarArchivo(const QString& origen, const QString& destino, std::int32_t tipo);

// The text with every carriage return turned into "<BR>" (stored back into `Texto`), inside
// "<HTML><BODY>" and "</BODY></HTML>". Null raises VbError 94.
QString TextoAHtml(core::Variant& Texto);

// "#RRGGBB" for a colour number in the platform's blue-green-red order (red in the lowest byte). Text
// that is not a number raises VbError 13; a number out of the 32-bit range, VbError 6.
QString ColorAHtml(const QString& texto);

// Writes the mail style sheet "Style_CtrlDIFF.css" into `carpeta` (Windows-1252, CR LF), with one row
// class per classification of ta_clasificaciones that has a colour. When that file cannot be opened, the
// sheet goes to "Style_CtrlDIFF_" yyyymmdd_hhnnss ".css"; other failures end it silently.
void GeneraEstiloCtrlDiff(const QString& carpeta);

} // namespace eMailAux
