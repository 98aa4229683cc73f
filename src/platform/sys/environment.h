#pragma once

#include "core/scoped_instance.h"

#include <QString>

namespace sys {

// The process environment and the names of the computer and of the user running the program;
// tests install a fake one.
class Environment {
public:
    virtual ~Environment() = default;
    // The variable's value, "" when it is not set.
    virtual QString variable(const QString& name) const = 0;
    virtual QString computerName() const = 0;
    // The operating-system user's login name.
    virtual QString userName() const = 0;
};

Environment& environment();

class ScopedEnvironment : public core::ScopedInstance<Environment> {
public:
    explicit ScopedEnvironment(Environment& replacement);
};

} // namespace sys
