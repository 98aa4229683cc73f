/*
 * Replaces or extends files so that a failed write does not leave partial contents in place. A
 * FileReplacement is opened, filled through write(), device() or a file made at temporaryPath(),
 * and then committed, which syncs the temporary file and renames it over the target. The
 * replaceFile() functions run that sequence, while appendToFile() works on the file itself and
 * cuts it back on failure.
 */
#include "core/file_replacement.h"

#include <QFileInfo>
#include <QTemporaryFile>

#include <filesystem>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace core {

namespace {

bool syncToDisk(QFileDevice& file)
{
#ifdef Q_OS_WIN
    return _commit(file.handle()) == 0;
#else
    return ::fsync(file.handle()) == 0;
#endif
}

constexpr auto NewFilePermissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
    | QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::ReadOther;

// The file a link names is the one replaced, as writing through the link would have done.
QString resolved(const QString& path)
{
    const QFileInfo info(path);
    // Renaming onto a link would replace the link and leave its file untouched. A link to a
    // missing file is not followed.
    return info.isSymLink() && info.exists() ? info.canonicalFilePath() : path;
}

} // namespace

FileReplacement::FileReplacement(const QString& path) : target_(resolved(path)) {}

// Defined here because the header only declares QTemporaryFile, and unique_ptr needs the full type
// to delete it.
FileReplacement::~FileReplacement() = default;

bool FileReplacement::fail(const QString& reason)
{
    failed_ = true;
    error_ = target_ + QStringLiteral(": ") + reason;
    return false;
}

bool FileReplacement::open()
{
    const QFileInfo target(target_);
    // The temporary file lies in the target's own directory, so the final rename stays within one
    // file system.
    file_ = std::make_unique<QTemporaryFile>(target.absolutePath() + QStringLiteral("/.") + target.fileName()
                                             + QStringLiteral(".XXXXXX"));
    failed_ = false;
    if (!file_->open())
        return fail(file_->errorString());
    return true;
}

bool FileReplacement::write(QByteArrayView bytes)
{
    // A short write counts as a failure, and the failed state then makes commit() refuse.
    if (failed_ || !file_ || file_->write(bytes.data(), bytes.size()) != bytes.size())
        return fail(file_ ? file_->errorString() : QStringLiteral("no abierto"));
    return true;
}

// Usable only after open() and before a successful commit(), as file_ is null otherwise. Failures
// on the device are not recorded in failed_, so the caller has to check its writes.
QIODevice& FileReplacement::device()
{
    return *file_;
}

QString FileReplacement::temporaryPath()
{
    // More than a getter: from here on commit() syncs the file found under this name and skips the
    // size check, because file_'s own position says nothing about what the writer wrote.
    byName_ = true;
    return file_ ? file_->fileName() : QString();
}

bool FileReplacement::commit()
{
    if (failed_ || !file_ || !file_->isOpen())
        return failed_ ? false : fail(QStringLiteral("no abierto"));
    if (byName_) {
        // The writer made its own file under the temporary name: sync that one.
        QFile written(file_->fileName());
        if (!written.open(QIODevice::ReadWrite) || !syncToDisk(written))
            return fail(written.errorString());
    } else {
        // The position stands for the bytes written, so a writer that seeks back must return to
        // the end before commit().
        const qint64 expected = file_->pos();
        if (!file_->flush() || !syncToDisk(*file_))
            return fail(file_->errorString());
        if (const qint64 onDisk = QFileInfo(file_->fileName()).size(); onDisk != expected)
            return fail(QStringLiteral("se escribieron %1 de %2 bytes").arg(onDisk).arg(expected));
    }
    const QFileInfo target(target_);
    // QTemporaryFile creates its file for the owner alone, so the permissions are set before the
    // rename makes it visible under the target's name.
    file_->setPermissions(target.exists() ? target.permissions() : NewFilePermissions);
    file_->close();
    std::error_code error;
    std::filesystem::rename(file_->fileName().toStdU16String(), target_.toStdU16String(), error);
    if (error)
        return fail(QString::fromStdString(error.message()));
    // After the rename the temporary name is gone; until then auto-removal stays on, so that each
    // failed return above still gets the file deleted.
    file_->setAutoRemove(false);
    file_.reset();
    return true;
}

bool replaceFile(const QString& path, QByteArrayView bytes, QString* error)
{
    return replaceFile(
        path, [bytes](QIODevice& device) { return device.write(bytes.data(), bytes.size()) == bytes.size(); }, error);
}

bool replaceFile(const QString& path, const std::function<bool(QIODevice&)>& write, QString* error)
{
    FileReplacement file(path);
    if (!file.open()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    // Returning without commit() is enough to abandon the contents: the destructor of `file`
    // deletes the temporary file.
    if (!write(file.device())) {
        if (error)
            *error = path + QStringLiteral(": ") + file.device().errorString();
        return false;
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

bool appendToFile(const QString& path, QByteArrayView bytes, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Append | QIODevice::Unbuffered)) {
        if (error)
            *error = path + QStringLiteral(": ") + file.errorString();
        return false;
    }
    const qint64 before = file.size();
    if (file.write(bytes.data(), bytes.size()) == bytes.size() && file.flush() && syncToDisk(file)
        && QFileInfo(path).size() == before + bytes.size())
        return true;
    // The reason is read before resize(), which can overwrite the device's error.
    if (error)
        *error = path + QStringLiteral(": ") + file.errorString();
    file.resize(before);
    return false;
}

} // namespace core
