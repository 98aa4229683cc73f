#include "session/command_line.h"

#include "support/qt_printers.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

TEST(CommandLine, TheArgumentsWithoutTheProgramJoinedByBlanks)
{
    EXPECT_EQ(session::commandLine(), QCoreApplication::arguments().mid(1).join(u' '));
    {
        session::ScopedCommandLine outer(QStringLiteral("/U:ADMIN /P:x"));
        {
            session::ScopedCommandLine inner{QString()};
            EXPECT_EQ(session::commandLine(), QString());
        }
        EXPECT_EQ(session::commandLine(), QStringLiteral("/U:ADMIN /P:x"));
    }
    EXPECT_EQ(session::commandLine(), QCoreApplication::arguments().mid(1).join(u' '));
}
