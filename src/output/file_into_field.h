#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace ado {
class Field;
}

// Picture files loaded into the long binary fields of a print row. Neither loader reports anything: a missing
// or unreadable file reads as no bytes, and a field that refuses the bytes keeps what it held.
namespace ModGlobal {

// The field's value becomes the file's bytes (an empty byte array when there are none).
void CargaArchivoEnCampo(ado::Field campo, const QString& ruta);

// The file's bytes appended to the field in the pieces of output::readFileInPieces.
void CargaArchivoEnCampoPorBloques(ado::Field campo, const QString& ruta);

} // namespace ModGlobal

namespace output {

// Hands the bytes of the file at `ruta` (either separator, any case) to `piece` in file order: first the length
// modulo 1024 (nothing when that is 0), then pieces of exactly 1024. A missing or unreadable file hands none.
void readFileInPieces(const QString& ruta, const std::function<void(const QByteArray&)>& piece);

} // namespace output
