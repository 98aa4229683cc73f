#pragma once

#include "support/loopback_script.h"

#include <QString>

// An HTTPS server on 127.0.0.1 with a free port that serves the files of a folder (404 for a missing one),
// with the certificate of tests/fixtures issued by tests/fixtures/test_authority.pem, for as long as the
// object lives (it ends its own process only).
class LoopbackFolderServer {
public:
    explicit LoopbackFolderServer(const QString& folder);
    LoopbackFolderServer(const LoopbackFolderServer&) = delete;
    LoopbackFolderServer& operator=(const LoopbackFolderServer&) = delete;

    bool listening() const { return port_ > 0; }
    // "127.0.0.1:port", the host part of the served addresses.
    QString host() const;

private:
    LoopbackScript script_;
    int port_ = 0;
};
