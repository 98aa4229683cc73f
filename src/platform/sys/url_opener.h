#pragma once

#include "core/scoped_instance.h"

#include <QUrl>

namespace sys {

// Opens an address or a document with the program the desktop associates with it. Tests install another.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // True when the desktop accepted it.
    virtual bool open(const QUrl& url) = 0;
};

UrlOpener& urlOpener();
// An address ("https://...", "mailto:...") or a local file path.
bool openUrl(const QString& address);

class ScopedUrlOpener : public core::ScopedInstance<UrlOpener> {
public:
    explicit ScopedUrlOpener(UrlOpener& replacement);
};

} // namespace sys
