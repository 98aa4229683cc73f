/*
 * Runs FTP commands, listings and file transfers over one session held by the object. Session
 * failures arrive as VbError; RegistraError turns them into lastError_, and the caller gets false,
 * a null pointer or a negative code. Local file failures travel as LocalFileFailure, so they are
 * not recorded as the server's. Uploads go through sendFile and downloads through fetchFile, where
 * an optional BlockCounter feeds the notice window and the progress event. A connection must be
 * opened before the other operations.
 */
#include "sending/c_ftp.h"

#include "sending/frm_msg.h"
#include "sending/frm_notificacion_recepcioon.h"
#include "sending/mod_ftp.h"

#include "db/report_error.h"
#include "platform/net/ftp_errors.h"

#include "core/file_replacement.h"
#include "core/format.h"
#include "core/numbers.h"
#include "core/step_runner.h"
#include "core/text.h"
#include "core/vb_error.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QProgressBar>

#include <algorithm>
#include <limits>

namespace sending {
namespace {

// The step in which progress is counted; upload reads are also rounded down to a multiple of it.
constexpr qint64 BlockSize = 255;

// Run-time error numbers of the local file a transfer reads or writes.
constexpr long FileNotFound = 53;
constexpr long DeviceError = 57;
constexpr long DiskFull = 61;
constexpr long PathAccessError = 75;

// A local file that could not be read or written, raised inside a transfer and kept apart from the
// server's failures.
struct LocalFileFailure {
    long code;
    QString message;
};

int barValue(qint64 bytes)
{
    // A progress bar holds int values, so larger sizes are capped at 2147483647 for range and
    // value alike.
    return static_cast<int>(std::min<qint64>(bytes, std::numeric_limits<int>::max()));
}

// The directory part of a name (before its last "/"; empty for none) and the rest.
std::pair<QString, QString> splitPath(const QString& path)
{
    // "/a/b.txt" gives "/a" and "b.txt", "/b.txt" keeps "/" so that the root is not lost, and "a/"
    // gives an empty second part.
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return {QString(), path};
    return {slash == 0 ? QStringLiteral("/") : path.left(slash), path.mid(slash + 1)};
}

qint32 low32(qint64 size)
{
    // Going through unsigned types keeps the bit pattern: a size of 3221225472 (3 GB) comes back
    // as -1073741824, and 4294967297 as 1.
    return static_cast<qint32>(static_cast<quint32>(static_cast<quint64>(size) & 0xFFFFFFFFu));
}

int portOf(const core::Variant& port)
{
    const std::int32_t number = core::cLng(port);
    if (number < 0 || number > 65535)
        throw core::VbError(6, QStringLiteral("Overflow"));
    return number;
}

} // namespace

// The operations a failed transfer records: the local file could not be opened, the server refused the
// file, a full block failed, the last part failed.
struct TransferNames {
    QString local;
    QString open;
    QString block;
    QString last;
};

namespace {

const TransferNames UploadNames{QStringLiteral("FTPUploadFile"), QStringLiteral("FtpOpenFile:PutFile"),
                                QStringLiteral("InternetWriteFile"), QStringLiteral("InternetWriteFile2")};
const TransferNames DownloadNames{QStringLiteral("FTPDownloadFile"), QStringLiteral("FtpOpenFile:GetFile"),
                                  QStringLiteral("InternetReadFile"), QStringLiteral("InternetReadFile2")};
// Transfers without a block counter cannot tell the stages apart, so one name serves for all of
// them.
const TransferNames SimplePutNames{QStringLiteral("SimpleFtpPutFile"), QStringLiteral("SimpleFtpPutFile"),
                                   QStringLiteral("SimpleFtpPutFile"), QStringLiteral("SimpleFtpPutFile")};
const TransferNames SimpleGetNames{QStringLiteral("SimpleFtpGetFile"), QStringLiteral("SimpleFtpGetFile"),
                                   QStringLiteral("SimpleFtpGetFile"), QStringLiteral("SimpleFtpGetFile")};

} // namespace

// Counts the bytes a transfer has moved in blocks of 255: after each full block the progress event, the
// notice's bar (and for an upload its text), and a pass of pending events.
class cFTP::BlockCounter {
public:
    BlockCounter(cFTP& ftp, qint64 size, bool upload) : ftp_(ftp), size_(size), upload_(upload) {}

