#pragma once

#include "platform/net/timeouts.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace net {

struct HttpHeader {
    QString name;
    QString value;
};

struct HttpResponse {
    long status = 0;
    QByteArray body;
};

// Sends `body` by POST and waits for the answer (any status comes back; the caller judges it). A redirect is
// followed only to the same scheme, host and port, at most ten times; 307 and 308 send the body again,
// the others fetch the new address. Throws VbError (net_errors.h) when no answer arrives: the host not
// found, refused, a certificate that does not verify, a time limit, a redirect elsewhere.
HttpResponse postForm(const QString& url, const QByteArray& body, const std::vector<HttpHeader>& headers,
                      const Timeouts& timeouts = {});

} // namespace net
