/*
 * Tests whether a file can be read and copies files in blocks through a replacement that takes the
 * destination's place only on commit.
 */
#include "session/file_copy.h"

#include "db/file_probe.h"

#include "core/file_replacement.h"
#include "core/paths.h"

#include <QFile>

namespace ModGlobal {

namespace {

constexpr qint64 BlockSize = 16384;

} // namespace

bool ExisteArchivo(const QString& Ruta)
{
    QString path = Ruta;
    path.remove(u'"');
    return !path.isEmpty() && PuedeAbrirArchivo(path);
}

bool CopiaArchivo(const QString& Origen, const QString& Destino)
{
    if (!ExisteArchivo(Origen))
        return false;
    QFile source(core::normalizeSeparators(Origen));
    if (!source.open(QIODevice::ReadOnly))
        return false;
    core::FileReplacement target(core::normalizeSeparators(Destino));
    if (!target.open())
        return false;
    // One buffer serves every block: 40000 bytes are read as 16384, 16384 and 7232, then 0 ends
    // the loop. An empty source ends it at once and commits an empty file.
    QByteArray block(BlockSize, Qt::Uninitialized);
    for (;;) {
        const qint64 read = source.read(block.data(), BlockSize);
        if (read == 0)
            break;
        // An unfinished replacement is discarded, leaving the destination as it was.
        if (read < 0 || !target.write(QByteArrayView(block.constData(), read)))
            return false;
    }
    return target.commit();
}

} // namespace ModGlobal
