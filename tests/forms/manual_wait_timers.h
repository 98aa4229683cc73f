#pragma once

#include "forms/wait_timer.h"

#include <memory>
#include <vector>

namespace forms::testing {

// Wait timers on a clock that only moves when the test advances it. Installs itself for its lifetime.
class ManualWaitTimers : public forms::WaitTimers {
public:
    ManualWaitTimers() : installed_(*this) {}

    std::unique_ptr<forms::WaitTimer> newTimer() override;
    // Moves the clock on, firing the timers that fall due on the way in the order they fall due.
    void advance(int milliseconds);
    int now() const { return now_; }
    // Timers started so far.
    int started() const { return started_; }

private:
    struct Pending {
        int due = 0;
        std::function<void()> elapsed;
    };
    class Timer;

    int now_ = 0;
    int started_ = 0;
    std::vector<std::shared_ptr<Pending>> pending_;
    forms::ScopedWaitTimers installed_;
};

} // namespace forms::testing
