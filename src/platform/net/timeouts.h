#pragma once

namespace net {

// Limits of one network call, in milliseconds. Sending and receiving limit the time without progress, so a
// long transfer that keeps moving is not cut.
struct Timeouts {
    int resolveMs = 5000;
    int connectMs = 5000;
    int sendMs = 10000;
    int receiveMs = 30000;
};

} // namespace net
