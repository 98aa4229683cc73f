#pragma once

#include "platform/ado/connection_string.h"
#include "platform/ado/session.h"

#include <QString>

#include <memory>

namespace ado::detail {

struct OpenRequest {
    QString connectionString;
    QString userId;
    QString password;
    long connectionTimeout = 15;
    long commandTimeout = 30;
};

// Seconds the ODBC login may wait: the shorter of the string's "Connect Timeout" and the
// connection's ConnectionTimeout (0, or a missing key, sets no bound of its own).
long loginTimeout(const ConnectionString& cs, long connectionTimeout);

// Opens the back end that the provider map names for the connection string's provider.
// Throws ProviderError when the back end refuses, VbError 3706 for an unknown provider.
std::unique_ptr<Session> openBackend(const OpenRequest& request);

} // namespace ado::detail
