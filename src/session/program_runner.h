#pragma once

#include <QString>

namespace ModGlobal {

// Opens a file, program or web address with the program associated with it. A path with a blank and no
// quote is quoted first; `minimizado` asks for a minimized window where the desktop honours it.
void EjecutaPrograma(const QString& Ruta, bool minimizado);

} // namespace ModGlobal
