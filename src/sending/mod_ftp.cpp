/*
 * Converts between file times and dates by counting milliseconds from the 1601 epoch in UTC.
 */
#include "sending/mod_ftp.h"

#include "platform/ui/prompter.h"

#include <limits>

namespace modFTP {
namespace {

constexpr quint64 UnitsPerMillisecond = 10000;
constexpr int ErrorInvalidParameter = 87;

QDateTime fileTimeEpoch()
{
    return QDateTime(QDate(1601, 1, 1), QTime(0, 0), Qt::UTC);
}

} // namespace

core::DateSerial FileTimeAFecha(quint64 fileTime)
{
    // The largest signed value is still converted; one unit more is refused.
    if (fileTime > static_cast<quint64>(std::numeric_limits<qint64>::max())) {
        ui::prompter().msgBox(QString::number(ErrorInvalidParameter), ui::vbOKOnly);
        return {};
    }
    // Units below a millisecond are dropped: 19999 counts as 1 ms.
    const QDateTime utc = fileTimeEpoch().addMSecs(static_cast<qint64>(fileTime / UnitsPerMillisecond));
    return core::toDateSerial(utc.toLocalTime());
}

quint64 fileTimeOf(const QDateTime& moment)
{
    if (!moment.isValid())
        return 0;
    const qint64 milliseconds = fileTimeEpoch().msecsTo(moment);
    // A negative count cast to unsigned would become a huge file time, so it gives 0.
    return milliseconds < 0 ? 0 : static_cast<quint64>(milliseconds) * UnitsPerMillisecond;
}

} // namespace modFTP
