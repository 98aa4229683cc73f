#pragma once

#include "support/loopback_script.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// The FTP server of tests/fixtures/ftp_server.py (Debian's python3-pyftpdlib) on 127.0.0.1 with a free
// port, for as long as the object lives (it ends its own process only). One user, whose folder is home().
class LoopbackFtpServer {
public:
    enum class Security { Plain, Tls, TlsRequired };

    struct Options {
        QString failFirstStoreOf; // the first STOR of a file of this name is refused (451)
        QString refusedFolder;    // MKD and CWD of a folder of this name are refused (550)
        // The TLS modes use these (PEM); empty names take the certificate of tests/fixtures, issued by
        // tests/fixtures/test_authority.pem for 127.0.0.1 and localhost.
        QString certificateFile;
        QString keyFile;
    };

    LoopbackFtpServer(Security security, const QString& user, const QString& password);
    LoopbackFtpServer(Security security, const QString& user, const QString& password, const Options& options);
    LoopbackFtpServer(const LoopbackFtpServer&) = delete;
    LoopbackFtpServer& operator=(const LoopbackFtpServer&) = delete;

    bool listening() const { return port_ > 0; }
    int port() const { return port_; }
    // The user's folder on this machine: what the server shows as "/".
    QString home() const { return dir_.filePath(QStringLiteral("home")); }
    // What the server logged so far: each command, the password as "PASS ****** secure=0|1" (1: it came
    // over TLS), and "DATA secure=0|1" before each file moved (1: over a protected data connection).
    QStringList log() const;

    static QString authorityFile();

private:
    QTemporaryDir dir_;
    LoopbackScript script_;
    int port_ = 0;
};
