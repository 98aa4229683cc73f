#pragma once

namespace net {

// Numbers of the errors a failed network call raises, as the suite's programs know them from the
// system's HTTP service.
inline constexpr long ErrorTimeout = -2147012894;
inline constexpr long ErrorNameNotResolved = -2147012889;
inline constexpr long ErrorCannotConnect = -2147012867;
inline constexpr long ErrorConnectionAborted = -2147012866;
inline constexpr long ErrorSecureFailure = -2147012721;
inline constexpr long ErrorRedirectRefused = -2147012880;

} // namespace net
