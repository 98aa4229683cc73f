/*
 * Checks that each accessor returns the same object on repeated calls, comparing addresses.
 */
#include "session/suite_objects.h"

#include <gtest/gtest.h>

namespace {

TEST(SuiteObjects, AreCreatedOnceForTheProcess)
{
    EXPECT_EQ(&ModGlobal::gUtil(), &ModGlobal::gUtil());
    EXPECT_EQ(&ModGlobal::gEntorno(), &ModGlobal::gEntorno());
    EXPECT_EQ(&ModGlobal::gIni(), &ModGlobal::gIni());
}

} // namespace
