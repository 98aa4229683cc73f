/*
 * Drives net::FtpSession against a loopback FTP server and checks when it logs in, when it refuses
 * and which error number comes out. Each test puts a settings text in place, starts a server in
 * one security mode and connects a session to it; the settings object must exist before connect
 * and stay alive while the session is used. Results are read from two sides: the number and text
 * of the thrown core::VbError, and the server's log, which shows whether a password or a command
 * reached it at all.
 */
#include "platform/net/ftp_errors.h"
#include "platform/net/ftp_session.h"

#include "core/vb_error.h"

#include "support/loopback_ftp_server.h"
#include "support/scoped_install_settings_file.h"
#include "support/throwaway_authority.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using Security = LoopbackFtpServer::Security;
using Mode = net::FtpSession::Mode;

const QString User = QStringLiteral("publicador");
const QString Password = QStringLiteral("clave-Ftp-913");

// Joins the two settings that matter here: the authority file to trust and whether TLS is
// required. ExigirTLS=NO is the value with which these tests get a plain server accepted; the
// later cases show that SI, a blank and a missing key refuse it.
QByteArray settings(const QString& authorityFile, bool requireTls)
{
    return "[TLS]\nArchivoCA=" + authorityFile.toUtf8() + "\n[FTP]\nExigirTLS=" + (requireTls ? "SI" : "NO") + "\n";
}

// Turns an expected refusal into its number, so a caller can compare it in one line. Every refusal
// that passes through here is also checked for the password just tried, which must not appear in
// the error text. If connect succeeds, the failure is recorded here and 0 is only a filler.
long connectFails(net::FtpSession& session, int port, const QString& password = Password)
{
    try {
        session.connect(QStringLiteral("127.0.0.1"), port, User, password, Mode::Passive);
    } catch (const core::VbError& error) {
        EXPECT_FALSE(error.description().contains(password)) << error.description().toStdString();
        return error.number();
    }
    ADD_FAILURE() << "connect succeeded";
    return 0;
}

// Sends bytes to the server and reads the same file back on the same session. store pulls its data
// through a callback and retrieve pushes it through another, so both lambdas work on locals of
// this function by reference.
QByteArray storeAndFetch(net::FtpSession& session, const QByteArray& bytes)
{
    qsizetype offset = 0;
    session.store(QStringLiteral("secret.txt"), false, bytes.size(), [&](char* buffer, qint64 capacity) {
        // The buffer may be larger than what is left, so the count is capped. With 12 bytes and a
        // capacity of 5, the calls give 5, 5 and 2, and one more call would give 0.
        const qint64 count = std::min<qint64>(capacity, bytes.size() - offset);
        std::copy_n(bytes.constData() + offset, count, buffer);
        offset += count;
        return count;
    });
    QByteArray received;
    // Appending keeps the result right when the file arrives in several pieces.
    session.retrieve(QStringLiteral("secret.txt"), false,
                     [&](const char* data, qint64 size) { received.append(data, size); });
    return received;
}

TEST(FtpSessionTls, LoginAndFilesTravelEncryptedWhenTheServerOffersTls)
{
    const ScopedInstallSettingsFile conf(settings(LoopbackFtpServer::authorityFile(), false));
    // The settings say NO here, yet both servers must end up with an encrypted login: NO permits a
    // plain server but does not turn TLS off where it is offered.
    for (const Security security : {Security::Tls, Security::TlsRequired}) {
        LoopbackFtpServer server(security, User, Password);
        ASSERT_TRUE(server.listening());
        net::FtpSession session;
        session.connect(QStringLiteral("127.0.0.1"), server.port(), User, Password, Mode::Passive);
        EXPECT_EQ(storeAndFetch(session, "ledger lines"), QByteArray("ledger lines"));
        const QStringList log = server.log();
        EXPECT_TRUE(log.contains(QStringLiteral("AUTH TLS")));
        EXPECT_TRUE(log.contains(QStringLiteral("PROT P")));
        EXPECT_TRUE(log.contains(QStringLiteral("PASS ****** secure=1")));
        // One data connection belongs to the store and one to the retrieve, hence 2. The log is
        // read after both transfers for that reason.
        EXPECT_EQ(log.count(QStringLiteral("DATA secure=1")), 2);
        EXPECT_EQ(log.count(QStringLiteral("DATA secure=0")), 0);
    }
}

