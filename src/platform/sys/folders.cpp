/*
 * Decides where the program finds its own files, writes its data and keeps temporary files. Each
 * public function looks at the shared overrides first and works out the real folder only when its
 * member is empty. The temporary folder is built in two steps, a base from the environment and
 * then a private folder under it, which on Unix is checked again on each call.
 */
#include "platform/sys/folders.h"

#include "platform/sys/environment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace sys {

namespace {

FolderOverrides& overrides()
{
    static FolderOverrides o;
    return o;
}

QString temporaryBase()
{
    for (const char16_t* name : {u"TEMP", u"TMP"}) {
        // Read through sys::environment(), so a replaced environment moves the temporary folder
        // too. A blank value counts as unset.
        const QString value = environment().variable(QString::fromUtf16(name)).trimmed();
        if (!value.isEmpty())
            return QDir::cleanPath(value);
    }
    return QDir::tempPath();
}

#ifdef Q_OS_UNIX
// A folder of our own: a real directory (not a link) owned by us, readable by nobody else.
bool makePrivate(const QString& path)
{
    // The result of mkdir is not tested, because it also fails when the folder already exists; the
    // lstat below decides. lstat does not follow a link, so a link placed under this name is
    // refused.
    const QByteArray native = QFile::encodeName(path);
    ::mkdir(native.constData(), 0700);
    struct stat st {};
    if (::lstat(native.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return false;
    return (st.st_mode & 0777) == 0700 || ::chmod(native.constData(), 0700) == 0;
}

QString privateFolder(const QString& base)
{
    // The user id keeps users apart and the name the same between runs, such as
    // "/tmp/brenvat-1000".
    const QString named = base + QStringLiteral("/brenvat-") + QString::number(::geteuid());
    if (makePrivate(named))
        return named;
    // Someone else holds that name: use a fresh folder of our own for the rest of the run.
    static QHash<QString, QString> fallbacks;
    // A reference into the table, so assigning to it below stores the folder for later calls with
    // the same base.
    QString& fallback = fallbacks[base];
    if (fallback.isEmpty() || !makePrivate(fallback)) {
        // mkdtemp writes the name it chose over the X characters, so the pattern must be a buffer
        // of its own.
        QByteArray pattern = QFile::encodeName(named + QStringLiteral("-XXXXXX"));
        if (::mkdtemp(pattern.data()))
            fallback = QFile::decodeName(pattern);
    }
    return fallback;
}
#else
QString privateFolder(const QString& base)
{
    const QString folder = base + QStringLiteral("/Brenvat");
    QDir().mkpath(folder);
    return folder;
}
#endif

} // namespace

QString programFolder()
{
    if (!overrides().program.isEmpty())
        return overrides().program;
    return QCoreApplication::applicationDirPath();
}

QString dataFolder()
{
    if (!overrides().data.isEmpty())
        return overrides().data;
    // Goes through programFolder(), so an override of the program folder alone also moves the data
    // folder when that one is writable.
    const QString program = programFolder();
    if (QFileInfo(program).isWritable())
        return program;
    const QString userData = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    QDir().mkpath(userData);
    return userData;
}

QString tempFolder()
{
    if (!overrides().temp.isEmpty())
        return overrides().temp;
    return privateFolder(temporaryBase());
}

// The old values are saved before the body replaces them, so nested scopes must end in reverse
// order, as local variables do.
ScopedFolders::ScopedFolders(FolderOverrides replacement) : previous_(overrides())
{
    overrides() = std::move(replacement);
}

ScopedFolders::~ScopedFolders()
{
    overrides() = previous_;
}

} // namespace sys
