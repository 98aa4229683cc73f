#pragma once

#include <QByteArray>

#include <curl/curl.h>

namespace net {

// A libcurl string list (headers, recipients, FTP commands), freed with the object.
struct CurlStringList {
    curl_slist* list = nullptr;
    CurlStringList() = default;
    CurlStringList(const CurlStringList&) = delete;
    CurlStringList& operator=(const CurlStringList&) = delete;
    ~CurlStringList() { curl_slist_free_all(list); }
    void add(const QByteArray& line) { list = curl_slist_append(list, line.constData()); }
};

} // namespace net
