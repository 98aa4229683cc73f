/*
 * Hands a path to the environment object to be opened, first quoting one that has blanks but no
 * quotes.
 */
#include "session/program_runner.h"

#include "session/suite_objects.h"

namespace ModGlobal {

void EjecutaPrograma(const QString& Ruta, bool minimizado)
{
    QString path = Ruta;
    if (!path.contains(u'"') && path.contains(u' '))
        path = u'"' + path + u'"';
    gEntorno().EjecutaArchivo(nullptr, {}, path, {}, {}, minimizado ? 6 : 1);
}

} // namespace ModGlobal
