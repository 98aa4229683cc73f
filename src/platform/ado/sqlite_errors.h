#pragma once

#include "platform/ado/error.h"

#include <QString>

namespace ado::detail {

// A SQLite failure (result code, primary or extended, and message) as the server's provider
// error: duplicate keys 2627, references and checks 547, missing values 515, texts over their
// column's size 8152, missing tables 208, missing columns 207, syntax 102.
Error sqliteError(int code, const QString& message);

} // namespace ado::detail
