/*
 * Posts a body over HTTP or HTTPS and follows redirects in its own loop, with a new transfer for
 * each hop, so that the target is compared with the current address before anything is sent there.
 * The header list and body are shared by the hops, while the address and the choice of POST or GET
 * change between them. The loop ends only by returning a response or by throwing.
 */
#include "platform/net/http_post.h"

#include "platform/net/curl_string_list.h"
#include "platform/net/curl_transfer.h"
#include "platform/net/net_errors.h"

#include "core/vb_error.h"

#include <QUrl>

namespace net {
namespace {

constexpr int MaxRedirects = 10;

// libcurl may call this several times for one answer, so each piece is appended. Returning any
// other count than the one offered would make libcurl abort the transfer.
size_t collect(char* data, size_t size, size_t count, void* body)
{
    static_cast<QByteArray*>(body)->append(data, static_cast<qsizetype>(size * count));
    return size * count;
}

// Fills in the default port, so an https address without a port equals the same one with 443.
bool sameOrigin(const QUrl& a, const QUrl& b)
{
    return a.scheme() == b.scheme() && a.host() == b.host()
        && a.port(a.scheme() == u"https" ? 443 : 80) == b.port(b.scheme() == u"https" ? 443 : 80);
}

} // namespace

HttpResponse postForm(const QString& url, const QByteArray& body, const std::vector<HttpHeader>& headers,
                      const Timeouts& timeouts)
{
    CurlStringList headerList;
    for (const HttpHeader& header : headers)
        headerList.add(header.name.toUtf8() + ": " + header.value.toUtf8());
    // No "100-continue" round trip: the body is small and some servers never answer it.
    headerList.add("Expect:");

    QString address = url;
    bool post = true;
    for (int hop = 0;; ++hop) {
        CurlTransfer transfer(address, timeouts, "http,https");
        CURL* curl = transfer.handle();
        libcurl().easy_setopt(curl, CURLOPT_HTTPHEADER, headerList.list);
        if (post) {
            // The explicit size lets the body hold zero bytes. libcurl does not copy it, so `body`
            // must stay unchanged until perform returns.
            libcurl().easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
            libcurl().easy_setopt(curl, CURLOPT_POSTFIELDS, body.constData());
        } else {
            libcurl().easy_setopt(curl, CURLOPT_HTTPGET, 1L);
        }
        HttpResponse response;
        libcurl().easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
        libcurl().easy_setopt(curl, CURLOPT_WRITEDATA, &response.body);
        transfer.perform();
        libcurl().easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);

        char* location = nullptr;
        libcurl().easy_getinfo(curl, CURLINFO_REDIRECT_URL, &location);
        if (response.status < 300 || response.status > 399 || !location || !*location)
            return response;
        const QString next = QString::fromUtf8(location);
        if (!sameOrigin(QUrl(address), QUrl(next)))
            throw core::VbError(ErrorRedirectRefused, QStringLiteral("Redirect to another host refused: %1").arg(next));
        if (hop + 1 >= MaxRedirects)
            throw core::VbError(ErrorRedirectRefused, QStringLiteral("Too many redirects: %1").arg(next));
        // Once a hop has switched to GET it stays so: a 303 followed by a 307 does not send the
        // body again.
        post = post && (response.status == 307 || response.status == 308);
        address = next;
    }
}

} // namespace net
