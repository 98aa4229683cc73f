#pragma once

#include "platform/net/curl_library.h"
#include "platform/net/timeouts.h"

#include <QByteArray>
#include <QString>

#include <chrono>

namespace net {

// One libcurl transfer set up as every network call of the program needs it: certificates always
// verified (the system's authorities plus the one extra file that brenvat.conf names in [TLS] ArchivoCA),
// only the protocols the caller allows, no redirect followed by libcurl, loopback never through a proxy,
// and the time limits of `Timeouts`. The caller adds what its protocol needs through handle().
class CurlTransfer {
public:
    // `protocols` as libcurl lists them ("http,https", "smtp,smtps"). Throws VbError when the extra
    // authority file is named but missing.
    CurlTransfer(const QString& url, const Timeouts& timeouts, const char* protocols);
    ~CurlTransfer();
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    CURL* handle() const { return curl_; }

    // Runs the transfer; throws VbError (net_errors.h) with libcurl's explanation when it fails.
    void perform();
    // libcurl's own result of the last perform(), for callers whose protocol tells more failures apart.
    CURLcode lastResult() const { return result_; }

private:
    static int onProgress(void* self, curl_off_t downloadTotal, curl_off_t downloadNow, curl_off_t uploadTotal,
                          curl_off_t uploadNow);

    using Clock = std::chrono::steady_clock;

    CURL* curl_;
    Timeouts timeouts_;
    QByteArray url_;
    QByteArray extraAuthority_;
    char error_[CURL_ERROR_SIZE] = {};
    // Wall-clock progress of the transfer: real time, not the program's clock (a test's fake clock
    // must not stop a real socket from timing out).
    Clock::time_point lastActivity_;
    curl_off_t lastUp_ = 0;
    curl_off_t lastDown_ = 0;
    bool timedOut_ = false;
    CURLcode result_ = CURLE_OK;
};

} // namespace net
