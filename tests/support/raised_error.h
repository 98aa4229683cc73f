#pragma once

#include "core/vb_error.h"

#include <functional>

// The number of the VbError that `step` raises; 0 when it raises none.
inline long raisedErrorNumber(const std::function<void()>& step)
{
    try {
        step();
    } catch (const core::VbError& e) {
        return e.number();
    }
    return 0;
}
