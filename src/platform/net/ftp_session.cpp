/*
 * Runs FTP commands, listings and file transfers over one libcurl handle that lives from connect()
 * to disconnect(). The public calls build an address or a command list and go through perform(),
 * which sets the options, runs the transfer and translates failures. During the run libcurl calls
 * back into the session: reply lines gather in replies_, and file data passes through the caller's
 * source or sink. running_ keeps a callback from starting a second call on the same handle.
 * directory_ is the session's own record of the current directory, from which relative paths are
 * resolved.
 */
#include "platform/net/ftp_session.h"

#include "platform/net/curl_string_list.h"
#include "platform/net/curl_transfer.h"
#include "platform/net/ftp_errors.h"
#include "platform/net/host_name.h"
#include "platform/net/net_errors.h"
#include "platform/suite/install_settings.h"
#include "platform/sys/clock.h"

#include "core/text.h"
#include "core/vb_error.h"

#include <QRegularExpression>
#include <QUrl>

namespace net {
namespace {

constexpr int StandardPort = 21;
// Setting CURLOPT_NOPROXY replaces the list that CurlTransfer has set, so bypassList() has to name
// loopback again.
const QByteArray Loopback = "127.0.0.1,localhost,::1";

core::VbError failure(long code)
{
    return core::VbError(code, ftpErrorText(code));
}

// A line break ends a command on the control connection, so text holding one would reach the
// server as two commands.
void refuseLineBreaks(const QString& text)
{
    if (text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n')) || text.contains(QChar(0)))
        throw failure(FtpErrorInvalidName);
}

// Only an explicit NO lets the login travel in clear; a blank or missing setting requires TLS.
bool tlsRequired()
{
    return !core::equalsNoCase(core::trim(suite::installSettings().value(u"FTP", u"ExigirTLS")), u"NO");
}

// A bypass list as the system's proxy settings write it ("a;b c") in libcurl's form, loopback always added.
QByteArray bypassList(const QString& bypass)
{
    static const QRegularExpression separators(QStringLiteral("[;,\\s]+"));
    QStringList hosts;
    // "a;<local> b" gives "a,b" followed by the loopback names; "<local>" is a marker of the proxy
    // settings and not a host.
    for (const QString& host : bypass.split(separators, Qt::SkipEmptyParts))
        if (host != u"<local>")
            hosts.append(host);
    hosts.append(QString::fromLatin1(Loopback));
    return hosts.join(QLatin1Char(',')).toUtf8();
}

// The directory a PWD reply names: 257 "/a/b" is the current directory (a quote inside doubled).
std::optional<QString> quotedPath(const QString& reply)
{
    // 257 "/a""b" gives /a"b: two quotes in a row stand for one, and a single quote ends the path.
    // Without a closing quote there is no result.
    if (!reply.startsWith(QStringLiteral("257")))
        return std::nullopt;
    const qsizetype open = reply.indexOf(QLatin1Char('"'));
    if (open < 0)
        return std::nullopt;
    QString path;
    for (qsizetype i = open + 1; i < reply.size(); ++i) {
        if (reply[i] != QLatin1Char('"')) {
            path += reply[i];
        } else if (i + 1 < reply.size() && reply[i + 1] == QLatin1Char('"')) {
            path += QLatin1Char('"');
            ++i;
        } else {
            return path;
        }
    }
    return std::nullopt;
}

// FTP replies that begin with 4 refuse for the moment, those with 5 for good.
bool isRefusal(const QString& reply)
{
    return reply.startsWith(QLatin1Char('4')) || reply.startsWith(QLatin1Char('5'));
}

// The number of a failure libcurl tells apart; 0 for the others, which the server's reply explains.
long codeOf(CURLcode result)
{
    // Unlike errorNumber() in curl_transfer.cpp, this separates a certificate that fails
    // verification from a TLS connection that cannot be set up.
    switch (result) {
    case CURLE_OPERATION_TIMEDOUT: return FtpErrorTimeout;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return FtpErrorNameNotResolved;
    case CURLE_COULDNT_CONNECT: return FtpErrorCannotConnect;
    case CURLE_LOGIN_DENIED: return FtpErrorLoginRefused;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS: return FtpErrorInvalidCertificate;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_USE_SSL_FAILED: return FtpErrorSecureChannel;
    default: return 0;
    }
}

// Clears the options one call set, so that the next call starts from the connection's own.
class CallOptions {
public:
    explicit CallOptions(CURL* curl) : curl_(curl) {}
    ~CallOptions()
    {
        libcurl().easy_setopt(curl_, CURLOPT_QUOTE, nullptr);
        libcurl().easy_setopt(curl_, CURLOPT_NOBODY, 0L);
        libcurl().easy_setopt(curl_, CURLOPT_UPLOAD, 0L);
        libcurl().easy_setopt(curl_, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(-1));
        libcurl().easy_setopt(curl_, CURLOPT_TRANSFERTEXT, 0L);
    }
    CallOptions(const CallOptions&) = delete;
    CallOptions& operator=(const CallOptions&) = delete;

private:
    CURL* curl_;
};

} // namespace

FtpSession::FtpSession(const Timeouts& timeouts) : timeouts_(timeouts) {}

FtpSession::~FtpSession() = default;

void FtpSession::connect(const QString& host, int port, const QString& user, const QString& password, Mode mode,
                         const Proxy& proxy)
{
    // Comes first because it throws FtpErrorBusy during a running call, before base_ or the handle
    // is touched.
    disconnect();
    const QString server = host.trimmed();
    // The host becomes part of the address below, so only a plain name may pass.
    if (!isPlainHostName(server))
        throw failure(FtpErrorNameNotResolved);
    refuseLineBreaks(user);
    refuseLineBreaks(password);
    base_ = "ftp://" + server.toUtf8() + ':' + QByteArray::number(port == 0 ? StandardPort : port);
    try {
        // Any failure to set up the transfer, such as a missing extra authority file, is reported
        // as a failure of the secure channel.
        transfer_ = std::make_unique<CurlTransfer>(QString::fromUtf8(base_ + '/'), timeouts_, "ftp");
    } catch (const core::VbError&) {
        throw failure(FtpErrorSecureChannel);
    }
    CURL* curl = transfer_->handle();
    // With no user name set, libcurl logs in as anonymous.
    if (!user.isEmpty()) {
        // The temporary byte arrays may end with the statement, because libcurl copies string
        // options.
        libcurl().easy_setopt(curl, CURLOPT_USERNAME, user.toUtf8().constData());
        libcurl().easy_setopt(curl, CURLOPT_PASSWORD, password.toUtf8().constData());
    }
    // CURLUSESSL_ALL fails when the server offers no TLS; CURLUSESSL_TRY goes on without it.
    libcurl().easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(tlsRequired() ? CURLUSESSL_ALL : CURLUSESSL_TRY));
    libcurl().easy_setopt(curl, CURLOPT_FTPSSLAUTH, static_cast<long>(CURLFTPAUTH_TLS));
    libcurl().easy_setopt(curl, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_SINGLECWD));
    // "-" asks for active mode with the machine's default address; a null pointer leaves libcurl
    // in passive mode.
    libcurl().easy_setopt(curl, CURLOPT_FTPPORT, mode == Mode::Active ? "-" : nullptr);
    libcurl().easy_setopt(curl, CURLOPT_HEADERFUNCTION, onHeader);
    libcurl().easy_setopt(curl, CURLOPT_HEADERDATA, this);
    libcurl().easy_setopt(curl, CURLOPT_READFUNCTION, onRead);
    libcurl().easy_setopt(curl, CURLOPT_READDATA, this);
    libcurl().easy_setopt(curl, CURLOPT_WRITEFUNCTION, onWrite);
    libcurl().easy_setopt(curl, CURLOPT_WRITEDATA, this);
    const QString proxyName = proxy.name.trimmed();
    if (!proxyName.isEmpty()) {
        libcurl().easy_setopt(curl, CURLOPT_PROXY, proxyName.toUtf8().constData());
        // The tunnel carries real FTP through the proxy; without it an HTTP proxy would be sent
        // HTTP requests for ftp addresses, and commands such as CWD could not be used.
        libcurl().easy_setopt(curl, CURLOPT_HTTPPROXYTUNNEL, 1L);
        libcurl().easy_setopt(curl, CURLOPT_NOPROXY, bypassList(proxy.bypass).constData());
    }
    // If the login fails, currentDirectory() is then empty and does not show a directory of the
    // earlier server.
    directory_.clear();
    try {
        // libcurl connects only when a transfer runs, so this one, without a body, does the login
        // and reports its errors here.
        perform(base_ + '/', {}, true);
    } catch (...) {
        // isConnected() goes by this pointer, so a failed login must not leave it set.
        transfer_.reset();
        throw;
    }
    char* entryPath = nullptr;
    // The text belongs to the handle and is copied at once; a server that reports no directory
    // counts as being in "/".
    libcurl().easy_getinfo(curl, CURLINFO_FTP_ENTRY_PATH, &entryPath);
    directory_ = entryPath && *entryPath ? QString::fromUtf8(entryPath) : QStringLiteral("/");
}

