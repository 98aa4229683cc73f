/*
 * Plans failures as a countdown: the failNext overloads and failAfter end in the one that takes a
 * list of records, which replaces any earlier plan, and take() steps through that plan call by
 * call.
 */
#include "platform/ado/fault_injector.h"

#include "platform/ado/ado_errors.h"

namespace ado {

void FaultInjector::failNext(int calls, long nativeError, QString description, int passBetween)
{
    const QString text =
        description.isEmpty() ? QStringLiteral("Injected failure (native error %1).").arg(nativeError) : description;
    failNext(calls, detail::providerError(nativeError, {}, text, QStringLiteral("FaultInjector")), passBetween);
}

void FaultInjector::failAfter(int passFirst, int calls, long nativeError, QString description)
{
    failNext(calls, nativeError, std::move(description));
    // Must follow failNext, which resets passing_ to 0.
    passing_ = passFirst;
}

void FaultInjector::failNext(int calls, Error error, int passBetween)
{
    failNext(calls, std::vector<Error>{std::move(error)}, passBetween);
}

void FaultInjector::failNext(int calls, std::vector<Error> records, int passBetween)
{
    remaining_ = calls;
    passBetween_ = passBetween;
    passing_ = 0;
    records_ = std::move(records);
}

std::optional<std::vector<Error>> FaultInjector::take()
{
    if (remaining_ <= 0)
        return std::nullopt;
    if (passing_ > 0) {
        --passing_;
        return std::nullopt;
    }
    --remaining_;
    // With calls 2 and passBetween 1, take() gives a failure, a pass, a failure, then only passes.
    passing_ = passBetween_;
    return records_;
}

} // namespace ado
