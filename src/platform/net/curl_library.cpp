/*
 * Fills a table of libcurl and OpenSSL function pointers at run time and hands it to callers.
 * libcurl() keeps one loader for the whole process and gives it two callbacks: bind looks up the
 * functions by name, and start initialises the library through the pointers bind has set. Callers
 * get either a usable table or a VbError, so they need no null check.
 */
#include "platform/net/curl_library.h"

#include "platform/net/net_errors.h"
#include "platform/sys/library_on_demand.h"

#include "core/vb_error.h"

namespace net {
namespace {

// Inside the body, bind is the parameter, which hides this function's own name. A misspelt symbol
// string still compiles and shows up only at run time.
void bind(sys::SymbolBinder& bind, CurlLibrary& f)
{
    bind(f.global_init, "curl_global_init");
    bind(f.easy_init, "curl_easy_init");
    bind(f.easy_setopt, "curl_easy_setopt");
    bind(f.easy_getinfo, "curl_easy_getinfo");
    bind(f.easy_perform, "curl_easy_perform");
    bind(f.easy_cleanup, "curl_easy_cleanup");
    bind(f.easy_strerror, "curl_easy_strerror");
    bind(f.slist_append, "curl_slist_append");
    bind(f.slist_free_all, "curl_slist_free_all");
    bind(f.mime_init, "curl_mime_init");
    bind(f.mime_free, "curl_mime_free");
    bind(f.mime_addpart, "curl_mime_addpart");
    bind(f.mime_data, "curl_mime_data");
    bind(f.mime_type, "curl_mime_type");
    bind(f.mime_encoder, "curl_mime_encoder");
    bind(f.mime_filename, "curl_mime_filename");
    bind(f.mime_subparts, "curl_mime_subparts");
    // Found among the libraries libcurl loaded for its secure connections.
    bind(f.SSL_CTX_get_cert_store, "SSL_CTX_get_cert_store");
    bind(f.X509_STORE_load_file, "X509_STORE_load_file");
}

bool start(const CurlLibrary& f)
{
    // Calls through the table, so global_init must already be bound.
    return f.global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
}

} // namespace

const CurlLibrary& libcurl()
{
    // Never destroyed: transfers may still run while static objects are destroyed at exit.
#ifdef Q_OS_WIN
    static auto* library = new sys::LibraryOnDemand<CurlLibrary>({{QStringLiteral("libcurl")}}, bind, start);
#else
    static auto* library = new sys::LibraryOnDemand<CurlLibrary>({{QStringLiteral("curl"), 4}}, bind, start);
#endif
    if (const CurlLibrary* functions = library->load())
        return *functions;
    // The loader object stays in place after a failure, and its own error text goes into the
    // message.
    throw core::VbError(ErrorConnectionAborted,
                        QStringLiteral("The network library could not be loaded: %1").arg(library->error()));
}

} // namespace net