    // Called at the start of each attempt. A retried download uses the same counter again, and
    // counts left from the failed attempt would put the progress ahead of the data.
    void start()
    {
        moved_ = 0;
        blocks_ = 0;
        // With OcultarMsg set, progress is shown in the notice window; otherwise just the event is
        // emitted.
        if (ftp_.OcultarMsg) {
            QProgressBar* bar = FrmNotificacionRecepcioon::instance().pb;
            bar->setRange(0, barValue(size_));
            bar->setValue(0);
        }
    }

    void add(qint64 bytes)
    {
        moved_ += bytes;
        // A size of 600 has two full blocks. After 300 bytes, 255 is reported; after 600, 510; the
        // remaining 90 are left to finish. The first test stops the count at the full blocks of
        // the announced size, even if more bytes arrive.
        while (blocks_ < size_ / BlockSize && (blocks_ + 1) * BlockSize <= moved_) {
            ++blocks_;
            const qint64 done = blocks_ * BlockSize;
            if (ftp_.OcultarMsg) {
                FrmNotificacionRecepcioon& notice = FrmNotificacionRecepcioon::instance();
                notice.pb->setValue(barValue(done));
                if (upload_)
                    notice.LblProgreso->setText(MuestraMB(done, size_));
            }
            emit ftp_.FileTransferProgress(done, size_);
        }
        // Keeps the windows responding while the transfer holds this thread. Event handlers can
        // therefore run in the middle of a transfer.
        QCoreApplication::processEvents();
    }

    // Reports the exact count, including a last part shorter than a block, so it belongs after a
    // transfer that succeeded.
    void finish()
    {
        if (ftp_.OcultarMsg && upload_)
            FrmNotificacionRecepcioon::instance().LblProgreso->setText(MuestraMB(moved_, size_));
        emit ftp_.FileTransferProgress(moved_, size_);
    }

