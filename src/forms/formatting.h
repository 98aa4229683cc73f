#pragma once

#include "core/variant.h"

#include <QString>

#include <cstdint>

// The texts that print tables and text boxes show for amounts, minutes and configured paths.
namespace ModGlobal {

// The amount `valor` (user's number format or invariant text) with `decimales` decimals: -3 gives the
// text unchanged, -1 the configured count (gCantidadDecimales), 0 the user's currency digits, -2 none.
// `miles` groups thousands. A positive `ancho` right-aligns the result in that many characters, at most
// 25 (a larger width is set to 25 in the caller's variable). Rounds half-to-even.
QString FmtMoneda(const QString& valor, int decimales, bool miles, std::int16_t& ancho);
// The same for an amount already held as a number, which is never read back from text; -3 is refused
// (VbError 5): there is no text to keep.
QString FmtMoneda(core::Currency valor, int decimales, bool miles, std::int16_t& ancho);

// Minutes as hours: "hh" + separator + "mm" (the configured SeparadorHora, ":" when blank or when
// `forzarDosPuntos`), writing the whole hours and the remaining minutes; with the separator "." the
// decimal hours ("1.50", ".25"), leaving `horas` and `resto` as they were. A value that is not a number
// throws VbError 13.
QString FmtHoras(const core::Variant& minutos, std::int32_t& horas, std::int32_t& resto, bool forzarDosPuntos);

// A configured path made absolute against the program's folder. Folders (no "." after the first
// character) get a trailing backslash; "\\server", "X:" and, on this system, "/..." paths are absolute.
// Fewer than three characters give "".
QString RutaAbsoluta(const QString& ruta);

} // namespace ModGlobal
