#include "platform/sys/clock.h"
#include "platform/sys/environment.h"

#include "support/fake_clock.h"
#include "support/fake_environment.h"

#include <gtest/gtest.h>

namespace {

TEST(Clock, FakeClockStandsStillUntilMovedOrSleptOn)
{
    FakeClock fake(QDateTime(QDate(2024, 1, 31), QTime(23, 59, 59)));
    sys::Clock& clock = sys::clock();
    ASSERT_EQ(&clock, &fake);
    const qint64 start = clock.ticks();
    clock.sleep(500);
    clock.sleep(600);
    EXPECT_EQ(clock.ticks() - start, 1100);
    EXPECT_EQ(clock.now(), QDateTime(QDate(2024, 2, 1), QTime(0, 0, 0, 100)));
    EXPECT_EQ(fake.slept(), 1100);
}

TEST(Clock, SystemClockIsBackAfterTheFake)
{
    sys::Clock* before = &sys::clock();
    {
        FakeClock fake;
    }
    EXPECT_EQ(&sys::clock(), before);
    EXPECT_GE(sys::clock().ticks(), 0);
    EXPECT_TRUE(sys::clock().now().isValid());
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
        EXPECT_EQ(sys::environment().variable(QStringLiteral("qtr_dbname")), QStringLiteral("demo"));
        EXPECT_EQ(sys::environment().variable(QStringLiteral("PATH")), QString());
    }
    EXPECT_EQ(sys::environment().userName(), realUser);
}

} // namespace
