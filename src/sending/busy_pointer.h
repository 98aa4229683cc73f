#pragma once

namespace sending {

// The screen pointer of a send: the busy pointer over the whole program, or the normal one. Setting the
// state it already has changes nothing, so every way out of a send may set it back.
void setBusyPointer(bool busy);
bool busyPointer();

// Sets the normal pointer when the scope ends, however it ends.
class NormalPointerAtExit {
public:
    NormalPointerAtExit() = default;
    ~NormalPointerAtExit() { setBusyPointer(false); }
    NormalPointerAtExit(const NormalPointerAtExit&) = delete;
    NormalPointerAtExit& operator=(const NormalPointerAtExit&) = delete;
};

} // namespace sending
