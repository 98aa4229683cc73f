/*
 * Checks that ending the program runs the registered hooks, latest first, and then throws
 * ProgramEnded with the exit code. A hook counts from its construction to its destruction, so the
 * order of the locals in a test is the order of registration.
 */
#include "platform/sys/program_end.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(ProgramEnd, RunsHooksLatestFirstThenEnds)
{
    std::vector<int> ran;
    sys::ProgramEndHook first([&] { ran.push_back(1); });
    sys::ProgramEndHook failing([] { throw std::runtime_error("cannot close"); });
    sys::ProgramEndHook second([&] { ran.push_back(2); });
    try {
        sys::endProgram(3);
        FAIL() << "endProgram returned";
    } catch (const sys::ProgramEnded& ended) {
        EXPECT_EQ(ended.code, 3);
    }
    // The throwing hook was registered between these two, so the 1 shows that its exception did
    // not stop the hooks after it.
    EXPECT_EQ(ran, (std::vector<int>{2, 1}));
}

TEST(ProgramEnd, HookRunsOnlyWhileRegistered)
{
    int runs = 0;
    {
        sys::ProgramEndHook hook([&] { ++runs; });
    }
    EXPECT_THROW(sys::endProgram(), sys::ProgramEnded);
    EXPECT_EQ(runs, 0);
}

TEST(ProgramEnd, HookThatEndsTheProgramDoesNotRunTheHooksAgain)
{
    int runs = 0;
    sys::ProgramEndHook hook([&] {
        ++runs;
        try {
            sys::endProgram(1);
        } catch (const sys::ProgramEnded&) {
        }
    });
    EXPECT_THROW(sys::endProgram(), sys::ProgramEnded);
    EXPECT_EQ(runs, 1);
}

} // namespace
