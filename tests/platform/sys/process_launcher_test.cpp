/*
 * Runs real /bin/sh children to check how arguments, output, exit codes and time limits come
 * through the launcher. run() waits for the child and reports whether it started, whether it
 * finished and what it wrote, while startDetached() gives a process id that can later be passed to
 * end().
 */
#include "platform/sys/process_launcher.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

const QString Shell = QStringLiteral("/bin/sh");

TEST(ProcessLauncher, RunPassesEachArgumentAsItIsAndGivesTheExitCode)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("args.txt"));
    // With sh -c, the first argument after the script becomes $0, here the output file, and the
    // rest become "$@". printf repeats its format for each of them, so each ends in a bar;
    // splitting "two words" or letting a shell read the semicolon would change the file.
    const QStringList args = {QStringLiteral("-c"),
                              QStringLiteral("printf '%s|' \"$@\" > \"$0\"; exit 3"),
                              out,
                              QStringLiteral("two words"),
                              QStringLiteral("; rm -rf x"),
                              QStringLiteral("\"q\"")};
    const sys::ProcessResult result = sys::launcher().run(Shell, args, 10000, dir.path());
    EXPECT_TRUE(result.started);
    EXPECT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 3);
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("two words|; rm -rf x|\"q\"|"));
}

TEST(ProcessLauncher, RunKeepsWhatTheProgramWroteOnEachStream)
{
    // More than a pipe holds, so a program that writes a lot is read while it runs.
    const sys::ProcessResult result =
        sys::launcher().run(Shell,
                            {QStringLiteral("-c"),
                             QStringLiteral("i=0; while [ $i -lt 20000 ]; do echo linea-$i; i=$((i+1)); done; "
                                            "echo 'sin salida' >&2; exit 2")},
                            30000);
    EXPECT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_TRUE(result.standardOutput.startsWith("linea-0\nlinea-1\n"));
    EXPECT_TRUE(result.standardOutput.endsWith("linea-19999\n"));
    // The lines linea-0 to linea-19999 come to 228890 bytes. Counting them shows a loss in the
    // middle, which the checks of the start and the end would not.
    EXPECT_EQ(result.standardOutput.count('\n'), 20000);
    EXPECT_EQ(result.standardError, QByteArray("sin salida\n"));
}

TEST(ProcessLauncher, ChildPastItsTimeLimitIsEnded)
{
    // exec puts sleep in the place of the shell, so ending the child ends the sleeper too. The
    // limit is 200 ms against a sleep of 30 s.
    const sys::ProcessResult result =
        sys::launcher().run(Shell, {QStringLiteral("-c"), QStringLiteral("exec sleep 30")}, 200);
    EXPECT_TRUE(result.started);
    EXPECT_FALSE(result.finished);
}

TEST(ProcessLauncher, TimersAndPaintingGoOnWhileTheProgramRuns)
{
    // The program ends only once the file exists, and the file is written by a timer of this program.
    QTemporaryDir dir;
    const QString flag = dir.filePath(QStringLiteral("seguir"));
    // This fires only if run() keeps the event loop turning. If run() merely blocked, the file
    // would not appear and the child would still be waiting when the 60 s limit ran out.
    QTimer::singleShot(0, [&] {
        QFile file(flag);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    });
    const sys::ProcessResult result = sys::launcher().run(
        Shell, {QStringLiteral("-c"), QStringLiteral("while [ ! -e \"$0\" ]; do sleep 0.05; done; exit 4"), flag},
        60000);
    EXPECT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 4);
}

TEST(ProcessLauncher, MissingProgramDoesNotStart)
{
    EXPECT_FALSE(sys::launcher().run(QStringLiteral("/nonexistent/program"), {}, 1000).started);
    EXPECT_FALSE(sys::launcher().startDetached(QStringLiteral("/nonexistent/program"), {}));
}

TEST(ProcessLauncher, EndsOnlyProgramsItStarted)
{
    const auto pid = sys::launcher().startDetached(Shell, {QStringLiteral("-c"), QStringLiteral("exec sleep 30")});
    ASSERT_TRUE(pid);
    // Process 1 was not started here, so it must be refused. The second end() of the same id must
    // fail too, because the system may give the id of an ended process to another program.
    EXPECT_FALSE(sys::launcher().end(1));
    EXPECT_TRUE(sys::launcher().end(*pid));
    EXPECT_FALSE(sys::launcher().end(*pid));
}

} // namespace
