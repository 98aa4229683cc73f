/*
 * Looks a picture's name up in a short list of places, in order, and returns the bytes of the
 * first file that opens.
 */
#include "platform/report/picture_files.h"

#include "core/paths.h"
#include "platform/sys/folders.h"

#include <QFile>

namespace report {

QByteArray readPictureFile(const QString& definitionFolder, const QString& file)
{
    const QString name = core::normalizeSeparators(file.trimmed());
    if (name.isEmpty())
        return {};
    QStringList candidates;
    // An absolute path is tried alone; the folders serve relative names only.
    if (core::isAbsolutePath(name))
        candidates << name;
    else
        for (const QString& folder : {definitionFolder, sys::programFolder()})
            if (!folder.isEmpty())
                candidates << core::joinPath(folder, name);
    for (const QString& candidate : candidates)
        if (const auto found = core::findPathNoCase(candidate)) {
            QFile picture(*found);
            // A file that is found but does not open leaves the search to go on with the next
            // candidate.
            if (picture.open(QIODevice::ReadOnly))
                return picture.readAll();
        }
    return {};
}

} // namespace report
