#include "db/file_probe.h"

#include "core/paths.h"

#include <QFile>
#include <QFileInfo>

namespace ModGlobal {

bool PuedeAbrirArchivo(const QString& Ruta)
{
    const QString path = core::normalizeSeparators(Ruta);
    if (QFileInfo(path).isDir())
        return false;
    QFile file(path);
    return file.open(QIODevice::ReadOnly);
}

} // namespace ModGlobal
