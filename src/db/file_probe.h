#pragma once

#include <QString>

namespace ModGlobal {

// True when the file can be opened for reading; false for a missing, unreadable or locked file, a folder
// or a bad path.
bool PuedeAbrirArchivo(const QString& Ruta);

} // namespace ModGlobal