TEST(FtpSessionTls, ACertificateFromAnUntrustedAuthorityIsRefused)
{
    // The certificate names cover the address used below, so the signing authority is left as the
    // only reason for a refusal.
    const ThrowawayAuthority other(QStringLiteral("DNS:localhost,IP:127.0.0.1"));
    ASSERT_TRUE(other.valid());
    LoopbackFtpServer server(Security::Tls, User, Password,
                             {.certificateFile = other.certificateFile(), .keyFile = other.keyFile()});
    ASSERT_TRUE(server.listening());
    {
        // The block ends these settings before the next ones are installed, and the refused
        // session goes with them.
        const ScopedInstallSettingsFile conf(settings(LoopbackFtpServer::authorityFile(), false));
        net::FtpSession session;
        EXPECT_EQ(connectFails(session, server.port()), net::FtpErrorInvalidCertificate);
        EXPECT_FALSE(session.isConnected());
    }
    // The password was never sent: the handshake failed first.
    for (const QString& line : server.log())
        EXPECT_FALSE(line.startsWith(QStringLiteral("PASS"))) << line.toStdString();

    // The same server is accepted once its own authority is in the settings, which proves that the
    // refusal above came from trust and not from the server.
    const ScopedInstallSettingsFile trusting(settings(other.authorityFile(), false));
    net::FtpSession session;
    session.connect(QStringLiteral("127.0.0.1"), server.port(), User, Password, Mode::Passive);
    EXPECT_TRUE(session.isConnected());
}

TEST(FtpSessionTls, APlainServerGetsTheLoginOnlyWhenTheAdministratorSaysNo)
{
    LoopbackFtpServer server(Security::Plain, User, Password);
    ASSERT_TRUE(server.listening());
    {
        const ScopedInstallSettingsFile conf(settings(LoopbackFtpServer::authorityFile(), false));
        net::FtpSession session;
        session.connect(QStringLiteral("127.0.0.1"), server.port(), User, Password, Mode::Passive);
        EXPECT_EQ(storeAndFetch(session, "plain"), QByteArray("plain"));
        EXPECT_TRUE(server.log().contains(QStringLiteral("PASS ****** secure=0")));
    }
    // The log keeps growing over all connections to this server and already holds the accepted
    // login, so the refusals are measured against this count and not against zero.
    const qsizetype passwordsSent = server.log().filter(QStringLiteral("PASS")).size();
    // SI, a blank value, no key at all and the shipped file all refuse the plain server before the login.
    const QByteArray refusing[] = {
        settings(LoopbackFtpServer::authorityFile(), true),
        "[FTP]\nExigirTLS=\n",
        "[FTP]\nServidor=127.0.0.1\n",
        QByteArray(),
    };
    for (const QByteArray& lines : refusing) {
        const ScopedInstallSettingsFile conf(lines);
        net::FtpSession session;
        // connectFails hands back just the number; the description is needed here as well, so the
        // error is caught on the spot.
        try {
            session.connect(QStringLiteral("127.0.0.1"), server.port(), User, Password, Mode::Passive);
            ADD_FAILURE() << "a plain server was accepted with: " << lines.toStdString();
        } catch (const core::VbError& error) {
            EXPECT_EQ(error.number(), net::FtpErrorSecureChannel);
            EXPECT_TRUE(error.description().contains(QStringLiteral("offered no TLS")))
                << error.description().toStdString();
        }
        EXPECT_FALSE(session.isConnected());
    }
    // An unchanged count means that none of the refused attempts got as far as sending PASS.
    EXPECT_EQ(server.log().filter(QStringLiteral("PASS")).size(), passwordsSent);
}

