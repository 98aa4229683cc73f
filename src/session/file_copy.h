#pragma once

#include <QString>

namespace ModGlobal {

// True when the path, with every double quote removed, names a file that opens for reading; a missing
// or unreadable file, a folder or an empty path give false.
bool ExisteArchivo(const QString& Ruta);

// Copies the file byte for byte; false, without a message, for a missing source or a copy that could not
// be completed. The copy is written beside the destination and takes its place only when complete, so a
// failed copy leaves a destination that existed before as it was.
bool CopiaArchivo(const QString& Origen, const QString& Destino);

} // namespace ModGlobal
