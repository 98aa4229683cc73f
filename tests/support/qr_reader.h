#pragma once

#include <QProcess>
#include <QString>

// What zbarimg reads from a picture file (its standard output only, trimmed); empty when it finds no code.
inline QString readQrCode(const QString& picture)
{
    QProcess zbar;
    zbar.setProcessChannelMode(QProcess::SeparateChannels);
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), picture});
    zbar.waitForFinished(60000);
    return QString::fromUtf8(zbar.readAllStandardOutput()).trimmed();
}
