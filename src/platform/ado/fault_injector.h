#pragma once

#include "platform/ado/error.h"

#include <QString>

#include <optional>
#include <vector>

namespace ado {

// Makes the next calls of a connection to its back end fail, for tests: each Open, Execute,
// recordset Open or write, OpenSchema and transaction call uses up one planned failure and fails
// with a provider error of the given native number (11 acts as a lost connection).
class FaultInjector {
public:
    // `passBetween` calls succeed after each planned failure but the last, so a test can fail a
    // statement again and again while the reconnections between its runs succeed.
    void failNext(int calls, long nativeError, QString description = {}, int passBetween = 0);
    // The same with a diagnostic of the test's own (a driver's SQL state, say).
    void failNext(int calls, Error error, int passBetween = 0);
    // The same with several diagnostics at once, as a server sends them.
    void failNext(int calls, std::vector<Error> records, int passBetween = 0);
    // The same, after `passFirst` calls that succeed: a test reaches one statement in the middle of a run.
    void failAfter(int passFirst, int calls, long nativeError, QString description = {});
    void clear() { remaining_ = 0; }
    int remaining() const { return remaining_; }

    // Uses up one planned failure: the diagnostics to raise, or nothing.
    std::optional<std::vector<Error>> take();

private:
    int remaining_ = 0;
    int passBetween_ = 0;
    int passing_ = 0;
    std::vector<Error> records_;
};

} // namespace ado
