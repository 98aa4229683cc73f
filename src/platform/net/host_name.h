#pragma once

#include <QString>

namespace net {

// True for a plain host name or IPv4 address (letters, digits, "." and "-"), so that it cannot add a user,
// a port or a path to the address it is put in.
bool isPlainHostName(const QString& host);

} // namespace net
