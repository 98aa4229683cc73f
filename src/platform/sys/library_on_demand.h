#pragma once

#include <QLibrary>
#include <QString>

#include <functional>
#include <mutex>
#include <vector>

namespace sys {

// One file name a library may have: QLibrary's base name and major version (negative: none, as on Windows).
struct LibraryName {
    QString name;
    int version = -1;
};

// Hands the functions of a loaded library to a table of function pointers.
class SymbolBinder {
public:
    explicit SymbolBinder(QLibrary& library) : library_(library) {}

    template <class Function>
    void operator()(Function& function, const char* name)
    {
        function = reinterpret_cast<Function>(library_.resolve(name));
        if (!function && missing_.isEmpty())
            missing_ = QString::fromLatin1(name);
    }
    // The first function not found; empty when every one was.
    const QString& missing() const { return missing_; }

private:
    QLibrary& library_;
    QString missing_;
};

// The untyped part of LibraryOnDemand.
class LibraryLoader {
public:
    explicit LibraryLoader(std::vector<LibraryName> names) : names_(std::move(names)) {}
    // Loads the first name that loads, then `bind` takes its functions and gives an error text, empty when all is
    // well. True once that has succeeded; a failure is tried again by the next call.
    bool load(const std::function<QString(SymbolBinder&)>& bind);
    QString error() const;

private:
    mutable std::mutex mutex_;
    std::vector<LibraryName> names_;
    QLibrary library_;
    bool loaded_ = false;
    QString error_;
};

// A shared library loaded by the first call that needs it instead of with the program, so the start waits neither
// for it nor for the libraries it needs in turn. Once loaded it stays: its code may run until the process ends.
// Safe to use from several threads.
template <class Functions>
class LibraryOnDemand {
public:
    using Bind = void (*)(SymbolBinder&, Functions&);
    // Prepares the library once its functions are bound; false when it refuses.
    using Start = bool (*)(const Functions&);

    LibraryOnDemand(std::vector<LibraryName> names, Bind bind, Start start = nullptr)
        : loader_(std::move(names)), bind_(bind), start_(start)
    {}

    // The library's functions; null when the library, one of its functions or its start is missing, error() says
    // which.
    const Functions* load()
    {
        const bool loaded = loader_.load([this](SymbolBinder& binder) {
            bind_(binder, functions_);
            if (!binder.missing().isEmpty())
                return QStringLiteral("it lacks %1").arg(binder.missing());
            if (start_ && !start_(functions_))
                return QStringLiteral("it could not start");
            return QString();
        });
        return loaded ? &functions_ : nullptr;
    }
    QString error() const { return loader_.error(); }

private:
    LibraryLoader loader_;
    Bind bind_;
    Start start_;
    Functions functions_{};
};

} // namespace sys
