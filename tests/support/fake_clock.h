#pragma once

#include "platform/sys/clock.h"

// A clock that stands still until a test moves it; sleeping moves it. Installs itself for its lifetime.
class FakeClock : public sys::Clock {
public:
    explicit FakeClock(QDateTime start = QDateTime(QDate(2024, 3, 15), QTime(10, 30)))
        : now_(std::move(start)), installed_(*this)
    {}

    QDateTime now() const override { return now_; }
    qint64 ticks() const override { return ticks_; }
    void sleep(int milliseconds) override
    {
        slept_ += milliseconds;
        advance(milliseconds);
    }

    void advance(qint64 milliseconds)
    {
        now_ = now_.addMSecs(milliseconds);
        ticks_ += milliseconds;
    }
    void setNow(const QDateTime& now) { now_ = now; }
    // Milliseconds spent in sleep() so far.
    qint64 slept() const { return slept_; }

private:
    QDateTime now_;
    qint64 ticks_ = 1000;
    qint64 slept_ = 0;
    sys::ScopedClock installed_;
};
