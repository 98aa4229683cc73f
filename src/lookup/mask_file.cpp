/*
 * Searches a file of fixed-length mask records from its start, decoding each into the caller's
 * buffer until a table name matches.
 */
#include "lookup/mask_file.h"

#include "lookup/lookup_query.h"

#include "core/paths.h"
#include "core/text.h"

#include <QFile>

namespace lookup {

bool findMask(const QString& path, const QString& table, RegistroMascaraConsulta& buffer)
{
    const auto existing = core::findPathNoCase(path);
    if (!existing)
        return false;
    QFile file(*existing);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QString wanted = core::trim(table);
    while (!file.atEnd()) {
        const QByteArray record = file.read(RegistroMascaraConsulta::Length);
        // After a failed read the file may never report its end, so without this return the loop
        // could run forever.
        if (record.isEmpty())
            return false; // a read error ends the search as the end of the file does
        // Overwritten for each record, so after a false result the caller must not take it for a
        // match.
        buffer = RegistroMascaraConsulta::fromBytes(record);
        if (core::equalsNoCase(cleanMaskText(buffer.Tabla), wanted))
            return true;
    }
    return false;
}

} // namespace lookup