    // The operation a failure at this point records.
    const QString& failedOperation(const TransferNames& names, bool started) const
    {
        if (!started)
            return names.open;
        // For a size of 600 the full blocks end at 510: a failure after 300 bytes is a block
        // failure, one after 510 belongs to the last part. Below 255 bytes there are no full
        // blocks, so it is the last part as soon as data has started.
        return moved_ < (size_ / BlockSize) * BlockSize ? names.block : names.last;
    }

private:
    cFTP& ftp_;
    qint64 size_;
    bool upload_;
    qint64 moved_ = 0;
    qint64 blocks_ = 0;
};

cFTP::cFTP() = default;

cFTP::~cFTP() = default;

QString cFTP::errorText(const QString& operation, long code, const QString& message)
{
    return operation + QStringLiteral(" error code: ") + QString::number(code) + QStringLiteral(" Message: ") + message;
}

void cFTP::RegistraError(const core::VbError& error, const QString& operation)
{
    // A reply from the server is kept word for word, without operation or code. Other failures get
    // the composed text, with the message looked up by number.
    if (error.number() == net::FtpErrorServerReply && !error.description().isEmpty()) {
        lastError_ = error.description();
        if (!OcultarMsg) {
            FrmMsg& window = FrmMsg::instance();
            window.lblArchivo->setText(lastError_);
            // Painted at once, because the event loop may not run again until the current
            // operation returns.
            window.repaint();
        }
        return;
    }
    lastError_ = errorText(operation, error.number(), net::ftpErrorText(error.number()));
}

void cFTP::recordLocal(long code, const QString& operation, const QString& message)
{
    lastError_ = errorText(operation, code, message);
}

// A failed disconnect is recorded and not thrown, so closing does not interrupt the caller's own
// clean-up.
void cFTP::CloseConnection()
{
    try {
        session_.disconnect();
    } catch (const core::VbError& error) {
        RegistraError(error, QStringLiteral("CloseConnection"));
    }
}

bool cFTP::OpenConnection(const QString& sServer, const QString& sUser, const QString& sPassword,
                          const core::Variant& sPort)
{
    // Outside the try block: a port outside 0 to 65535 throws to the caller and is not recorded in
    // lastError_.
    const int port = portOf(sPort);
    net::FtpSession::Proxy proxy;
    // Without a proxy name the proxy stays as built by default and the proxy password is not used.
    if (!pProxyName.toText().isEmpty())
        proxy = {pProxyName.toText(), pProxyPass.toText()};
    try {
        session_.connect(sServer, port, sUser, sPassword,
                         passive_ ? net::FtpSession::Mode::Passive : net::FtpSession::Mode::Active, proxy);
    } catch (const core::VbError& error) {
        RegistraError(error, QStringLiteral("InternetConnect"));
        return false;
    }
    return true;
}

bool cFTP::RenameFTPFile(const QString& sExisting, const QString& sNewName)
{
    try {
        // Sent as one group, because FTP accepts RNTO only directly after a successful RNFR.
        session_.sendCommands({QStringLiteral("RNFR ") + sExisting, QStringLiteral("RNTO ") + sNewName});
    } catch (const core::VbError& error) {
        RegistraError(error, QStringLiteral("RenameFTPFile"));
        return false;
    }
    return true;
}

bool cFTP::CreateFTPDirectory(const QString& sDirectory)
{
    try {
        session_.sendCommands({QStringLiteral("MKD ") + sDirectory});
    } catch (const core::VbError& error) {
        RegistraError(error, QStringLiteral("CreateFTPDirectory"));
        return false;
    }
    return true;
}

bool cFTP::RemoveFTPDirectory(const QString& sDirectory)
{
    try {
        session_.sendCommands({QStringLiteral("RMD ") + sDirectory});
    } catch (const core::VbError& error) {
        RegistraError(error, QStringLiteral("RemoveFTPDirectory"));
        return false;
    }
    return true;
}

bool cFTP::DeleteFTPFile(const QString& sRemote)
{
    try {
        session_.sendCommands({QStringLiteral("DELE ") + sRemote});
    } catch (const core::VbError& error) {
        RegistraError(error, QStringLiteral("DeleteFTPFile"));
        return false;
    }
    return true;
}

QString cFTP::GetFTPDirectory()
{
    // A missing connection is recorded like a failed command, and the caller receives an empty
    // text.
    if (!session_.isConnected()) {
        RegistraError(core::VbError(net::FtpErrorNotConnected, {}), QStringLiteral("FtpGetCurrentDirectory"));
        return {};
    }
    return session_.currentDirectory();
}

bool cFTP::SetFTPDirectory(const QString& sDir)
{
    try {
        session_.changeDirectory(sDir);
    } catch (const core::VbError& error) {
        RegistraError(error, QStringLiteral("FtpSetCurrentDirectory"));
        return false;
    }
    return true;
}

// Walks the path from the root, one level at a time: "a/b" visits "/a" and then "/a/b". The
// attempt on the whole path decides whether levels are created too. Creating a level that is
// already there fails on the server; that is recorded and the walk goes on, so lastError_ does not
// tell whether the tree was reached.
void cFTP::FtpCreaArbolDirectorios(const QString& sDir)
{
    bool entered = true;
    try {
        // A failure here is the expected sign of a missing directory, so it is not recorded.
        session_.changeDirectory(sDir);
    } catch (const core::VbError&) {
        entered = false;
    }
    QString path;
    for (const QString& part : sDir.split(QLatin1Char('/'))) {
        const QString level = core::trim(part);
        // Leading, doubled and trailing slashes give empty parts, which are not levels.
        if (level.isEmpty())
            continue;
        path += QLatin1Char('/') + level;
        SetFTPDirectory(path);
        if (!entered) {
            CreateFTPDirectory(path);
            SetFTPDirectory(path);
        }
    }
}

// Lists the folder part of the name and returns the first entry whose name matches the rest, which
// may hold wildcards. An empty result has two causes, and failed tells them apart: true when the
// listing itself failed, false when nothing matched.
std::optional<net::FtpEntry> cFTP::findEntry(const QString& name, bool& failed)
{
    failed = false;
    const auto [folder, pattern] = splitPath(name);
    std::vector<net::FtpEntry> entries;
    try {
        session_.list(folder, entries);
    } catch (const core::VbError& error) {
        RegistraError(error, QStringLiteral("FtpFindFirstFile"));
        failed = true;
        return std::nullopt;
    }
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const net::FtpEntry& entry) {
        return net::matchesWildcard(entry.name, pattern);
    });
    return found == entries.end() ? std::nullopt : std::optional<net::FtpEntry>(*found);
}

