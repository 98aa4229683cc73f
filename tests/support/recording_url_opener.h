#pragma once

#include "platform/sys/url_opener.h"

#include <vector>

// Records the addresses the program opens instead of opening them. Installs itself for its lifetime.
class RecordingUrlOpener : public sys::UrlOpener {
public:
    RecordingUrlOpener() : installed_(*this) {}

    bool open(const QUrl& url) override
    {
        opened.push_back(url);
        return succeed;
    }

    std::vector<QUrl> opened;
    bool succeed = true;

private:
    sys::ScopedUrlOpener installed_;
};
