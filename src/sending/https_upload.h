#pragma once

#include <QString>

namespace sending {

// The send window's HTTPS publishing calls. They keep no state between calls, so they are free functions
// that the window's class forwards to.

// Encodes a text for a URL's query: digits, ASCII letters and "-", "_", ".", "!" stay, a blank becomes "+",
// every other character "%" and its Windows-1252 code in two upper-case hex digits (one the code page lacks
// is written as "?", %3F).
QString URLEncode(const QString& text);

// POSTs the file to sURL + "?ruta_destino=" + the encoded destination as a form with the one file field
// "archivo". True only when the server answers 200; otherwise a critical box titled "Error" says why and the
// result is false.
bool SubirArchivoHTTPS(const QString& sURL, const QString& sRutaArchivo, const QString& sRutaDestino);

// The boundary of an upload made now: 27 hyphens and the milliseconds since midnight in upper-case hex.
QString uploadBoundary();

} // namespace sending
