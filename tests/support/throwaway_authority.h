#pragma once

#include <QString>
#include <QTemporaryDir>

// A certificate authority made with openssl for one test, and a server certificate it issued for the given
// subject alternative names ("DNS:localhost,IP:127.0.0.1"). Its files go when the object does.
class ThrowawayAuthority {
public:
    explicit ThrowawayAuthority(const QString& serverNames);

    bool valid() const { return valid_; }
    QString authorityFile() const { return dir_.filePath(QStringLiteral("authority.pem")); }
    QString certificateFile() const { return dir_.filePath(QStringLiteral("server.pem")); }
    QString keyFile() const { return dir_.filePath(QStringLiteral("server.key")); }

private:
    bool openssl(const QStringList& arguments);

    QTemporaryDir dir_;
    bool valid_ = false;
};
