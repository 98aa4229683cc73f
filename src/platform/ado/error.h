#pragma once

#include <QString>

#include <vector>

namespace ado {

// One provider diagnostic of a connection's Errors collection.
class Error {
public:
    Error() = default;
    Error(long number, QString description, QString sqlState, long nativeError, QString source)
        : number_(number), description_(std::move(description)), sqlState_(std::move(sqlState)),
          nativeError_(nativeError), source_(std::move(source))
    {}

    long Number() const { return number_; }
    const QString& Description() const { return description_; }
    const QString& SQLState() const { return sqlState_; }
    long NativeError() const { return nativeError_; }
    const QString& Source() const { return source_; }

private:
    long number_ = 0;
    QString description_;
    QString sqlState_;
    long nativeError_ = 0;
    QString source_;
};

// A connection's Errors: replaced as a whole by each failing provider call, kept across
// successful calls, emptied by Clear.
class ErrorCollection {
public:
    long Count() const { return static_cast<long>(items_.size()); }
    // Raises VbError 3265 for an index out of range.
    const Error& Item(long index) const;
    const Error& operator()(long index) const { return Item(index); }
    void Clear() { items_.clear(); }

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    void replace(std::vector<Error> items) { items_ = std::move(items); }

private:
    std::vector<Error> items_;
};

} // namespace ado
