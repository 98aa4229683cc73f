#include "platform/net/curl_library.h"

#include "platform/net/net_errors.h"

#include "core/vb_error.h"

#include <QLibrary>

#include <mutex>

namespace net {
namespace {

class Loader {
public:
    // Null while the library or one of its functions is missing.
    const CurlLibrary* load()
    {
        const std::lock_guard lock(mutex_);
        if (loaded_)
            return &functions_;
        library_.setFileNameAndVersion(QStringLiteral("curl"), 4);
        if (!library_.load()) {
            error_ = library_.errorString();
            return nullptr;
        }
        bool complete = true;
        const auto resolve = [&](auto& function, const char* name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(library_.resolve(name));
            complete = complete && function;
        };
        CurlLibrary& f = functions_;
        resolve(f.global_init, "curl_global_init");
        resolve(f.easy_init, "curl_easy_init");
        resolve(f.easy_setopt, "curl_easy_setopt");
        resolve(f.easy_getinfo, "curl_easy_getinfo");
        resolve(f.easy_perform, "curl_easy_perform");
        resolve(f.easy_cleanup, "curl_easy_cleanup");
        resolve(f.easy_strerror, "curl_easy_strerror");
        resolve(f.slist_append, "curl_slist_append");
        resolve(f.slist_free_all, "curl_slist_free_all");
        resolve(f.mime_init, "curl_mime_init");
        resolve(f.mime_free, "curl_mime_free");
        resolve(f.mime_addpart, "curl_mime_addpart");
        resolve(f.mime_data, "curl_mime_data");
        resolve(f.mime_type, "curl_mime_type");
        resolve(f.mime_encoder, "curl_mime_encoder");
        resolve(f.mime_filename, "curl_mime_filename");
        resolve(f.mime_subparts, "curl_mime_subparts");
        if (!complete) {
            error_ = QStringLiteral("%1 lacks a function the program needs").arg(library_.fileName());
            return nullptr;
        }
        if (f.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            error_ = QStringLiteral("%1 could not start").arg(library_.fileName());
            return nullptr;
        }
        loaded_ = true;
        return &functions_;
    }

    QString error() const
    {
        const std::lock_guard lock(mutex_);
        return error_;
    }

private:
    mutable std::mutex mutex_;
    QLibrary library_;
    CurlLibrary functions_{};
    bool loaded_ = false;
    QString error_;
};

} // namespace

const CurlLibrary& libcurl()
{
    // Never unloaded: transfers may still run while static objects are destroyed at exit.
    static auto* loader = new Loader;
    if (const CurlLibrary* functions = loader->load())
        return *functions;
    throw core::VbError(ErrorConnectionAborted,
                        QStringLiteral("The network library could not be loaded: %1").arg(loader->error()));
}

} // namespace net
