#pragma once

#include "platform/net/curl_library.h"

#include <QByteArray>

namespace net {

// A libcurl string list (headers, recipients, FTP commands), freed with the object.
struct CurlStringList {
    curl_slist* list = nullptr;
    CurlStringList() = default;
    CurlStringList(const CurlStringList&) = delete;
    CurlStringList& operator=(const CurlStringList&) = delete;
    // A list exists only once the library has been loaded.
    ~CurlStringList()
    {
        if (list)
            libcurl().slist_free_all(list);
    }
    void add(const QByteArray& line) { list = libcurl().slist_append(list, line.constData()); }
};

} // namespace net
