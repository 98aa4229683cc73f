/*
 * Lays out a temporary folder with the user's home, a password file and the server's log, then
 * starts the Python script with their paths. The script's port is stored last, so a failure on the
 * way leaves port_ at 0 and listening() false.
 */
#include "support/loopback_ftp_server.h"

#include <QDir>
#include <QFile>

#ifndef BRENVAT_SUPPORT_FIXTURES
#error "BRENVAT_SUPPORT_FIXTURES must name tests/fixtures"
#endif

namespace {

QString fixture(const char* name)
{
    return QStringLiteral(BRENVAT_SUPPORT_FIXTURES "/") + QString::fromLatin1(name);
}

} // namespace

LoopbackFtpServer::LoopbackFtpServer(Security security, const QString& user, const QString& password)
    : LoopbackFtpServer(security, user, password, Options{})
{}

LoopbackFtpServer::LoopbackFtpServer(Security security, const QString& user, const QString& password,
                                     const Options& options)
{
    // The home folder is made before the start because its path is one of the script's arguments.
    if (!dir_.isValid() || !QDir(dir_.path()).mkdir(QStringLiteral("home")))
        return;
    const QString passwordFile = dir_.filePath(QStringLiteral("password"));
    QFile file(passwordFile);
    if (!file.open(QIODevice::WriteOnly) || file.write(password.toUtf8()) < 0)
        return;
    // Closing flushes the buffered password to disk before the script can read it.
    file.close();
    const QString mode = security == Security::Plain ? QStringLiteral("plain")
        : security == Security::Tls                  ? QStringLiteral("tls")
                                                     : QStringLiteral("tls-required");
    QStringList arguments{
        fixture("ftp_server.py"), mode, user, passwordFile, home(), dir_.filePath(QStringLiteral("log"))};
    // Each name falls back to its fixture separately, so a caller with its own certificate must
    // also give its key.
    if (security != Security::Plain)
        arguments << QStringLiteral("--cert")
                  << (options.certificateFile.isEmpty() ? fixture("test_server_cert.pem") : options.certificateFile)
                  << QStringLiteral("--key")
                  << (options.keyFile.isEmpty() ? fixture("test_server_key.pem") : options.keyFile);
    if (!options.failFirstStoreOf.isEmpty())
        arguments << QStringLiteral("--fail-stor") << options.failFirstStoreOf;
    if (!options.refusedFolder.isEmpty())
        arguments << QStringLiteral("--refuse-dir") << options.refusedFolder;
    port_ = script_.start(arguments);
}

// Reads the file anew on each call; the list is empty while the log cannot be opened.
QStringList LoopbackFtpServer::log() const
{
    QFile file(dir_.filePath(QStringLiteral("log")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The text "a\nb\n" gives two entries, as the empty piece after the last newline is dropped.
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QString LoopbackFtpServer::authorityFile()
{
    return fixture("test_authority.pem");
}
