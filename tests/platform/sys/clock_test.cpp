/*
 * Checks that a fake clock or environment takes the place of the system's one for as long as the
 * fake object lives. Each test reads the real answer first, so its closing checks can tell that
 * the same answer is back after the block.
 */
#include "platform/sys/clock.h"
#include "platform/sys/environment.h"

#include "support/fake_clock.h"
#include "support/fake_environment.h"

#include <gtest/gtest.h>

namespace {

TEST(Clock, AStandInAnswersForTheSystemClockWhileItLives)
{
    sys::Clock* system = &sys::clock();
    {
        FakeClock fake;
        EXPECT_EQ(&sys::clock(), &fake);
    }
    EXPECT_EQ(&sys::clock(), system);
    EXPECT_GE(system->ticks(), 0);
    EXPECT_TRUE(system->now().isValid());
}

TEST(Environment, FakeEnvironmentAnswersForTheSystem)
{
    const QString realUser = sys::environment().userName();
    EXPECT_FALSE(realUser.isEmpty());
    {
        FakeEnvironment env(QStringLiteral("pc-07"), QStringLiteral("cajero"));
        env.set(QStringLiteral("QTR_DBNAME"), QStringLiteral("demo"));
        EXPECT_EQ(sys::environment().computerName(), QStringLiteral("pc-07"));
        EXPECT_EQ(sys::environment().userName(), QStringLiteral("cajero"));
        // Set in capitals and read in small letters, so the look-up must ignore case.
        EXPECT_EQ(sys::environment().variable(QStringLiteral("qtr_dbname")), QStringLiteral("demo"));
        // PATH was not set on the fake, which must not fall through to the real environment.
        EXPECT_EQ(sys::environment().variable(QStringLiteral("PATH")), QString());
    }
    EXPECT_EQ(sys::environment().userName(), realUser);
}

} // namespace
