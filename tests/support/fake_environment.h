#pragma once

#include "platform/sys/environment.h"

#include <QHash>

// An environment with only the variables a test sets (names match without regard to case, as on Windows).
// Installs itself for its lifetime.
class FakeEnvironment : public sys::Environment {
public:
    explicit FakeEnvironment(QString computer = QStringLiteral("caja01"), QString user = QStringLiteral("operador"))
        : computer_(std::move(computer)), user_(std::move(user)), installed_(*this)
    {}

    QString variable(const QString& name) const override { return variables_.value(name.toUpper()); }
    QString computerName() const override { return computer_; }
    QString userName() const override { return user_; }

    FakeEnvironment& set(const QString& name, const QString& value)
    {
        variables_.insert(name.toUpper(), value);
        return *this;
    }
    void setComputerName(const QString& name) { computer_ = name; }
    void setUserName(const QString& name) { user_ = name; }

private:
    QHash<QString, QString> variables_;
    QString computer_;
    QString user_;
    sys::ScopedEnvironment installed_;
};
