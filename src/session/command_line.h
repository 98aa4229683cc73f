#pragma once

#include <QString>

#include <optional>

namespace session {

// The program's arguments (without the program's name) joined by blanks: the raw command line the
// start-up reads.
QString commandLine();

// Sets the command line for a scope (tests).
class ScopedCommandLine {
public:
    explicit ScopedCommandLine(const QString& line);
    ~ScopedCommandLine();
    ScopedCommandLine(const ScopedCommandLine&) = delete;
    ScopedCommandLine& operator=(const ScopedCommandLine&) = delete;

private:
    std::optional<QString> previous_;
};

} // namespace session
