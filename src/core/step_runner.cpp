/*
 * Walks the steps by index, and the handler's answer decides whether that index moves on, stays or
 * is abandoned.
 */
#include "core/step_runner.h"

namespace core {

bool runSteps(const ErrorHandler& onError, std::span<const Step> steps)
{
    for (std::size_t i = 0; i < steps.size();) {
        try {
            steps[i]();
            // Skipped when the step throws, so a retry finds the same index. An empty list returns
            // true.
            ++i;
        } catch (const VbError& error) {
            const int answer = onError(error);
            if (answer == AnswerIgnore)
                ++i;
            else if (answer != AnswerRetry)
                return false;
        }
    }
    return true;
}

bool runSteps(const ErrorHandler& onError, std::initializer_list<Step> steps)
{
    return runSteps(onError, std::span<const Step>(steps.begin(), steps.size()));
}

} // namespace core
