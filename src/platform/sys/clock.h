#pragma once

#include "core/scoped_instance.h"

#include <QDateTime>

namespace sys {

// The computer's clock and sleeping; tests install a fake one.
class Clock {
public:
    virtual ~Clock() = default;
    // Local date and time.
    virtual QDateTime now() const = 0;
    // Milliseconds on a steady counter from an arbitrary start, for measuring intervals.
    virtual qint64 ticks() const = 0;
    // Blocks the calling thread.
    virtual void sleep(int milliseconds) = 0;
};

Clock& clock();

class ScopedClock : public core::ScopedInstance<Clock> {
public:
    explicit ScopedClock(Clock& replacement);
};

} // namespace sys
