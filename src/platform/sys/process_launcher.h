#pragma once

#include "core/scoped_instance.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace sys {

struct ProcessResult {
    bool started = false;
    bool finished = false; // false when the time limit ended it
    int exitCode = -1;
    // What the program wrote to its standard output and standard error while it ran.
    QByteArray standardOutput;
    QByteArray standardError;
};

// Starts other programs with argument lists (never one command text). Tests may install another.
class ProcessLauncher {
public:
    virtual ~ProcessLauncher() = default;
    // Starts the program on its own, not waiting; its process id, or nullopt when it could not start.
    virtual std::optional<qint64> startDetached(const QString& program, const QStringList& arguments,
                                                const QString& workingFolder = {}) = 0;
    // Runs the program and waits for it at most `timeoutMs`; past that the child is ended.
    virtual ProcessResult run(const QString& program, const QStringList& arguments, int timeoutMs,
                              const QString& workingFolder = {}) = 0;
    // Ends a program that startDetached started (and only such a one); false when it is not ours.
    virtual bool end(qint64 processId) = 0;
};

ProcessLauncher& launcher();

class ScopedLauncher : public core::ScopedInstance<ProcessLauncher> {
public:
    explicit ScopedLauncher(ProcessLauncher& replacement);
};

} // namespace sys
