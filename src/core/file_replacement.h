#pragma once

#include <QByteArrayView>
#include <QString>

#include <functional>
#include <memory>

class QIODevice;
class QTemporaryFile;

namespace core {

// New contents for a file, written beside it and put in its place only once every byte is on disk: the
// bytes are flushed and synced, the size on disk is checked against what was written, and only then is the
// file renamed over the old one. Until commit() succeeds the old file stays as it was (a full disk or a
// size limit cannot leave it cut short), and an abandoned or failed replacement leaves nothing behind.
// A replaced file keeps its permissions; a new one is readable by all and writable by its owner.
class FileReplacement {
public:
    explicit FileReplacement(const QString& path);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    bool open();
    // Where the contents go; false when not every byte was taken.
    bool write(QByteArrayView bytes);
    QIODevice& device();
    // For a writer that makes the file itself by name: it writes here instead of `device()`, and commit()
    // syncs what it wrote.
    QString temporaryPath();
    bool commit();
    // The target's name and the reason of the last failure.
    QString errorString() const { return error_; }

private:
    bool fail(const QString& reason);

    QString target_;
    std::unique_ptr<QTemporaryFile> file_;
    bool byName_ = false;
    bool failed_ = false;
    QString error_;
};

// `bytes` as the whole new contents of `path`, as FileReplacement writes them. On failure the old file is
// kept and `error`, when given, receives the reason.
bool replaceFile(const QString& path, QByteArrayView bytes, QString* error = nullptr);
// The same with the contents that `write` puts on the device it is given; false from `write` is a failure.
bool replaceFile(const QString& path, const std::function<bool(QIODevice&)>& write, QString* error = nullptr);

// `bytes` added at the end of `path` (made when missing), flushed and synced. A write that does not go
// whole onto the disk is taken back, so the file ends where it ended before.
bool appendToFile(const QString& path, QByteArrayView bytes, QString* error = nullptr);

} // namespace core
