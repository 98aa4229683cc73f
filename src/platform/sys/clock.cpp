/*
 * Supplies the time through one slot: clock() returns whatever current() points to, the system
 * clock unless a ScopedClock has put another there. Callers should ask clock() each time, since a
 * kept reference would miss a replacement.
 */
#include "platform/sys/clock.h"

#include <QElapsedTimer>
#include <QThread>

namespace sys {

namespace {

class SystemClock : public Clock {
public:
    SystemClock() { timer_.start(); }
    QDateTime now() const override { return QDateTime::currentDateTime(); }
    qint64 ticks() const override { return timer_.elapsed(); }
    void sleep(int milliseconds) override
    {
        // The cast to unsigned would turn a negative value into an enormous wait.
        if (milliseconds > 0)
            QThread::msleep(static_cast<unsigned long>(milliseconds));
    }

private:
    QElapsedTimer timer_;
};

Clock*& current()
{
    return core::instanceSlot<Clock, SystemClock>();
}

} // namespace

Clock& clock()
{
    return *current();
}

ScopedClock::ScopedClock(Clock& replacement) : ScopedInstance(current(), replacement) {}

} // namespace sys