void FtpSession::disconnect()
{
    // A callback runs inside libcurl, and destroying the handle there would pull it away from the
    // running transfer.
    if (running_)
        throw failure(FtpErrorBusy);
    transfer_.reset();
}

void FtpSession::changeDirectory(const QString& directory)
{
    // From "/a", a change to "b" sends CWD /a, CWD b and PWD, and the answer 257 "/a/b" becomes
    // directory_.
    perform(base_ + '/', {QStringLiteral("CWD ") + directory, QStringLiteral("PWD")}, true);
    // Searches from the end, because the login of a reopened connection can bring an earlier 257
    // reply. If none can be read, directory_ stays as it was.
    for (qsizetype i = replies_.size() - 1; i >= 0; --i) {
        if (const std::optional<QString> path = quotedPath(replies_[i])) {
            directory_ = *path;
            return;
        }
    }
}

void FtpSession::sendCommands(const QStringList& commands)
{
    perform(base_ + '/', commands, true);
}

void FtpSession::list(const QString& directory, std::vector<FtpEntry>& entries)
{
    QByteArray received;
    const QDate today = sys::clock().now().toUTC().date();
    auto takeLines = [&] {
        qsizetype end;
        // A block can end in the middle of a line, so the remainder waits in `received` for the
        // next one. Cutting at the byte '\n' before decoding also keeps a UTF-8 character whole
        // when two blocks share it.
        while ((end = received.indexOf('\n')) >= 0) {
            const QString line = QString::fromUtf8(received.left(end)).remove(QLatin1Char('\r'));
            received.remove(0, end + 1);
            if (std::optional<FtpEntry> entry = parseListLine(line, today))
                entries.push_back(std::move(*entry));
        }
    };
    const Sink collect = [&](const char* data, qint64 size) {
        received.append(data, size);
        takeLines();
    };
    const QString path = directory.isEmpty() ? directory_ : directory;
    QByteArray url = urlFor(path);
    // The final slash makes libcurl list the directory; without it the last part would be fetched
    // as a file.
    if (!url.endsWith('/'))
        url += '/';
    perform(url, {}, false, nullptr, &collect);
    // Completes a last line that came without a line feed; otherwise it only adds a blank line,
    // which gives no entry.
    received += '\n';
    takeLines();
}

