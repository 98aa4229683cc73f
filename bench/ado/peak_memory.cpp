/*
 * Reads the peak from Linux's process status text, giving 0 when the file cannot be opened or has
 * no such line.
 */
#include "peak_memory.h"

#include <QFile>

namespace bench {

double peakResidentMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // For example, "VmHWM: 20480 kB" gives 20480 / 1024 = 20.
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine())
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').front().toDouble() / 1024.0;
    return 0;
}

} // namespace bench
