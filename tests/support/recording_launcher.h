/*
 * Each launch a test triggers is appended to one of two lists, detached starts in one and
 * waited-for runs in the other, and answered with a prepared result. A test sets runResult before
 * the code under test calls run, then reads the lists.
 */
#pragma once

#include "platform/sys/process_launcher.h"

#include <QString>
#include <QStringList>

#include <vector>

// Records the programs the program starts instead of starting them. Installs itself for its lifetime.
class RecordingLauncher : public sys::ProcessLauncher {
public:
    RecordingLauncher() : installed_(*this) {}

    std::optional<qint64> startDetached(const QString& program, const QStringList& arguments,
                                        const QString& workingFolder) override
    {
        started.push_back({program, arguments, workingFolder});
        return 4242;
    }
    sys::ProcessResult run(const QString& program, const QStringList& arguments, int,
                           const QString& workingFolder) override
    {
        ran.push_back({program, arguments, workingFolder});
        return runResult;
    }
    bool end(qint64) override { return false; }

    struct Start {
        QString program;
        QStringList arguments;
        QString folder;
    };
    std::vector<Start> started;
    std::vector<Start> ran;
    sys::ProcessResult runResult{true, true, 0};

private:
    // Declared last so the lists and runResult already exist when the launcher is registered.
    sys::ScopedLauncher installed_;
};
