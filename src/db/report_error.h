#pragma once

#include "core/vb_error.h"

#include <QString>

#include <optional>

namespace ModGlobal {

// The program's central error report: the error box with the caller's buttons (default Abort, Retry and
// Ignore with the critical icon) and a line in ZRERR.LOG in the temporary folder. Returns the button
// pressed (4 retry, 5 ignore, ...), or 0 without a box for an error numbered 0. Never throws.
int ReportaError(const core::VbError& CodErr, std::optional<int> Botones = std::nullopt,
                 const std::optional<QString>& Rutina = std::nullopt);

} // namespace ModGlobal
