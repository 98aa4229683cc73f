/*
 * Runs an inner loop for one series of attempts and an outer loop that repeats series until a
 * cancel or an open connection ends them. The caller is blocked meanwhile, so the window gets its
 * events from the processEvents calls between the steps.
 */
#include "db/reconnect_series.h"

#include "platform/sys/clock.h"

#include "core/numbers.h"

#include <QCoreApplication>

namespace db {

namespace {

constexpr int PauseMilliseconds = 500;
constexpr int AttemptsPerLaterSeries = 10;

} // namespace

bool reconnectInSeries(ReconnectView& view, int attempts, const QString& servidor,
                       const std::function<bool()>& reconnect, const std::function<bool()>& connectionOpen)
{
    bool reconnected = false;
    for (;;) {
        view.startSeries(QStringLiteral("Intentando reconectar con el servidor...\r\n") + servidor);
        QCoreApplication::processEvents();
        for (int attempt = 1; attempt <= attempts; ++attempt) {
            if (view.cancelRequested() || view.retryRequested())
                break;
            // With 3 attempts the window shows 33, 67 and 100 percent, and retry is enabled at the
            // third. With 0 attempts the inner loop is skipped, so nothing is divided by zero.
            view.showAttempt(static_cast<int>(core::roundHalfEven(attempt * 100.0 / attempts)), attempt == attempts);
            QCoreApplication::processEvents();
            if (reconnect()) {
                reconnected = true;
                break;
            }
            sys::clock().sleep(PauseMilliseconds);
            QCoreApplication::processEvents();
        }
        if (view.cancelRequested() || connectionOpen()) {
            view.unload();
            return reconnected;
        }
        attempts = AttemptsPerLaterSeries;
    }
}

} // namespace db
