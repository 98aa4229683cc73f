#pragma once

#include "platform/ado/session.h"

#include <QString>

#include <memory>

namespace ado::detail {

// Opens the embedded SQLite back end on a file (":memory:" for a private in-memory database).
// Without `create` a missing file is an error, as a missing database is on a server.
std::unique_ptr<Session> openSqliteSession(const QString& path, bool create, long busyTimeoutSeconds);

} // namespace ado::detail
