/*
 * Makes one HTTPS-only request without a body and reduces the outcome to a bool: a 301 or 404
 * gives false just as a thrown VbError does.
 */
#include "platform/net/http_head.h"

#include "platform/net/curl_transfer.h"

#include "core/vb_error.h"

namespace net {

bool head(const QString& url, const Timeouts& timeouts)
{
    try {
        CurlTransfer transfer(url, timeouts, "https");
        libcurl().easy_setopt(transfer.handle(), CURLOPT_NOBODY, 1L);
        transfer.perform();
        long status = 0;
        libcurl().easy_getinfo(transfer.handle(), CURLINFO_RESPONSE_CODE, &status);
        return status >= 200 && status <= 299;
    } catch (const core::VbError&) {
        return false;
    }
}

} // namespace net
