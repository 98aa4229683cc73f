#pragma once

#include "platform/sys/clock.h"

#include <QString>

namespace output {

// The current time as six digits, hour (24-hour clock), minutes and seconds: the stem of the temporary
// and exported report files.
inline QString timeStem()
{
    return sys::clock().now().time().toString(QStringLiteral("HHmmss"));
}

} // namespace output
