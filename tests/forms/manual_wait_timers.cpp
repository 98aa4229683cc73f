/*
 * Runs waits on a clock moved by the test: each timer puts a shared entry in its owner's list, and
 * advance fires the entries in due order.
 */
#include "manual_wait_timers.h"

#include <algorithm>

namespace forms::testing {

class ManualWaitTimers::Timer : public forms::WaitTimer {
public:
    explicit Timer(ManualWaitTimers& owner) : owner_(owner) {}
    ~Timer() override { cancel(); }

    void start(int milliseconds, std::function<void()> elapsed) override
    {
        // Starting again replaces the earlier wait, so a timer has at most one entry.
        cancel();
        ++owner_.started_;
        pending_ = std::make_shared<Pending>(Pending{owner_.now_ + milliseconds, std::move(elapsed)});
        owner_.pending_.push_back(pending_);
    }

private:
    void cancel()
    {
        if (pending_)
            std::erase(owner_.pending_, pending_);
        pending_.reset();
    }

    ManualWaitTimers& owner_;
    std::shared_ptr<Pending> pending_;
};

std::unique_ptr<forms::WaitTimer> ManualWaitTimers::newTimer()
{
    return std::make_unique<Timer>(*this);
}

void ManualWaitTimers::advance(int milliseconds)
{
    const int until = now_ + milliseconds;
    for (;;) {
        // Entries due together fire in the order they were started.
        const auto next = std::ranges::min_element(pending_, {}, [](const auto& p) { return p->due; });
        if (next == pending_.end() || (*next)->due > until)
            break;
        const std::shared_ptr<Pending> due = *next;
        // The entry leaves the list before its callback runs, because the callback may start or
        // cancel timers.
        pending_.erase(next);
        now_ = due->due;
        due->elapsed();
    }
    now_ = until;
}

} // namespace forms::testing
