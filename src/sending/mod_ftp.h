#pragma once

#include "core/variant.h"

#include <QDateTime>

namespace modFTP {

// A file time (100-nanosecond units since 1601-01-01 UTC) as a local date value. A time the system cannot
// turn into a local one (beyond 0x7FFFFFFFFFFFFFFF) shows the system's error number in a message box and
// gives 0.
core::DateSerial FileTimeAFecha(quint64 fileTime);

// The file time of a moment; 0 for an invalid one or one before 1601.
quint64 fileTimeOf(const QDateTime& moment);

} // namespace modFTP
