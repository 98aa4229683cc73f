/*
 * Supplies wait timers built on QTimer, through a process-wide slot that ScopedWaitTimers can
 * point at another source.
 */
#include "forms/wait_timer.h"

#include <QTimer>

namespace forms {

namespace {

class QtWaitTimer : public WaitTimer {
public:
    QtWaitTimer() { timer_.setSingleShot(true); }

    void start(int milliseconds, std::function<void()> elapsed) override
    {
        // Drops the callback of an earlier start; otherwise a restarted timer would call both the
        // old and the new one.
        timer_.disconnect();
        QObject::connect(&timer_, &QTimer::timeout, std::move(elapsed));
        timer_.start(milliseconds);
    }

private:
    // As a member it is destroyed with its owner, which cancels a pending wait.
    QTimer timer_;
};

class QtWaitTimers : public WaitTimers {
public:
    std::unique_ptr<WaitTimer> newTimer() override { return std::make_unique<QtWaitTimer>(); }
};

WaitTimers*& slot()
{
    return core::instanceSlot<WaitTimers, QtWaitTimers>();
}

} // namespace

WaitTimers& waitTimers()
{
    return *slot();
}

ScopedWaitTimers::ScopedWaitTimers(WaitTimers& replacement) : core::ScopedInstance<WaitTimers>(slot(), replacement) {}

} // namespace forms
