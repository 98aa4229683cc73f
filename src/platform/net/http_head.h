#pragma once

#include "platform/net/timeouts.h"

#include <QString>

namespace net {

// The limits of a presence check: 5 s each to resolve and connect, 10 s each to send and receive.
inline constexpr Timeouts HeadTimeouts{5000, 5000, 10000, 10000};

// Asks for the address with HEAD and tells whether the answer was 2xx. Any failure on the way (no network,
// a host that does not resolve, a certificate that does not verify, a time limit) gives false.
bool head(const QString& url, const Timeouts& timeouts = HeadTimeouts);

} // namespace net
