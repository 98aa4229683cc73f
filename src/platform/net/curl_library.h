#pragma once

#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

namespace net {

// The libcurl functions the program calls. The library, with the many libraries it needs in turn, is loaded
// by the first network call instead of with the program, so the start does not wait for it.
struct CurlLibrary {
    decltype(&::curl_global_init) global_init;
    decltype(&::curl_easy_init) easy_init;
    decltype(&::curl_easy_setopt) easy_setopt;
    decltype(&::curl_easy_getinfo) easy_getinfo;
    decltype(&::curl_easy_perform) easy_perform;
    decltype(&::curl_easy_cleanup) easy_cleanup;
    decltype(&::curl_easy_strerror) easy_strerror;
    decltype(&::curl_slist_append) slist_append;
    decltype(&::curl_slist_free_all) slist_free_all;
    decltype(&::curl_mime_init) mime_init;
    decltype(&::curl_mime_free) mime_free;
    decltype(&::curl_mime_addpart) mime_addpart;
    decltype(&::curl_mime_data) mime_data;
    decltype(&::curl_mime_type) mime_type;
    decltype(&::curl_mime_encoder) mime_encoder;
    decltype(&::curl_mime_filename) mime_filename;
    decltype(&::curl_mime_subparts) mime_subparts;
    // The secure connections' library, which libcurl brings along.
    decltype(&::SSL_CTX_get_cert_store) SSL_CTX_get_cert_store;
    decltype(&::X509_STORE_load_file) X509_STORE_load_file;
};

// Loads and initialises libcurl on the first call. Throws VbError (net_errors.h) when it cannot be loaded;
// a later call tries again.
const CurlLibrary& libcurl();

} // namespace net
