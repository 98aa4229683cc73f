#pragma once

#include "platform/net/http_post.h"

#include <QByteArray>
#include <QString>

namespace net {

// The body of a form with one file field, byte for byte: "--" boundary, the part's head (field and file
// name, application/octet-stream) in Windows-1252, a blank line, the file's bytes unchanged, and the closing
// boundary. A double quote in the file name is written %22 and line breaks are dropped, so the name cannot
// end its header.
QByteArray multipartFileBody(const QString& field, const QString& fileName, const QByteArray& content,
                             const QString& boundary);

// POSTs that body with "Content-Type: multipart/form-data; boundary=..." and "Cache-Control: no-cache" over
// HTTPS and gives back any status; throws VbError as postForm does when no answer arrives.
HttpResponse postMultipart(const QString& url, const QString& field, const QString& fileName, const QByteArray& content,
                           const QString& boundary, const Timeouts& timeouts = {});

} // namespace net