void FtpSession::store(const QString& remote, bool ascii, qint64 size, const Source& source)
{
    const QByteArray url = fileUrl(remote);
    // perform() checks this again, but here it must come before the handle is used: there may be
    // none, or its options may belong to a running transfer.
    requireConnection();
    CURL* curl = transfer_->handle();
    // Declared before the options are set, so they are cleared even when perform() throws.
    CallOptions reset(curl);
    libcurl().easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    libcurl().easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(size));
    libcurl().easy_setopt(curl, CURLOPT_TRANSFERTEXT, ascii ? 1L : 0L);
    perform(url, {}, false, &source, nullptr);
}

void FtpSession::retrieve(const QString& remote, bool ascii, const Sink& sink)
{
    const QByteArray url = fileUrl(remote);
    // As in store(), the check has to come before handle() and before any option changes.
    requireConnection();
    CURL* curl = transfer_->handle();
    CallOptions reset(curl);
    libcurl().easy_setopt(curl, CURLOPT_TRANSFERTEXT, ascii ? 1L : 0L);
    perform(url, {}, false, nullptr, &sink);
}

void FtpSession::requireConnection() const
{
    if (running_)
        throw failure(FtpErrorBusy);
    if (!transfer_)
        throw failure(FtpErrorNotConnected);
}

