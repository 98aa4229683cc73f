#include "platform/sys/url_opener.h"

#include "core/paths.h"

#include <QDesktopServices>

namespace sys {

namespace {

class DesktopUrlOpener : public UrlOpener {
public:
    bool open(const QUrl& url) override { return QDesktopServices::openUrl(url); }
};

UrlOpener*& current()
{
    return core::instanceSlot<UrlOpener, DesktopUrlOpener>();
}

} // namespace

UrlOpener& urlOpener()
{
    return *current();
}

bool openUrl(const QString& address)
{
    const QString trimmed = address.trimmed();
    // A drive letter looks like a scheme; local paths are files.
    const bool file = core::isAbsolutePath(trimmed) || !trimmed.contains(u':');
    const QUrl url = file ? QUrl::fromLocalFile(core::normalizeSeparators(trimmed)) : QUrl(trimmed, QUrl::TolerantMode);
    return url.isValid() && !trimmed.isEmpty() && urlOpener().open(url);
}

ScopedUrlOpener::ScopedUrlOpener(UrlOpener& replacement) : ScopedInstance(current(), replacement) {}

} // namespace sys
