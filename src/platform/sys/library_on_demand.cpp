/*
 * Loads a shared library on demand by trying its possible names in order, then has the caller's
 * `bind` fetch the functions. Only when both steps succeed is the result remembered.
 */
#include "platform/sys/library_on_demand.h"

#include <QStringList>

namespace sys {

bool LibraryLoader::load(const std::function<QString(SymbolBinder&)>& bind)
{
    // Held while `bind` runs, so other first callers wait for the outcome. The mutex is not
    // recursive: `bind` must not call load() or error() on the same loader.
    const std::lock_guard lock(mutex_);
    if (loaded_)
        return true;
    QStringList failures;
    for (const LibraryName& name : names_) {
        if (name.version < 0)
            library_.setFileName(name.name);
        else
            library_.setFileNameAndVersion(name.name, name.version);
        if (library_.load())
            break;
        failures << library_.errorString();
    }
    if (!library_.isLoaded()) {
        error_ = failures.join(QStringLiteral("; "));
        return false;
    }
    SymbolBinder binder(library_);
    const QString failure = bind(binder);
    // The library may stay loaded here, but loaded_ stays false, so the next call runs `bind`
    // again.
    if (!failure.isEmpty()) {
        error_ = library_.fileName() + QStringLiteral(": ") + failure;
        return false;
    }
    loaded_ = true;
    return true;
}

QString LibraryLoader::error() const
{
    const std::lock_guard lock(mutex_);
    return error_;
}

} // namespace sys
