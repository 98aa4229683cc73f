/*
 * Hands the Python script its folder, certificate and key, in that order, and keeps the port it
 * reports; a port of 0 makes listening() false.
 */
#include "support/loopback_folder_server.h"

#ifndef BRENVAT_SUPPORT_FIXTURES
#error "BRENVAT_SUPPORT_FIXTURES must name tests/fixtures"
#endif

LoopbackFolderServer::LoopbackFolderServer(const QString& folder)
{
    const QString fixtures = QStringLiteral(BRENVAT_SUPPORT_FIXTURES "/");
    port_ = script_.start({fixtures + QStringLiteral("https_folder_server.py"), folder,
                           fixtures + QStringLiteral("test_server_cert.pem"),
                           fixtures + QStringLiteral("test_server_key.pem")});
}

QString LoopbackFolderServer::host() const
{
    return QStringLiteral("127.0.0.1:%1").arg(port_);
}