qint32 cFTP::GetFTPFileSize(const QString& sFile)
{
    bool failed = false;
    const std::optional<net::FtpEntry> entry = findEntry(sFile, failed);
    // -2 stands for a failed listing, -1 for no matching file.
    if (!entry)
        return failed ? -2 : -1;
    return low32(entry->size);
}

// The pointer returned leads to directory_, which the next call clears, so it must be read before
// then. A null pointer means a failure or an empty result; lastError_ is written for the failure
// alone.
const cDirList* cFTP::GetDirectoryListing(const QString& sFilter)
{
    directory_.Clear();
    auto [folder, pattern] = splitPath(sFilter);
    // A filter that ends in "/" asks for everything in that folder.
    if (pattern.isEmpty())
        pattern = QStringLiteral("*");
    std::vector<net::FtpEntry> entries;
    // Held back until the loop is done: entries delivered before the failure are still stored, and
    // whether there were any decides which operation name is recorded.
    std::optional<core::VbError> failure;
    try {
        session_.list(folder, entries);
    } catch (const core::VbError& error) {
        failure = error;
    }
    for (const net::FtpEntry& entry : entries) {
        // Keys ignore case: a second name differing only in case cannot be told apart, so it is left out.
        if (!net::matchesWildcard(entry.name, pattern) || directory_.Contains(entry.name))
            continue;
        // A directory the owner may not write to gives 0x11; a writable file gives 0x80.
        const qint32 attributes = (entry.directory ? 0x10 : 0x80) | (entry.ownerCanWrite ? 0 : 0x1);
        // The entry's one modification time serves as creation, access and write time.
        const core::DateSerial written = modFTP::FileTimeAFecha(modFTP::fileTimeOf(entry.modified));
        directory_.Add(attributes, written, written, written, low32(entry.size), entry.name);
    }
    if (failure) {
        RegistraError(*failure,
                      entries.empty() ? QStringLiteral("FtpFindFirstFile") : QStringLiteral("InternetFindNextFile"));
        return nullptr;
    }
    return directory_.Count() > 0 ? &directory_ : nullptr;
}

QString cFTP::MuestraMB(qint64 done, qint64 total)
{
    static constexpr char16_t Pattern[] = u"###,###,###,###.#0";
    // A number that cannot be formatted gives an empty text, so a progress label does not stop the
    // transfer it describes.
    try {
        const double megabyte = 1024.0 * 1024.0;
        return core::format(done / megabyte, Pattern) + QStringLiteral(" de ") + core::format(total / megabyte, Pattern)
            + QStringLiteral(" MB");
    } catch (const core::VbError&) {
        return {};
    }
}

bool cFTP::sendFile(const QString& sLocal, const QString& sRemote, const TransferNames& names, bool inBlocks)
{
    QFile file(sLocal);
    // Opened before the server is contacted, so an unreadable local file leaves the remote one
    // untouched.
    if (!file.open(QIODevice::ReadOnly)) {
        recordLocal(file.exists() ? PathAccessError : FileNotFound, names.local, file.errorString());
        return false;
    }
    const qint64 size = file.size();
    std::optional<BlockCounter> counter;
    if (inBlocks)
        counter.emplace(*this, size, true).start();
    // Turns true when the session first asks for data. A failure before that is recorded as the
    // remote file not opening.
    bool started = false;
    try {
        session_.store(sRemote, ascii_, size, [&](char* buffer, qint64 capacity) -> qint64 {
            started = true;
            // Reads whole blocks where it can: a capacity of 1024 asks for 1020 bytes, four blocks
            // of 255, while one below 255 is used in full. At the end of the file the read gives
            // 0, which is passed on to the session.
            const qint64 read = file.read(buffer, capacity >= BlockSize ? capacity - capacity % BlockSize : capacity);
            if (read < 0)
                throw LocalFileFailure{DeviceError, file.errorString()};
            // Bytes count as moved when they are handed to the session, before it has sent them.
            if (counter)
                counter->add(read);
            return read;
        });
    } catch (const LocalFileFailure& failure) {
        recordLocal(failure.code, names.local, failure.message);
        return false;
    } catch (const core::VbError& error) {
        RegistraError(error, counter ? counter->failedOperation(names, started) : names.open);
        return false;
    }
    if (counter)
        counter->finish();
    return true;
}

