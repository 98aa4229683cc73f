#pragma once

#include <QString>
#include <QStringList>

namespace sending {

// The attachment text with one more path: the path alone when the text is empty, else joined by ";".
QString addAttachment(const QString& attachments, const QString& path);

// The parts of an attachment text that name existing regular files, each as the file system names it.
QStringList existingAttachments(const QString& attachments);

} // namespace sending
