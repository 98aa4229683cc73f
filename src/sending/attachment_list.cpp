#include "sending/attachment_list.h"

#include "core/paths.h"

#include <QFileInfo>

namespace sending {

QStringList dialogPaths(const QString& returned)
{
    const QStringList parts = returned.split(QChar(u'\0'));
    if (parts.size() == 1)
        return parts;
    QStringList paths;
    for (qsizetype i = 1; i < parts.size(); ++i)
        if (!parts[i].isEmpty())
            paths << core::joinPath(parts.front(), parts[i]);
    return paths;
}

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
