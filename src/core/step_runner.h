#pragma once

#include "core/vb_error.h"

#include <functional>
#include <initializer_list>
#include <span>

namespace core {

// The answers of an error report that keep a procedure going.
inline constexpr int AnswerRetry = 4;
inline constexpr int AnswerIgnore = 5;

using Step = std::function<void()>;
// Reports the error (usually asking the user) and returns the answer.
using ErrorHandler = std::function<int(const VbError&)>;

// Runs a procedure written as a list of steps, the suite's "on error, report, then retry, go on or
// leave": a step that throws VbError goes to `onError`; AnswerRetry runs that step again, AnswerIgnore goes
// on with the next step, any other answer leaves. Returns true when the last step was passed, false when
// the procedure was left. Other exceptions pass through.
//
//     if (!core::runSteps(report, {
//             [&] { openTheFile(); },
//             [&] { readTheRows(); },
//         }))
//         return;
bool runSteps(const ErrorHandler& onError, std::span<const Step> steps);
bool runSteps(const ErrorHandler& onError, std::initializer_list<Step> steps);

} // namespace core
