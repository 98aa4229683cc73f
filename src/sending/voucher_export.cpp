/*
 * Prepares the export of a voucher mail: the folder the file goes into and the format it is
 * written in. The configured format is plain text, which two lookups, both blind to case, turn
 * into an export type and a file extension.
 */
#include "sending/voucher_export.h"

#include "session/config_store.h"

#include "platform/sys/clock.h"
#include "platform/sys/folders.h"

#include "core/format.h"
#include "core/paths.h"
#include "core/text.h"
#include "core/vb_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace sending {

QString exportFolder()
{
    // Read once, so that the date and time levels belong to the same instant even around midnight.
    const QDateTime now = sys::clock().now();
    QString folder = sys::tempFolder();
    // 5 March 2024, 09:07:02 gives "05-03-2024" and "09.07.02". A "/" would split the name into
    // two levels, and Windows does not allow ":" in one.
    const QString levels[] = {QStringLiteral("E-MAILS"), QStringLiteral("ENVIOS"),
                              core::format(core::Variant(now), u"dd/mm/yyyy").replace(u'/', u'-'),
                              core::format(core::Variant(now), u"hh:nn:ss").replace(u':', u'.')};
    for (const QString& level : levels) {
        folder = core::joinPath(folder, level);
        // An existing level is used as it is, so two calls within the same second share a folder.
        if (QFileInfo::exists(folder))
            continue;
        if (!QDir().mkdir(folder))
            throw core::VbError(75, QStringLiteral("Path/File access error"));
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    return folder;
}

QString attachmentFormat()
{
    QString format = core::trim(ModGlobal::Cfg(QStringLiteral("eMail_formatoadjunto")));
    return format.isEmpty() ? QStringLiteral("PDF") : format;
}

int formatCode(const QString& format)
{
    if (core::equalsNoCase(format, u"HTML") || core::equalsNoCase(format, u"HTM"))
        return 22;
    if (core::equalsNoCase(format, u"RTF"))
        return 15;
    if (core::equalsNoCase(format, u"XLS"))
        return 25;
    if (core::equalsNoCase(format, u"PDF"))
        return 31;
    if (core::equalsNoCase(format, u"RPT"))
        return 7;
    return 0;
}

QString formatExtension(const QString& format)
{
    // Other formats come back exactly as given, case included.
    return core::equalsNoCase(format, u"XLS") ? QStringLiteral("xlsx") : format;
}

} // namespace sending
