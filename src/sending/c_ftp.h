#pragma once

#include "sending/c_dir_list.h"

#include "platform/net/ftp_session.h"

#include "core/variant.h"
#include "core/vb_error.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace sending {

struct TransferNames;

// The program's FTP client: at most one connection at a time. A failing call does not throw: it returns
// false, an empty text, -2 or no list, and leaves a readable text in GetLastErrorMessage. That text is
// "<operation> error code: <number> Message: <explanation>", or the server's reply itself when the server
// refused (12003); a later success does not clear it.
//
// Transfers let pending events run after each block, so that windows repaint. A call made meanwhile (from
// an event handler) is refused as busy (12110). Do not delete the object from such a handler; deleteLater()
// is safe.
class cFTP : public QObject {
    Q_OBJECT

public:
    cFTP();
    ~cFTP() override;

    // Proxy for the connections opened from now on (read by OpenConnection): host[:port], and the hosts
    // reached without it. Empty: the system's settings.
    core::Variant pProxyName;
    core::Variant pProxyPass;
    // True: transfers move the bar and progress text of FrmNotificacionRecepcioon. False: no progress
    // window, and a server's refusal is also written to FrmMsg.
    bool OcultarMsg = false;

    // The last listing; empty when no listing has filled it.
    const cDirList& Directory() const { return directory_; }
    QString GetLastErrorMessage() const { return lastError_; }

    void CloseConnection();
    bool SimpleFTPPutFile(const QString& sLocal, const QString& sRemote);
    bool RenameFTPFile(const QString& sExisting, const QString& sNewName);
    bool CreateFTPDirectory(const QString& sDirectory);
    bool RemoveFTPDirectory(const QString& sDirectory);
    bool DeleteFTPFile(const QString& sRemote);
    // Connects and logs in, closing the connection open before. The port is a number or a numeric text,
    // 0 or empty for FTP's standard one; anything else throws VbError 13, a number outside 0-65535 VbError 6.
    // The active or passive mode in force now holds for this connection.
    bool OpenConnection(const QString& sServer, const QString& sUser, const QString& sPassword,
                        const core::Variant& sPort);
    // Sends a local file in blocks of 255 bytes: FileTransferProgress after every full block, then once
    // with the whole count. Both names are trimmed of blanks (the caller's variables too); a blank one
    // returns false at once with nothing recorded. A local file that cannot be read is refused before the
    // server is asked.
    bool FTPUploadFile(QString& sLocal, QString& sRemote);
    bool FTPUploadFile(const QString& sLocal, const QString& sRemote);
    // "1.50 de 3.00 MB": both counts in megabytes, grouped and with two decimals in the user's locale.
    static QString MuestraMB(qint64 done, qint64 total);
    // Fetches a remote file in blocks of 255 bytes, with the same progress as an upload. The size comes
    // from the listing first: a missing or empty remote file returns false without creating a local file.
    // The local file is replaced only when the whole file has arrived. A local file that cannot be written
    // goes to the central error report ("ftpdownloadfile"): Retry starts over, any other answer gives false.
    bool FTPDownloadFile(QString& sLocal, QString& sRemote);
    bool FTPDownloadFile(const QString& sLocal, const QString& sRemote);
    bool SimpleFTPGetFile(const QString& sLocal, const QString& sRemote);
    QString GetFTPDirectory();
    bool SetFTPDirectory(const QString& sDir);
    // Enters the path level by level from the root ("a//b/" enters /a, then /a/b), creating the levels
    // that cannot be entered; blank levels are passed over. Each failure is recorded.
    void FtpCreaArbolDirectorios(const QString& sDir);
    // The low 32 bits of the size the listing shows; -1 when the file is not listed, -2 on a failure.
    qint32 GetFTPFileSize(const QString& sFile);
    // Lists the current directory (or the one the filter names before its last "/"), keeping the entries
    // whose names match the filter's wildcards; a second name that differs only in letter case is passed
    // over. Returns the listing, or nullptr when nothing matched or the listing failed.
    const cDirList* GetDirectoryListing(const QString& sFilter);
    void SetTransferASCII() { ascii_ = true; }
    void SetTransferBinary() { ascii_ = false; }
    void SetModeActive() { passive_ = false; }
    void SetModePassive() { passive_ = true; }

    // The text a failure records: the operation, the number and our explanation of it.
    static QString errorText(const QString& operation, long code, const QString& message);

signals:
    void FileTransferProgress(qint64 lCurrentBytes, qint64 lTotalBytes);

private:
    // Records a failure the connection threw.
    void RegistraError(const core::VbError& error, const QString& operation);
    void recordLocal(long code, const QString& operation, const QString& message);
    // The entry a name (with or without a directory before its last "/") has in its directory's listing.
    std::optional<net::FtpEntry> findEntry(const QString& name, bool& failed);
    class BlockCounter;
    // A transfer: false when it failed, the failure recorded under the operation of `names` where it
    // stopped. inBlocks (or a counter) gives the progress of FTPUploadFile and FTPDownloadFile. Fetching
    // throws LocalFileFailure when the local file cannot be written.
    bool sendFile(const QString& sLocal, const QString& sRemote, const TransferNames& names, bool inBlocks);
    bool fetchFile(const QString& sLocal, const QString& sRemote, const TransferNames& names, BlockCounter* counter);

    net::FtpSession session_;
    cDirList directory_;
    QString lastError_;
    bool ascii_ = true;
    bool passive_ = false;
};

} // namespace sending
