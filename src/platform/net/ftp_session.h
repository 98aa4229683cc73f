#pragma once

#include "platform/net/ftp_listing.h"
#include "platform/net/timeouts.h"

#include <QString>
#include <QStringList>

#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace net {

class CurlTransfer;

// One FTP connection over libcurl: one handle from connect to disconnect, its control connection kept open
// between calls (and opened again with the same login when the server has dropped it). TLS is required
// unless brenvat.conf says [FTP] ExigirTLS=NO (then used when the server offers it); the certificate is always
// verified. The current directory is kept here and every call starts from it.
//
// Failures throw core::VbError numbered as in ftp_errors.h. For FtpErrorServerReply the description is the
// server's reply; otherwise it is our text. A call made while another one is running (from an event handler
// during a transfer) throws FtpErrorBusy. The password never appears in an error.
class FtpSession {
public:
    enum class Mode { Active, Passive };
    struct Proxy {
        QString name;   // host[:port]; empty: the system's settings
        QString bypass; // hosts reached without the proxy, separated by ",", ";" or blanks
    };
    // Hands the next bytes to send into `buffer` (at most `capacity`) and returns how many; 0 at the end.
    using Source = std::function<qint64(char* buffer, qint64 capacity)>;
    // Takes the bytes received.
    using Sink = std::function<void(const char* data, qint64 size)>;

    explicit FtpSession(const Timeouts& timeouts = {});
    ~FtpSession();
    FtpSession(const FtpSession&) = delete;
    FtpSession& operator=(const FtpSession&) = delete;

    // Connects and logs in, closing an earlier connection first. The current directory becomes the one the
    // server puts the user in. `port` 0 takes FTP's standard port.
    void connect(const QString& host, int port, const QString& user, const QString& password, Mode mode,
                 const Proxy& proxy = {});
    // Logs out and closes the connection; nothing when none is open.
    void disconnect();
    bool isConnected() const { return transfer_ != nullptr; }

    QString currentDirectory() const { return directory_; }
    // CWD to `directory` (absolute or relative to the current one); the server's answer to PWD becomes
    // the current directory.
    void changeDirectory(const QString& directory);
    // Sends commands one after the other in the current directory ("MKD name", "DELE name", "RNFR a" and
    // "RNTO b"); the first refused one ends the call.
    void sendCommands(const QStringList& commands);
    // LIST of a directory (empty: the current one). Entries the server lists go into `entries` as they
    // are read, in its order; lines of no known form are passed over. On a failure the entries read until
    // then stay in `entries`.
    void list(const QString& directory, std::vector<FtpEntry>& entries);
    // STOR and RETR of a file named relative to the current directory (or absolute), in binary (TYPE I) or
    // ASCII (TYPE A). An exception thrown by `source` or `sink` ends the transfer and is rethrown.
    void store(const QString& remote, bool ascii, qint64 size, const Source& source);
    void retrieve(const QString& remote, bool ascii, const Sink& sink);

    // The server's last complete reply (the lines of a multi-line reply joined by line feeds).
    QString lastReply() const { return replies_.isEmpty() ? QString() : replies_.last(); }

private:
    static size_t onHeader(char* data, size_t size, size_t count, void* self);
    static size_t onRead(char* buffer, size_t size, size_t count, void* self);
    static size_t onWrite(char* data, size_t size, size_t count, void* self);

    void onReplyLine(const QString& line);
    // Throws FtpErrorBusy during another call and FtpErrorNotConnected without a connection.
    void requireConnection() const;
    // The address of a file or directory: absolute, so that libcurl enters its directory from the root.
    QByteArray urlFor(const QString& path) const;
    // The same for a file: a name that is empty or ends in "/" is refused.
    QByteArray fileUrl(const QString& path) const;
    // Runs the handle once. `commands`, when given, are sent first, after a CWD to the current directory
    // (the server may have dropped the connection and started over in the login directory). A failure
    // becomes the error this class throws.
    void perform(const QByteArray& url, const QStringList& commands, bool nobody, const Source* source = nullptr,
                 const Sink* sink = nullptr);

    Timeouts timeouts_;
    std::unique_ptr<CurlTransfer> transfer_;
    QByteArray base_; // "ftp://host:port"
    QString directory_;
    bool running_ = false;

    QStringList replies_;
    QStringList pendingLines_;
    const Source* source_ = nullptr;
    const Sink* sink_ = nullptr;
    std::exception_ptr callbackError_;
};

} // namespace net
