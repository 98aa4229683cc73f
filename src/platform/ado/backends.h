#pragma once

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

// Opens the back end that the provider map names for the connection string's provider.
// Throws ProviderError when the back end refuses, VbError 3706 for an unknown provider.
std::unique_ptr<Session> openBackend(const OpenRequest& request);

} // namespace ado::detail
