#pragma once

#include "support/loopback_script.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <vector>

// The SMTP server of tests/fixtures/smtp_server.py (Debian's python3-aiosmtpd) on 127.0.0.1 with a free
// port, for as long as the object lives (it ends its own process only). It logs in `user` with the current
// password only and keeps every message it accepts.
class LoopbackSmtpServer {
public:
    enum class Security { StartTls, ImplicitTls, None };

    struct Message {
        QString mailFrom;
        QStringList recipients;
        QByteArray content; // the message as received, headers and body
    };

    // The TLS modes use `certificateFile` and `keyFile` (PEM); empty names take the certificate of
    // tests/fixtures, issued by tests/fixtures/test_authority.pem for 127.0.0.1 and localhost.
    LoopbackSmtpServer(Security security, const QString& user, const QString& password,
                       const QString& certificateFile = {}, const QString& keyFile = {});
    LoopbackSmtpServer(const LoopbackSmtpServer&) = delete;
    LoopbackSmtpServer& operator=(const LoopbackSmtpServer&) = delete;

    bool listening() const { return port_ > 0; }
    int port() const { return port_; }
    // The password the server takes from now on.
    void setPassword(const QString& password);
    // The messages accepted so far, in order.
    std::vector<Message> messages() const;

private:
    QString passwordFile() const;

    QTemporaryDir dir_;
    LoopbackScript script_;
    int port_ = 0;
};
