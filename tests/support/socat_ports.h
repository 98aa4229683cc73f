#pragma once

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

// A pair of connected pseudo-terminals made by socat in a private folder: the program under test opens
// `device()` as its serial port, the test reads what arrives at the other end. socat ends with the object.
class SocatPorts {
public:
    SocatPorts()
    {
        const QString address = QStringLiteral("pty,raw,echo=0,link=%1");
        socat_.setReadChannel(QProcess::StandardError);
        socat_.start(QStringLiteral("socat"),
                     {QStringLiteral("-d"), QStringLiteral("-d"), address.arg(device()), address.arg(peer())});
        // socat says when both ends exist and it passes bytes between them.
        QByteArray log;
        while (!log.contains("starting data transfer loop") && socat_.waitForReadyRead(10000))
            log += socat_.readAllStandardError();
        if (!log.contains("starting data transfer loop"))
            return;
        fd_ = ::open(QFile::encodeName(peer()).constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
    }
    ~SocatPorts()
    {
        if (fd_ >= 0)
            ::close(fd_);
        socat_.kill();
        socat_.waitForFinished();
    }
    SocatPorts(const SocatPorts&) = delete;
    SocatPorts& operator=(const SocatPorts&) = delete;

    bool ready() const { return fd_ >= 0; }
    QString device() const { return dir_.filePath(QStringLiteral("ttyV0")); }
    QString peer() const { return dir_.filePath(QStringLiteral("ttyV1")); }

    // What arrives at the other end up to and including `last` (the first time it is seen), or all that
    // came before the other end fell silent for `quietMs`.
    QByteArray readUntil(const QByteArray& last, int quietMs = 5000)
    {
        QByteArray got;
        pollfd p{fd_, POLLIN, 0};
        while (!got.contains(last) && ::poll(&p, 1, quietMs) > 0) {
            char buffer[4096];
            const ssize_t n = ::read(fd_, buffer, sizeof buffer);
            if (n <= 0)
                break;
            got.append(buffer, n);
        }
        return got;
    }

private:
    QTemporaryDir dir_;
    QProcess socat_;
    int fd_ = -1;
};
