#include "output/report_cache.h"

#include "session/file_copy.h"

#include "platform/sys/environment.h"
#include "platform/sys/folders.h"

#include "core/paths.h"
#include "core/text.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace output {

namespace {

constexpr QFileDevice::Permissions OwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

// The subfolder of the cache for the files of `folder`: the folder's absolute path, in one letter case as the
// program matches files, hashed to a short name.
QString folderKey(const QString& folder)
{
    const QByteArray path = QDir::cleanPath(folder).toLower().toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(path, QCryptographicHash::Sha256).toHex().left(16));
}

bool makeOwnFolder(const QString& folder)
{
    if (!QFileInfo(folder).isDir() && !QDir().mkdir(folder))
        return false;
    QFile::setPermissions(folder, OwnerOnly);
    return QFileInfo(folder).isDir();
}

bool isOutdated(const QFileInfo& source, const QFileInfo& copy)
{
    return !copy.isFile() || copy.size() != source.size() || source.lastModified() > copy.lastModified();
}

} // namespace

QString cachedReportFile(const QString& file)
{
    if (core::trim(sys::environment().variable(QStringLiteral("TEMP"))).isEmpty())
        return file;
    const QString temp = sys::tempFolder();
    if (temp.isEmpty())
        return file;

    const QString source = core::findPathNoCase(file).value_or(core::normalizeSeparators(file));
    const QFileInfo sourceInfo(source);
    const QString cache = core::joinPath(temp, u"QTR_RPT_CACHE");
    const QString folder = core::joinPath(cache, folderKey(sourceInfo.absolutePath()));
    if (!makeOwnFolder(cache) || !makeOwnFolder(folder))
        return file;

    const QString copy = core::findPathNoCase(core::joinPath(folder, core::fileNameOf(source)))
                             .value_or(core::joinPath(folder, core::fileNameOf(source)));
    // A copy that cannot be made (the file gone, the copy open elsewhere) leaves the one there is in use.
    if (sourceInfo.isFile() && isOutdated(sourceInfo, QFileInfo(copy)))
        ModGlobal::CopiaArchivo(source, copy);
    return QFileInfo(copy).isFile() ? copy : file;
}

} // namespace output
