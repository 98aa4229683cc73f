#include "platform/ado/fault_injector.h"

#include "platform/ado/ado_errors.h"

namespace ado {

void FaultInjector::failNext(int calls, long nativeError, QString description, int passBetween)
{
    remaining_ = calls;
    passBetween_ = passBetween;
    passing_ = 0;
    nativeError_ = nativeError;
    description_ = std::move(description);
}

std::optional<Error> FaultInjector::take()
{
    if (remaining_ <= 0)
        return std::nullopt;
    if (passing_ > 0) {
        --passing_;
        return std::nullopt;
    }
    --remaining_;
    passing_ = passBetween_;
    const QString text = description_.isEmpty() ? QStringLiteral("Injected failure (native error %1).").arg(nativeError_)
                                                : description_;
    return detail::providerError(nativeError_, {}, text, QStringLiteral("FaultInjector"));
}

} // namespace ado
