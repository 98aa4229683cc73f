/*
 * Builds a form body with one file in memory and passes it to postForm, which does the sending and
 * follows redirects. The same boundary goes into the body and the Content-Type header, since the
 * receiver splits the body by what the header announces.
 */
#include "platform/net/multipart_upload.h"

#include "platform/net/net_errors.h"

#include "core/vb_error.h"
#include "core/windows1252.h"

namespace net {

// The caller must pick a boundary that does not occur in `content`, or the receiver would end the
// part there.
QByteArray multipartFileBody(const QString& field, const QString& fileName, const QByteArray& content,
                             const QString& boundary)
{
    QString name = fileName;
    name.remove(QLatin1Char('\r'));
    name.remove(QLatin1Char('\n'));
    name.replace(QLatin1Char('"'), QStringLiteral("%22"));
    const QString head = QStringLiteral("--") + boundary + QStringLiteral("\r\n")
        + QStringLiteral("Content-Disposition: form-data; name=\"") + field + QStringLiteral("\"; filename=\"") + name
        + QStringLiteral("\"\r\n") + QStringLiteral("Content-Type: application/octet-stream\r\n\r\n");
    // The leading line break belongs to the boundary, not to the file.
    const QString tail = QStringLiteral("\r\n--") + boundary + QStringLiteral("--\r\n");
    return core::toWindows1252(head) + content + core::toWindows1252(tail);
}

HttpResponse postMultipart(const QString& url, const QString& field, const QString& fileName, const QByteArray& content,
                           const QString& boundary, const Timeouts& timeouts)
{
    // Checked here because postForm itself also accepts plain http.
    if (!url.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive))
        throw core::VbError(ErrorConnectionAborted, QStringLiteral("Only HTTPS addresses are used: %1").arg(url));
    return postForm(url, multipartFileBody(field, fileName, content, boundary),
                    {{QStringLiteral("Content-Type"), QStringLiteral("multipart/form-data; boundary=") + boundary},
                     {QStringLiteral("Cache-Control"), QStringLiteral("no-cache")}},
                    timeouts);
}

} // namespace net
