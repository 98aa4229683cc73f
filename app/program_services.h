#pragma once

namespace brenvat {

// Connects the process's subsystems to one another: the process set-up, the form services, the cash report's
// output and lookups, the lookup windows, the send window (for the report run, for files printed to mail and
// for its look-ups) and the voucher and receipt print data behind the send window. Only this level names them
// all. Called once per process before the first window loads (start() calls it; so do the program's tests).
void connectServices();

} // namespace brenvat
