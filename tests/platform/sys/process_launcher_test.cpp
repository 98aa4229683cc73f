#include "platform/sys/process_launcher.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString Shell = QStringLiteral("/bin/sh");

TEST(ProcessLauncher, RunPassesEachArgumentAsItIsAndGivesTheExitCode)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("args.txt"));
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

TEST(ProcessLauncher, ChildPastItsTimeLimitIsEnded)
{
    const sys::ProcessResult result =
        sys::launcher().run(Shell, {QStringLiteral("-c"), QStringLiteral("exec sleep 30")}, 200);
    EXPECT_TRUE(result.started);
    EXPECT_FALSE(result.finished);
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
    EXPECT_FALSE(sys::launcher().end(1));
    EXPECT_TRUE(sys::launcher().end(*pid));
    EXPECT_FALSE(sys::launcher().end(*pid));
}

} // namespace
