/*
 * Runs child programs in two ways: detached, where just the process id is kept, or attached, where
 * the caller waits and gets the exit code and both output streams. Callers go through launcher(),
 * which follows a slot that ScopedLauncher can point at a replacement. A detached start records
 * its id in the launcher object, and end() acts on recorded ids alone, so both calls must reach
 * the same object.
 */
#include "platform/sys/process_launcher.h"

#include <QEventLoop>
#include <QProcess>
#include <QSet>
#include <QTimer>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/types.h>
#endif

namespace sys {

namespace {

constexpr int KillWaitMs = 5000;

// The windows keep painting and their timers run while the child works; the user's input waits, so that
// nothing is started twice meanwhile.
bool waitLettingWindowsPaint(QProcess& process, int timeoutMs)
{
    QEventLoop wait;
    QObject::connect(&process, &QProcess::finished, &wait, &QEventLoop::quit);
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &wait, &QEventLoop::quit);
    limit.start(timeoutMs);
    // A child that ended before the connections were made sends no further signal; without this
    // test the loop would run until the limit.
    if (process.state() != QProcess::NotRunning)
        wait.exec(QEventLoop::ExcludeUserInputEvents);
    return process.state() == QProcess::NotRunning;
}

class SystemLauncher : public ProcessLauncher {
public:
    std::optional<qint64> startDetached(const QString& program, const QStringList& arguments,
                                        const QString& workingFolder) override
    {
        qint64 pid = 0;
        if (!QProcess::startDetached(program, arguments, workingFolder, &pid))
            return std::nullopt;
        started_.insert(pid);
        return pid;
    }

    ProcessResult run(const QString& program, const QStringList& arguments, int timeoutMs,
                      const QString& workingFolder) override
    {
        QProcess process;
        process.setWorkingDirectory(workingFolder);
        process.setProcessChannelMode(QProcess::SeparateChannels);
        process.start(program, arguments);
        ProcessResult result;
        // A negative limit would make waitForStarted wait without end, so it is raised to 0.
        result.started = process.waitForStarted(std::max(timeoutMs, 0));
        if (!result.started)
            return result;
        result.finished = waitLettingWindowsPaint(process, std::max(timeoutMs, 0));
        if (!result.finished) {
            process.kill();
            // kill() does not wait; this lets the child really end, so that its last output can be
            // read below.
            process.waitForFinished(KillWaitMs);
        }
        result.standardOutput = process.readAllStandardOutput();
        result.standardError = process.readAllStandardError();
        if (!result.finished)
            return result;
        // A crash also gives -1; finished, true here, tells it from a time-out.
        result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        return result;
    }

    bool end(qint64 processId) override
    {
        if (!started_.contains(processId))
            return false;
        // Forgotten before the attempt, since the system may give the id to another program later;
        // a repeated call returns false.
        started_.remove(processId);
#ifdef Q_OS_UNIX
        // True means the signal was sent, not that the program has ended.
        return ::kill(static_cast<pid_t>(processId), SIGTERM) == 0;
#else
        return QProcess::execute(
                   QStringLiteral("taskkill"),
                   {QStringLiteral("/PID"), QString::number(processId), QStringLiteral("/T"), QStringLiteral("/F")})
            == 0;
#endif
    }

private:
    QSet<qint64> started_;
};

ProcessLauncher*& current()
{
    return core::instanceSlot<ProcessLauncher, SystemLauncher>();
}

} // namespace

ProcessLauncher& launcher()
{
    return *current();
}

ScopedLauncher::ScopedLauncher(ProcessLauncher& replacement) : ScopedInstance(current(), replacement) {}

} // namespace sys
