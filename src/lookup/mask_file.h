#pragma once

#include "session/lookup_masks.h"

#include <QString>

namespace lookup {

// Reads the lookup-mask file's records in order into `buffer` until one belongs to `table` (its Tabla,
// cleaned of fill and trimmed, equals the trimmed name without regard to case). False when none does,
// also for a missing or unreadable file; `buffer` then holds the last record read.
bool findMask(const QString& path, const QString& table, RegistroMascaraConsulta& buffer);

} // namespace lookup
