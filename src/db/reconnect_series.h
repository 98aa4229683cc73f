#pragma once

#include <QString>

#include <functional>

namespace db {

// What the reconnection series needs of the reconnect window.
class ReconnectView {
public:
    virtual ~ReconnectView() = default;
    // A series starts: both requests are cleared, the message and a progress of 0 are shown, and the
    // window is shown without blocking the others.
    virtual void startSeries(const QString& message) = 0;
    // An attempt starts: its progress in percent, and whether "Reintentar" may be pressed.
    virtual void showAttempt(int percent, bool retryEnabled) = 0;
    // "Cerrar Sistema" was pressed.
    virtual bool cancelRequested() const = 0;
    // "Reintentar" was pressed: start a new series now.
    virtual bool retryRequested() const = 0;
    virtual void unload() = 0;
};

// Tries `reconnect` in series of `attempts` (then 10 a series), 500 ms apart, letting window messages run
// between attempts, until it succeeds or the connection is found open after a series (true), or the user
// presses "Cerrar Sistema" (false, at the start of the next attempt). The window names the server it tries.
bool reconnectInSeries(ReconnectView& view, int attempts, const QString& servidor,
                       const std::function<bool()>& reconnect, const std::function<bool()>& connectionOpen);

} // namespace db
