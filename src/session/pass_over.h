#pragma once

#include "core/step_runner.h"

#include <span>

namespace ModGlobal {

// Runs every step in order; a failing step is passed over without a word and the next one runs.
inline void runPassingOver(std::span<const core::Step> steps)
{
    core::runSteps([](const core::VbError&) { return core::AnswerIgnore; }, steps);
}

inline void runPassingOver(std::initializer_list<core::Step> steps)
{
    runPassingOver(std::span<const core::Step>(steps.begin(), steps.size()));
}

} // namespace ModGlobal
