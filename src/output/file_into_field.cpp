/*
 * Loads a file's bytes into a database field, either whole or piece by piece. Both loaders open
 * the file through openForReading and swallow the field's VbError, so a print goes on without the
 * picture.
 */
#include "output/file_into_field.h"

#include "core/paths.h"
#include "core/vb_error.h"
#include "platform/ado/field.h"

#include <QFile>

namespace {

constexpr qint64 PieceSize = 1024;

// Opens the file at `ruta` as the suite names files: "\" or "/", any case. False when it cannot be read.
bool openForReading(QFile& file, const QString& ruta)
{
    const auto found = core::findPathNoCase(ruta);
    if (!found)
        return false;
    file.setFileName(*found);
    return file.open(QIODevice::ReadOnly);
}

} // namespace

namespace ModGlobal {

void CargaArchivoEnCampo(ado::Field campo, const QString& ruta)
{
    QFile file;
    // A file that cannot be opened still leads to an assignment, so the field is emptied and does
    // not keep an earlier picture.
    const QByteArray bytes = openForReading(file, ruta) ? file.readAll() : QByteArray();
    try {
        campo.setValue(bytes);
    } catch (const core::VbError&) {
    }
}

void CargaArchivoEnCampoPorBloques(ado::Field campo, const QString& ruta)
{
    output::readFileInPieces(ruta, [&campo](const QByteArray& bytes) {
        // The error is caught per piece, so a refused piece does not stop the ones after it.
        try {
            campo.AppendChunk(bytes);
        } catch (const core::VbError&) {
        }
    });
}

} // namespace ModGlobal

namespace output {

void readFileInPieces(const QString& ruta, const std::function<void(const QByteArray&)>& piece)
{
    QFile file;
    if (!openForReading(file, ruta))
        return;
    const qint64 length = file.size();
    const auto handOver = [&](qint64 size) {
        const QByteArray bytes = file.read(size);
        if (!bytes.isEmpty())
            piece(bytes);
    };
    // The odd piece goes first: 2500 bytes are handed over as 452, 1024 and 1024.
    if (length % PieceSize != 0)
        handOver(length % PieceSize);
    for (qint64 n = length / PieceSize; n > 0; --n)
        handOver(PieceSize);
}

} // namespace output