// Returns false for a failure of the session, already recorded, but throws LocalFileFailure for a
// local one. That leaves the choice to the callers: SimpleFTPGetFile records it, FTPDownloadFile
// reports it to the user.
bool cFTP::fetchFile(const QString& sLocal, const QString& sRemote, const TransferNames& names, BlockCounter* counter)
{
    core::FileReplacement file(sLocal);
    if (!file.open())
        throw LocalFileFailure{PathAccessError, file.errorString()};
    if (counter)
        counter->start();
    bool started = false;
    try {
        session_.retrieve(sRemote, ascii_, [&](const char* data, qint64 size) {
            started = true;
            if (!file.write(QByteArrayView(data, size)))
                throw LocalFileFailure{DiskFull, file.errorString()};
            if (counter)
                counter->add(size);
        });
    } catch (const core::VbError& error) {
        RegistraError(error, counter ? counter->failedOperation(names, started) : names.open);
        return false;
    }
    // Reached only when the whole file has arrived. Completion is reported after the commit, so it
    // is not announced for a file that could not be put in place.
    if (!file.commit())
        throw LocalFileFailure{PathAccessError, file.errorString()};
    if (counter)
        counter->finish();
    return true;
}

bool cFTP::SimpleFTPPutFile(const QString& sLocal, const QString& sRemote)
{
    return sendFile(sLocal, sRemote, SimplePutNames, false);
}

bool cFTP::SimpleFTPGetFile(const QString& sLocal, const QString& sRemote)
{
    try {
        return fetchFile(sLocal, sRemote, SimpleGetNames, nullptr);
    } catch (const LocalFileFailure& failure) {
        recordLocal(failure.code, SimpleGetNames.local, failure.message);
        return false;
    }
}

bool cFTP::FTPUploadFile(QString& sLocal, QString& sRemote)
{
    // The caller's own variables are trimmed. A blank name returns false without recording an
    // error.
    sLocal = core::trim(sLocal);
    sRemote = core::trim(sRemote);
    if (sLocal.isEmpty() || sRemote.isEmpty())
        return false;
    return sendFile(sLocal, sRemote, UploadNames, true);
}

bool cFTP::FTPUploadFile(const QString& sLocal, const QString& sRemote)
{
    QString local = sLocal;
    QString remote = sRemote;
    // The local copies are needed to select the overload that takes modifiable references; passing
    // the parameters themselves would call this function again without end.
    return FTPUploadFile(local, remote);
}

bool cFTP::FTPDownloadFile(QString& sLocal, QString& sRemote)
{
    sLocal = core::trim(sLocal);
    sRemote = core::trim(sRemote);
    if (sLocal.isEmpty() || sRemote.isEmpty())
        return false;
    bool failed = false;
    // The entry is looked up first because the counter needs the size. A remote file of size 0 is
    // not fetched and returns false like one that was not found.
    const std::optional<net::FtpEntry> entry = findEntry(sRemote, failed);
    if (!entry || entry->size <= 0)
        return false;
    BlockCounter counter(*this, entry->size, false);
    // Stays false unless an attempt succeeds. A session failure ends the step normally with false,
    // so only local file errors reach the report and its choice to try again.
    bool fetched = false;
    const auto report = [](const core::VbError& error) {
        return ModGlobal::ReportaError(error, std::nullopt, QStringLiteral("ftpdownloadfile"));
    };
    core::runSteps(report, {[&] {
                       try {
                           fetched = fetchFile(sLocal, sRemote, DownloadNames, &counter);
                       } catch (const LocalFileFailure& failure) {
                           // Converted because the report takes a VbError; the run-time number and
                           // the message are carried over.
                           throw core::VbError(failure.code, failure.message);
                       }
                   }});
    return fetched;
}

bool cFTP::FTPDownloadFile(const QString& sLocal, const QString& sRemote)
{
    QString local = sLocal;
    QString remote = sRemote;
    return FTPDownloadFile(local, remote);
}

} // namespace sending
