#pragma once

#include <QDateTime>

#include <functional>

namespace db {

// The server's present date and time for the records this layer writes. The session layer registers its
// reader (ModGlobal::FechaServidor) at start-up; until then the computer's clock stands in.
using ServerTimeReader = std::function<QDateTime()>;

void setServerTimeReader(ServerTimeReader reader);
QDateTime serverTime();

} // namespace db
