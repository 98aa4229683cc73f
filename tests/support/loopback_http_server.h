#pragma once

#include "support/loopback_script.h"

#include <QJsonObject>
#include <QString>
#include <QTemporaryDir>

#include <vector>

// The HTTP server of tests/fixtures/http_server.py on 127.0.0.1 with a free port, for as long as the object
// lives (it ends its own process only). Each request gets the next reply; the last one repeats.
class LoopbackHttpServer {
public:
    struct Reply {
        int status = 200;
        QString body;
        QJsonObject headers; // "{port}" in a value stands for the server's port
        bool hang = false;   // never answered
    };
    struct Request {
        QString method;
        QString path;
        QJsonObject headers;
        QString body;
        QByteArray raw; // the body's exact bytes
    };

    // With `tls` the server speaks HTTPS with the certificate of tests/fixtures, issued by
    // tests/fixtures/test_authority.pem for 127.0.0.1 and localhost.
    explicit LoopbackHttpServer(const std::vector<Reply>& replies, bool tls = false);
    // HTTPS with another certificate and key (PEM files).
    LoopbackHttpServer(const std::vector<Reply>& replies, const QString& certificateFile, const QString& keyFile);
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    bool listening() const { return port_ > 0; }
    // "http://127.0.0.1:port" (or https).
    QString base() const;
    // The requests received so far, in order.
    std::vector<Request> requests() const;

    static QString authorityFile();

private:
    QTemporaryDir dir_;
    LoopbackScript script_;
    bool tls_;
    int port_ = 0;
};
