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
// The process's own opener in place of the desktop's wherever no other one is installed (the wiring sets it
// once; scoped test openers stay above it). Null puts the desktop's back.
void setProcessUrlOpener(UrlOpener* opener);
// Opens with the desktop's associated program, whatever opener is installed.
bool desktopOpen(const QUrl& url);
// An address ("https://...", "mailto:...") or a local file path.
bool openUrl(const QString& address);

class ScopedUrlOpener : public core::ScopedInstance<UrlOpener> {
public:
    explicit ScopedUrlOpener(UrlOpener& replacement);
};

} // namespace sys