TEST(FtpSessionTls, TheShippedSettingsRequireTls)
{
    // Reads the real settings file from the source tree, so editing it in a way that lets a plain
    // server through makes this test fail.
    QFile shipped(QStringLiteral(BRENVAT_SOURCE_DIR "/resources/brenvat.conf"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    LoopbackFtpServer server(Security::Plain, User, Password);
    ASSERT_TRUE(server.listening());
    const ScopedInstallSettingsFile conf(shipped.readAll());
    net::FtpSession session;
    EXPECT_EQ(connectFails(session, server.port()), net::FtpErrorSecureChannel);
    EXPECT_TRUE(server.log().filter(QStringLiteral("PASS")).isEmpty());
}

TEST(FtpSession, FailuresCarryTheirNumbersAndNoPassword)
{
    // Plain connections are allowed here, so the refusal below comes from the login and not from
    // missing TLS.
    const ScopedInstallSettingsFile plainAllowed(settings(LoopbackFtpServer::authorityFile(), false));
    LoopbackFtpServer server(Security::Plain, User, Password);
    ASSERT_TRUE(server.listening());
    net::FtpSession session;
    EXPECT_EQ(connectFails(session, server.port(), QStringLiteral("wrong-Secret-1")), net::FtpErrorLoginRefused);
    EXPECT_FALSE(session.isConnected());

    try {
        // The text starts with the server's real address, so cutting it at the @ would have
        // connected. It must be refused as a whole.
        session.connect(QStringLiteral("127.0.0.1@evil.example/x"), server.port(), User, Password, Mode::Passive);
        ADD_FAILURE() << "a host with a user and a path was taken";
    } catch (const core::VbError& error) {
        EXPECT_EQ(error.number(), net::FtpErrorNameNotResolved);
    }

    // The session that failed twice above is connected again, so a failed connect must leave it
    // usable.
    session.connect(QStringLiteral("127.0.0.1"), server.port(), User, Password, Mode::Passive);
    // A line break would start another command on the control connection.
    for (const QString& name : {QStringLiteral("a\r\nDELE b"), QStringLiteral("a\nb"), QStringLiteral("")}) {
        try {
            // The callback ignores its data because no transfer is expected. An empty name gets
            // the same number as a name with a line break.
            session.retrieve(name, false, [](const char*, qint64) {});
            ADD_FAILURE() << "retrieved " << name.toStdString();
        } catch (const core::VbError& error) {
            EXPECT_EQ(error.number(), net::FtpErrorInvalidName);
        }
    }
    try {
        session.sendCommands({QStringLiteral("MKD x\r\nDELE y")});
        ADD_FAILURE() << "sent a command with a line break";
    } catch (const core::VbError& error) {
        EXPECT_EQ(error.number(), net::FtpErrorInvalidName);
    }
    // The error number alone would not show what was sent; the log proves that the text after the
    // line break did not arrive as a command.
    EXPECT_FALSE(server.log().contains(QStringLiteral("DELE b")));
    EXPECT_FALSE(server.log().contains(QStringLiteral("DELE y")));
}

TEST(FtpSession, AConnectionTheServerDroppedIsOpenedAgainInTheSameDirectory)
{
    const ScopedInstallSettingsFile plainAllowed(settings(LoopbackFtpServer::authorityFile(), false));
    LoopbackFtpServer server(Security::Plain, User, Password);
    ASSERT_TRUE(server.listening());
    net::FtpSession session;
    session.connect(QStringLiteral("127.0.0.1"), server.port(), User, Password, Mode::Passive);
    session.sendCommands({QStringLiteral("MKD dentro")});
    // The directory entered here is what the session has to restore after it logs in again.
    session.changeDirectory(QStringLiteral("dentro"));
    EXPECT_EQ(session.currentDirectory(), QStringLiteral("/dentro"));
    // A refused command makes libcurl close the control connection; the next call logs in again.
    EXPECT_THROW(session.sendCommands({QStringLiteral("RMD no-such-folder")}), core::VbError);
    // The name is relative, so it shows where the new connection stands: without the restored
    // directory the folder would appear as /sub and not as /dentro/sub.
    session.sendCommands({QStringLiteral("MKD sub")});
    EXPECT_TRUE(QFile::exists(server.home() + QStringLiteral("/dentro/sub")));
}

} // namespace
