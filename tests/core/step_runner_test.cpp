/*
 * Checks how a list of steps reacts to errors, using a procedure whose middle step fails a set
 * number of times. Each error goes to a callback, and its answer decides whether the step runs
 * again, is passed over or ends the run. The recorded step names show the exact path taken.
 */
#include "core/step_runner.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Three steps; the second fails `failures` times before it works. Records what ran and what was asked.
struct Procedure {
    int failures = 0;
    std::vector<QString> ran;
    std::vector<long> reported;

    bool run(std::vector<int> answers)
    {
        std::size_t next = 0;
        return core::runSteps(
            [&](const core::VbError& e) {
                reported.push_back(e.number());
                // Once the scripted answers run out the reply is 0; the count of reports checked
                // later shows any extra question.
                return next < answers.size() ? answers[next++] : 0;
            },
            {
                [&] { ran.push_back(QStringLiteral("a")); },
                [&] {
                    ran.push_back(QStringLiteral("b"));
                    // With two failures the step throws twice and completes on the third run. The
                    // name is recorded before the throw, so failed attempts count as well.
                    if (failures-- > 0)
                        throw core::VbError(3021, QStringLiteral("No current record"));
                    ran.push_back(QStringLiteral("b done"));
                },
                [&] { ran.push_back(QStringLiteral("c")); },
            });
    }
};

TEST(StepRunner, AnswersDecideWhatHappensNext)
{
    struct Row {
        const char* name;
        int failures;
        std::vector<int> answers;
        bool completed;
        std::vector<QString> ran;
    };
    const QString a = QStringLiteral("a"), b = QStringLiteral("b"), bDone = QStringLiteral("b done"),
                  c = QStringLiteral("c");
    // Answer 4 repeats the failed step alone, 5 moves on to the next one, and 2, 3 and 7 stop with
    // a false result.
    const Row rows[] = {
        {"no error", 0, {}, true, {a, b, bDone, c}},
        {"retry runs the step again", 2, {4, 4}, true, {a, b, b, b, bDone, c}},
        {"ignore goes on with the next step", 1, {5}, true, {a, b, c}},
        {"abort leaves", 1, {3}, false, {a, b}},
        {"cancel leaves", 1, {2}, false, {a, b}},
        {"retry then leave", 2, {4, 7}, false, {a, b, b}},
    };
    for (const Row& r : rows) {
        Procedure p{r.failures};
        EXPECT_EQ(p.run(r.answers), r.completed) << r.name;
        EXPECT_EQ(p.ran, r.ran) << r.name;
        EXPECT_EQ(p.reported.size(), r.answers.size()) << r.name;
    }
}

TEST(StepRunner, OtherExceptionsPassThrough)
{
    int asked = 0;
    // The handler would answer 5 and so swallow the error; the exception must get out without the
    // handler being asked.
    EXPECT_THROW(core::runSteps([&](const core::VbError&) { return ++asked, 5; },
                                {[] { throw std::runtime_error("not an error report"); }}),
                 std::runtime_error);
    EXPECT_EQ(asked, 0);
}

} // namespace
