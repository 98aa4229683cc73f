/*
 * Runs the Python mail server on a temporary folder that carries everything exchanged with it: the
 * password file goes in, and accepted messages come out as numbered JSON files. The constructor
 * writes the password before it starts the script, and setPassword later replaces the contents of
 * that same file.
 */
#include "support/loopback_smtp_server.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#ifndef BRENVAT_SUPPORT_FIXTURES
#error "BRENVAT_SUPPORT_FIXTURES must name tests/fixtures"
#endif

namespace {

QString fixture(const char* name)
{
    return QStringLiteral(BRENVAT_SUPPORT_FIXTURES "/") + QString::fromLatin1(name);
}

} // namespace

LoopbackSmtpServer::LoopbackSmtpServer(Security security, const QString& user, const QString& password,
                                       const QString& certificateFile, const QString& keyFile)
{
    if (!dir_.isValid())
        return;
    const QString mode = security == Security::StartTls ? QStringLiteral("starttls")
        : security == Security::ImplicitTls             ? QStringLiteral("tls")
                                                        : QStringLiteral("plain");
    setPassword(password);
    QStringList arguments{fixture("smtp_server.py"), mode, user, passwordFile(), dir_.path()};
    if (security != Security::None)
        arguments << (certificateFile.isEmpty() ? fixture("test_server_cert.pem") : certificateFile)
                  << (keyFile.isEmpty() ? fixture("test_server_key.pem") : keyFile);
    port_ = script_.start(arguments);
}

QString LoopbackSmtpServer::passwordFile() const
{
    return dir_.filePath(QStringLiteral("password"));
}

// Opening with WriteOnly truncates the file, so nothing of a longer old password remains; the file
// is flushed and closed when it goes out of scope.
void LoopbackSmtpServer::setPassword(const QString& password)
{
    QFile file(passwordFile());
    if (file.open(QIODevice::WriteOnly))
        file.write(password.toUtf8());
}

std::vector<LoopbackSmtpServer::Message> LoopbackSmtpServer::messages() const
{
    std::vector<Message> received;
    // Files are numbered from 1 without gaps, and the first that cannot be opened ends the list:
    // with 1.json and 2.json there, number 3 fails and two messages are returned.
    for (int number = 1;; ++number) {
        QFile file(dir_.filePath(QStringLiteral("%1.json").arg(number)));
        if (!file.open(QIODevice::ReadOnly))
            return received;
        const QJsonObject saved = QJsonDocument::fromJson(file.readAll()).object();
        QStringList recipients;
        for (const QJsonValue& recipient : saved.value(QStringLiteral("rcpt_tos")).toArray())
            recipients.append(recipient.toString());
        // The content is stored as Base64, so decoding gives back the message's exact bytes, line
        // endings included.
        received.push_back({saved.value(QStringLiteral("mail_from")).toString(), recipients,
                            QByteArray::fromBase64(saved.value(QStringLiteral("content")).toString().toLatin1())});
    }
}
