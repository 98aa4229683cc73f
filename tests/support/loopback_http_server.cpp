/*
 * Exchanges data with the Python server through two files in a temporary folder: the replies are
 * written as a JSON array before the start, and the requests are read back from a log the server
 * fills. The constructor stores the port last, so an early return leaves it at 0 and listening()
 * false.
 */
#include "support/loopback_http_server.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#ifndef BRENVAT_SUPPORT_FIXTURES
#error "BRENVAT_SUPPORT_FIXTURES must name tests/fixtures"
#endif

namespace {

QString fixture(const char* name)
{
    return QStringLiteral(BRENVAT_SUPPORT_FIXTURES "/") + QString::fromLatin1(name);
}

} // namespace

// Without TLS both names are empty, which the other constructor takes as plain HTTP.
LoopbackHttpServer::LoopbackHttpServer(const std::vector<Reply>& replies, bool tls)
    : LoopbackHttpServer(replies, tls ? fixture("test_server_cert.pem") : QString(),
                         tls ? fixture("test_server_key.pem") : QString())
{}

// The certificate name alone decides between HTTP and HTTPS; the key name is not looked at.
LoopbackHttpServer::LoopbackHttpServer(const std::vector<Reply>& replies, const QString& certificateFile,
                                       const QString& keyFile)
    : tls_(!certificateFile.isEmpty())
{
    QJsonArray list;
    for (const Reply& reply : replies)
        list.append(QJsonObject{{QStringLiteral("status"), reply.status},
                                {QStringLiteral("body"), reply.body},
                                {QStringLiteral("headers"), reply.headers},
                                {QStringLiteral("hang"), reply.hang}});
    QFile file(dir_.filePath(QStringLiteral("replies.json")));
    if (!dir_.isValid() || !file.open(QIODevice::WriteOnly))
        return;
    file.write(QJsonDocument(list).toJson());
    // Flushes the replies to disk, so the script finds the whole array when it opens the file.
    file.close();

    QStringList arguments{fixture("http_server.py"), file.fileName(), dir_.filePath(QStringLiteral("requests.log"))};
    if (tls_)
        arguments << certificateFile << keyFile;
    port_ = script_.start(arguments);
}

QString LoopbackHttpServer::base() const
{
    return QStringLiteral("%1://127.0.0.1:%2").arg(tls_ ? QStringLiteral("https") : QStringLiteral("http")).arg(port_);
}

std::vector<LoopbackHttpServer::Request> LoopbackHttpServer::requests() const
{
    std::vector<Request> received;
    QFile log(dir_.filePath(QStringLiteral("requests.log")));
    if (!log.open(QIODevice::ReadOnly))
        return received;
    // Each line of the log is one JSON object, parsed by itself.
    while (!log.atEnd()) {
        const QJsonObject line = QJsonDocument::fromJson(log.readLine()).object();
        // The raw body travels as Base64 because a JSON string cannot hold arbitrary bytes.
        received.push_back(
            {line.value(QStringLiteral("method")).toString(), line.value(QStringLiteral("path")).toString(),
             line.value(QStringLiteral("headers")).toObject(), line.value(QStringLiteral("body")).toString(),
             QByteArray::fromBase64(line.value(QStringLiteral("raw")).toString().toLatin1())});
    }
    return received;
}

QString LoopbackHttpServer::authorityFile()
{
    return fixture("test_authority.pem");
}