QByteArray FtpSession::urlFor(const QString& path) const
{
    refuseLineBreaks(path);
    const QString full = path.startsWith(QLatin1Char('/')) ? path : directory_ + QLatin1Char('/') + path;
    QByteArrayList segments;
    for (const QString& segment : full.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        segments.append(QUrl::toPercentEncoding(segment));
    // "%2F" makes the path absolute: libcurl sends "CWD /a/b" rather than going from the login directory.
    return base_ + "/%2F" + segments.join('/');
}

QByteArray FtpSession::fileUrl(const QString& path) const
{
    if (path.endsWith(QLatin1Char('/')) || path.trimmed().isEmpty())
        throw failure(FtpErrorInvalidName);
    return urlFor(path);
}

void FtpSession::perform(const QByteArray& url, const QStringList& commands, bool nobody, const Source* source,
                         const Sink* sink)
{
    // Comes before any member changes, so a refused nested call leaves the replies and callbacks
    // of the running one intact.
    requireConnection();
    CurlStringList quote;
    if (!commands.isEmpty()) {
        if (!directory_.isEmpty())
            quote.add("CWD " + directory_.toUtf8());
        for (const QString& command : commands) {
            refuseLineBreaks(command);
            quote.add(command.toUtf8());
        }
    }
    CURL* curl = transfer_->handle();
    // libcurl does not copy the quote list. `reset` is declared after `quote` and so ends first,
    // which takes the list off the handle while it still exists.
    CallOptions reset(curl);
    libcurl().easy_setopt(curl, CURLOPT_URL, url.constData());
    libcurl().easy_setopt(curl, CURLOPT_QUOTE, quote.list);
    libcurl().easy_setopt(curl, CURLOPT_NOBODY, nobody ? 1L : 0L);

    replies_.clear();
    pendingLines_.clear();
    callbackError_ = nullptr;
    // Ties the busy flag and the callback pointers to this scope, so that they are cleared on
    // success and on an exception alike; the pointers are valid only during the call.
    struct Running {
        FtpSession& session;
        Running(FtpSession& s, const Source* source, const Sink* sink) : session(s)
        {
            session.running_ = true;
            session.source_ = source;
            session.sink_ = sink;
        }
        ~Running()
        {
            session.running_ = false;
            session.source_ = nullptr;
            session.sink_ = nullptr;
        }
    } running(*this, source, sink);
    try {
        transfer_->perform();
    } catch (const core::VbError& error) {
        // Checked first: libcurl saw only an aborted transfer, while the caller should get the
        // exception its own source or sink threw.
        if (callbackError_)
            std::rethrow_exception(callbackError_);
        // An idle timeout ends in libcurl's abort code, for which codeOf() gives 0, so it is
        // recognised by the number CurlTransfer has thrown.
        if (error.number() == ErrorTimeout)
            throw failure(FtpErrorTimeout);
        if (transfer_->lastResult() == CURLE_USE_SSL_FAILED)
            throw core::VbError(FtpErrorSecureChannel, ftpTlsNotOfferedText());
        if (const long code = codeOf(transfer_->lastResult()))
            throw failure(code);
        // Reached only when libcurl's code says nothing more exact, as for a refused command; the
        // reply then serves as the explanation.
        if (isRefusal(lastReply()))
            throw core::VbError(FtpErrorServerReply, lastReply());
        throw failure(FtpErrorConnectionAborted);
    }
}

size_t FtpSession::onHeader(char* data, size_t size, size_t count, void* self)
{
    const QByteArray line = QByteArray(data, static_cast<qsizetype>(size * count)).trimmed();
    static_cast<FtpSession*>(self)->onReplyLine(QString::fromUtf8(line));
    return size * count;
}

// Joins the lines of one reply. "230-Welcome" opens it, "Hello" is added although it has no code,
// and "230 Done" closes it because its code equals that of the first line. A single "226 Done"
// opens and closes a reply at once.
void FtpSession::onReplyLine(const QString& line)
{
    const bool coded = line.size() >= 3 && line[0].isDigit() && line[1].isDigit() && line[2].isDigit();
    if (pendingLines_.isEmpty() && !coded)
        return; // not a reply: libcurl's own lines about a file
    pendingLines_.append(line);
    // A reply ends with a line of its code and a blank ("226 Done"); "226-" lines come before it.
    const bool last =
        coded && (line.size() == 3 || line[3] == QLatin1Char(' ')) && line.left(3) == pendingLines_.first().left(3);
    if (last) {
        replies_.append(pendingLines_.join(QLatin1Char('\n')));
        pendingLines_.clear();
    }
}

size_t FtpSession::onRead(char* buffer, size_t size, size_t count, void* self)
{
    auto& session = *static_cast<FtpSession*>(self);
    // 0 tells libcurl that there is no more data to send.
    if (!session.source_)
        return 0;
    try {
        return static_cast<size_t>((*session.source_)(buffer, static_cast<qint64>(size * count)));
    } catch (...) {
        // An exception must not pass through libcurl's C code, so it is kept here and perform()
        // throws it again once libcurl has returned.
        session.callbackError_ = std::current_exception();
        return CURL_READFUNC_ABORT;
    }
}

size_t FtpSession::onWrite(char* data, size_t size, size_t count, void* self)
{
    auto& session = *static_cast<FtpSession*>(self);
    // Without a sink the bytes are dropped, but they are reported as taken so that the transfer
    // goes on.
    if (!session.sink_)
        return size * count;
    try {
        (*session.sink_)(data, static_cast<qint64>(size * count));
        return size * count;
    } catch (...) {
        session.callbackError_ = std::current_exception();
        // A count other than the one delivered makes libcurl stop with a write error.
        return 0;
    }
}

} // namespace net
