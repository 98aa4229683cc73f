/*
 * Wraps one libcurl easy handle with the options, time limits and error numbers that the program's
 * network calls share. The constructor finds the extra authority file and sets the handle up; the
 * caller then adds options through handle() and runs perform(). While libcurl works, it calls
 * onProgress(), which watches for idle time and shares lastActivity_, the byte counts and
 * timedOut_ with perform(). When a run fails, perform() turns the flag or libcurl's code into a
 * VbError. libcurl holds pointers into the object, so the object has to stay in place until the
 * handle is cleaned up.
 */
#include "platform/net/curl_transfer.h"

#include "platform/net/net_errors.h"
#include "platform/suite/install_settings.h"
#include "platform/sys/folders.h"

#include "core/paths.h"
#include "core/text.h"
#include "core/vb_error.h"

namespace net {
namespace {

// The extra authority file of [TLS] ArchivoCA, relative names taken from the program folder; empty when none
// is named.
QByteArray extraAuthorityFile()
{
    const QString named = core::trim(suite::installSettings().value(u"TLS", u"ArchivoCA"));
    if (named.isEmpty())
        return {};
    const QString path = core::isAbsolutePath(named) ? named : core::joinPath(sys::programFolder(), named);
    const std::optional<QString> found = core::findPathNoCase(path);
    if (!found)
        throw core::VbError(
            ErrorSecureFailure,
            QStringLiteral("The certificate authority file %1 ([TLS] ArchivoCA) does not exist").arg(path));
    return found->toLocal8Bit();
}

// Adds the extra authority to those the TLS library trusts by default, rather than replacing them.
CURLcode addExtraAuthority(CURL*, void* sslContext, void* file)
{
    X509_STORE* store = libcurl().SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(sslContext));
    return libcurl().X509_STORE_load_file(store, static_cast<const QByteArray*>(file)->constData()) == 1
        ? CURLE_OK
        : CURLE_SSL_CACERT_BADFILE;
}

long errorNumber(CURLcode code)
{
    // Failures of certificates and of the TLS handshake share one number here, while a code not
    // listed counts as an aborted connection.
    switch (code) {
    case CURLE_OPERATION_TIMEDOUT: return ErrorTimeout;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return ErrorNameNotResolved;
    case CURLE_COULDNT_CONNECT: return ErrorCannotConnect;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_USE_SSL_FAILED: return ErrorSecureFailure;
    default: return ErrorConnectionAborted;
    }
}

} // namespace

CurlTransfer::CurlTransfer(const QString& url, const Timeouts& timeouts, const char* protocols)
    : curl_(nullptr), timeouts_(timeouts), url_(url.toUtf8()), extraAuthority_(extraAuthorityFile())
{
    curl_ = libcurl().easy_init();
    if (!curl_)
        throw core::VbError(ErrorConnectionAborted, QStringLiteral("The network library could not start"));
    libcurl().easy_setopt(curl_, CURLOPT_URL, url_.constData());
    // libcurl keeps this pointer and writes to it during a transfer, so the buffer is a member and
    // not a local.
    libcurl().easy_setopt(curl_, CURLOPT_ERRORBUFFER, error_);
    // Without this, libcurl may use signals for its timeouts, which is unsafe in a program with
    // several threads.
    libcurl().easy_setopt(curl_, CURLOPT_NOSIGNAL, 1L);
    libcurl().easy_setopt(curl_, CURLOPT_PROTOCOLS_STR, protocols);
    libcurl().easy_setopt(curl_, CURLOPT_FOLLOWLOCATION, 0L);
    libcurl().easy_setopt(curl_, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
    libcurl().easy_setopt(curl_, CURLOPT_SSL_VERIFYPEER, 1L);
    libcurl().easy_setopt(curl_, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!extraAuthority_.isEmpty()) {
        libcurl().easy_setopt(curl_, CURLOPT_SSL_CTX_FUNCTION, addExtraAuthority);
        // Only the address is passed, and addExtraAuthority() reads it when a TLS connection is
        // set up, long after this constructor has returned.
        libcurl().easy_setopt(curl_, CURLOPT_SSL_CTX_DATA, &extraAuthority_);
    }
    // libcurl has one limit for name lookup and connection together, so the two are added: 5000
    // and 10000 ms give 15000.
    libcurl().easy_setopt(curl_, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeouts.resolveMs + timeouts.connectMs));
    // libcurl calls onProgress() only while this option is 0, so the idle limits depend on it.
    libcurl().easy_setopt(curl_, CURLOPT_NOPROGRESS, 0L);
    libcurl().easy_setopt(curl_, CURLOPT_XFERINFOFUNCTION, onProgress);
    libcurl().easy_setopt(curl_, CURLOPT_XFERINFODATA, this);
}

CurlTransfer::~CurlTransfer()
{
    libcurl().easy_cleanup(curl_);
}

int CurlTransfer::onProgress(void* self, curl_off_t, curl_off_t downloadNow, curl_off_t uploadTotal,
                             curl_off_t uploadNow)
{
    auto& transfer = *static_cast<CurlTransfer*>(self);
    const Clock::time_point now = Clock::now();
    if (uploadNow != transfer.lastUp_ || downloadNow != transfer.lastDown_) {
        transfer.lastUp_ = uploadNow;
        transfer.lastDown_ = downloadNow;
        transfer.lastActivity_ = now;
    }
    // With 400 of 1000 bytes sent the send limit applies; at 1000 of 1000, or with no upload size
    // known, the wait is for the server and the receive limit applies.
    const bool sending = uploadTotal > 0 && uploadNow < uploadTotal;
    const auto limit = std::chrono::milliseconds(sending ? transfer.timeouts_.sendMs : transfer.timeouts_.receiveMs);
    // perform() sets lastActivity_ in the future, so until that moment the difference is negative
    // and nothing times out here.
    if (now - transfer.lastActivity_ <= limit)
        return 0;
    // The 1 makes libcurl stop with its general code for a callback abort, so the flag is what
    // tells perform() that time ran out.
    transfer.timedOut_ = true;
    return 1;
}

void CurlTransfer::perform()
{
    // The connection has its own limit; the idle limits count from when it may be done at the latest.
    lastActivity_ = Clock::now() + std::chrono::milliseconds(timeouts_.resolveMs + timeouts_.connectMs);
    lastUp_ = lastDown_ = 0;
    timedOut_ = false;
    // A handle can run more than once, and text left by an earlier failure would otherwise be
    // taken for this one's.
    error_[0] = '\0';
    const CURLcode code = libcurl().easy_perform(curl_);
    result_ = code;
    if (code == CURLE_OK)
        return;
    if (timedOut_)
        throw core::VbError(ErrorTimeout,
                            QStringLiteral("The operation timed out: no answer from %1").arg(QString::fromUtf8(url_)));
    const QString detail = error_[0] ? QString::fromUtf8(error_) : QString::fromUtf8(libcurl().easy_strerror(code));
    throw core::VbError(errorNumber(code), detail);
}

} // namespace net
