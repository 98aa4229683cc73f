#pragma once

#include <QSize>
#include <QString>

#include <cstdint>

// The pictures attached to chat messages: a copy of each in a folder of the data folder and a BMP thumbnail
// of it in that folder's "thumbs5". Paths may be written with "\" or "/". Runs on the user-interface thread.
namespace Rt_ImgThumbs {

// Copies `origen` to {data}{carpeta}{id}[_numero].{its extension} (id trimmed; `nombreArchivo` gets that
// name relative to the data folder) unless it is that file, and writes a 24-bit BMP of the picture fitted into
// anchoMax x altoMax as {data}{carpeta}thumbs5\{id as passed}.bmp, replacing one of the same name. Folders
// are made on demand. A failed copy is reported in a message box and gives false; a file that is not a
// picture gives false silently. True once the thumbnail was attempted (the caller checks that it exists).
bool GeneraThumbnail(const QString& carpeta, const QString& origen, const QString& id, std::int16_t numero,
                     QString& nombreArchivo, std::int16_t anchoMax, std::int16_t altoMax);

// The size fitted into the limits with its proportions kept, never enlarged: a side over its limit is
// brought to it and the other scaled (the width first when both are over, unless the width is the smaller
// side), until both fit. Single precision, not rounded.
void AjustaProporcion(float ancho, float alto, float anchoMax, float altoMax, float& nuevoAncho, float& nuevoAlto);

// The thumbnail's size: the fit of the picture's size, each side rounded to the nearest integer (halves to
// the even one).
QSize thumbnailSize(QSize picture, std::int16_t anchoMax, std::int16_t altoMax);

// One step of the fit: `lado` shrinks by `delta` and `otro` keeps its proportion to it (0 when `lado` was
// not above 0).
void ReduceProporcional(float& lado, float& otro, float delta);

// A path relative to the program folder made full: "" under three characters; a file path (a "." after the
// first character) gets the program folder in front unless it is absolute; a folder path the same and a
// trailing "\".
QString RutaAbsoluta(const QString& ruta);

bool ExisteCarpeta(const QString& ruta);
// Creates one folder whose parent exists; VbError 76 when it cannot, 58 when it exists already.
QString CreaCarpeta(const QString& ruta);

} // namespace Rt_ImgThumbs
