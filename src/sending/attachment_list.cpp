/*
 * Keeps file paths in a single text separated by ";" and turns that text back into the files found
 * on disk; a path must therefore not contain a semicolon itself.
 */
#include "sending/attachment_list.h"

#include "core/paths.h"

#include <QFileInfo>

namespace sending {

QString addAttachment(const QString& attachments, const QString& path)
{
    return attachments.isEmpty() ? path : attachments + u';' + path;
}

QStringList existingAttachments(const QString& attachments)
{
    QStringList files;
    for (const QString& part : attachments.split(u';')) {
        const std::optional<QString> found = core::findPathNoCase(part.trimmed());
        if (found && QFileInfo(*found).isFile())
            files << *found;
    }
    return files;
}

} // namespace sending
