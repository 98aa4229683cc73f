#pragma once

#include "core/scoped_instance.h"

#include <functional>
#include <memory>

namespace forms {

// A single-shot timer for the waits a window keeps (a notice box that hides itself after some seconds).
// Waits are timers and event loops, never spinning loops; tests replace the timers to move time by hand.
class WaitTimer {
public:
    virtual ~WaitTimer() = default;
    // Calls `elapsed` once, on the user-interface thread, after that many milliseconds; a timer already
    // started starts over. Destroying the timer cancels it.
    virtual void start(int milliseconds, std::function<void()> elapsed) = 0;
};

class WaitTimers {
public:
    virtual ~WaitTimers() = default;
    virtual std::unique_ptr<WaitTimer> newTimer() = 0;
};

// The process-wide source of wait timers: Qt timers unless a ScopedWaitTimers installed another.
WaitTimers& waitTimers();

class ScopedWaitTimers : public core::ScopedInstance<WaitTimers> {
public:
    explicit ScopedWaitTimers(WaitTimers& replacement);
};

} // namespace forms
