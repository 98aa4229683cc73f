#pragma once

#include <QString>

#include <exception>
#include <string>

namespace core {

// A run-time error as the suite's runtime reports it: number, description and source.
class VbError : public std::exception {
public:
    VbError(long number, QString description, QString source = {})
        : number_(number), description_(std::move(description)), source_(std::move(source)),
          what_(description_.toStdString())
    {}

    long number() const { return number_; }
    const QString& description() const { return description_; }
    const QString& source() const { return source_; }
    const char* what() const noexcept override { return what_.c_str(); }

private:
    long number_;
    QString description_;
    QString source_;
    std::string what_;
};

} // namespace core
