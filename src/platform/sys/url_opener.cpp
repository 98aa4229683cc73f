/*
 * Turns an address or a path into a QUrl and passes it to the opener in the slot, whose default
 * hands it to the process's opener or, without one, to the desktop.
 */
#include "platform/sys/url_opener.h"

#include "core/paths.h"

#include <QDesktopServices>

namespace sys {

namespace {

UrlOpener* processOpener = nullptr;

class DefaultUrlOpener : public UrlOpener {
public:
    // A process opener that wants the desktop must call desktopOpen; going through urlOpener()
    // could lead back here without end.
    bool open(const QUrl& url) override { return processOpener ? processOpener->open(url) : desktopOpen(url); }
};

UrlOpener*& current()
{
    return core::instanceSlot<UrlOpener, DefaultUrlOpener>();
}

} // namespace

UrlOpener& urlOpener()
{
    return *current();
}

void setProcessUrlOpener(UrlOpener* opener)
{
    // Only the pointer is kept, so the opener must outlive its use here.
    processOpener = opener;
}

bool desktopOpen(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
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
