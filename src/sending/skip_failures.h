#pragma once

#include "core/step_runner.h"

#include <initializer_list>

namespace sending {

// Runs the steps of a send-window handler that goes on past a failing statement.
inline void skipFailures(std::initializer_list<core::Step> steps)
{
    core::runSteps([](const core::VbError&) { return core::AnswerIgnore; }, steps);
}

} // namespace sending
