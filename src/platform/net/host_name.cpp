/*
 * Tests host text against one pattern, compiled on first use and kept for later calls.
 */
#include "platform/net/host_name.h"

#include <QRegularExpression>

namespace net {

bool isPlainHostName(const QString& host)
{
    static const QRegularExpression hostName(QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?$"));
    return hostName.match(host).hasMatch();
}

} // namespace net
