/*
 * Checks how net::PyEmail picks a transport, logs in, builds a message and reports failures, with
 * a loopback SMTP server as the other side. A send follows a fixed path: Conectar tests the server
 * and the login, Crear starts an empty message, the setters and Adjuntar fill it, and Enviar logs
 * in again and delivers it. Conectar and Adjuntar answer with false, while Enviar raises a
 * numbered error. The settings file names the authority whose certificates are accepted, so it has
 * to be in place before Conectar. The helpers for addresses and headers are tested on their own,
 * without a server.
 */
#include "platform/net/py_email.h"

#include "core/vb_error.h"

#include "support/loopback_smtp_server.h"
#include "support/parsed_mail.h"
#include "support/scoped_install_settings_file.h"
#include "support/throwaway_authority.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Security = LoopbackSmtpServer::Security;

const QString User = QStringLiteral("vendedor@example.com");
const QString Password = QStringLiteral("clave-Secreta-77");

// Settings that add one authority to the trusted ones. The tests pass either the fixture's
// authority or one made for a single test.
QByteArray trusting(const QString& authorityFile)
{
    return "[TLS]\nArchivoCA=" + authorityFile.toUtf8() + "\n";
}

QString fixtureAuthority()
{
    return QStringLiteral(BRENVAT_FIXTURES "/test_authority.pem");
}

// Expects Enviar to fail and gives back the error number. The account password must not appear in
// the error text. If nothing is raised, the failure is recorded here and the 0 is only a filler.
long raisedBy(net::PyEmail& mail)
{
    try {
        mail.Enviar();
    } catch (const core::VbError& error) {
        EXPECT_FALSE(error.description().contains(Password)) << error.description().toStdString();
        return error.number();
    }
    ADD_FAILURE() << "Enviar raised nothing";
    return 0;
}

// One case for mailServerUrl. An empty url means that the server text or the port must be refused.
struct UrlRow {
    const char* server;
    int port;
    const char* url;
};

class MailServerUrl : public testing::TestWithParam<UrlRow> {};

TEST_P(MailServerUrl, ChoosesTheTransportByPort)
{
    const UrlRow& row = GetParam();
    EXPECT_EQ(net::mailServerUrl(QString::fromUtf8(row.server), row.port), QString::fromUtf8(row.url));
}

// Port 465 selects smtps and the other valid ports smtp. Outer spaces are cut and port 0 leaves
// the port out of the address. A server text with a user, a path or a port of its own gives an
// empty result, and so does 70000, which is above the highest port, 65535.
INSTANTIATE_TEST_SUITE_P(Rows, MailServerUrl,
                         testing::Values(UrlRow{"smtp.example.com", 465, "smtps://smtp.example.com:465"},
                                         UrlRow{"smtp.example.com", 587, "smtp://smtp.example.com:587"},
                                         UrlRow{" smtp.example.com ", 25, "smtp://smtp.example.com:25"},
                                         UrlRow{"smtp.example.com", 0, "smtp://smtp.example.com"},
                                         UrlRow{"127.0.0.1", 2525, "smtp://127.0.0.1:2525"}, UrlRow{"", 25, ""},
                                         UrlRow{"user@smtp.example.com", 25, ""},
                                         UrlRow{"smtp.example.com/path", 25, ""}, UrlRow{"smtp.example.com:26", 25, ""},
                                         UrlRow{"smtp.example.com", 70000, ""}));

TEST(MailAddress, OnlyPlainMailboxesAreTaken)
{
    // A domain without a dot is accepted, as x@localhost shows.
    for (const char* good : {"a@b.com", "ventas.norte+caja@mi-empresa.com.ar", "x@localhost"})
        EXPECT_TRUE(net::isMailAddress(QString::fromUtf8(good))) << good;
    // Refused are empty parts, a second @, spaces, angle brackets, empty pieces between dots and a
    // domain that starts with a hyphen. The case with a line break would otherwise add a Bcc
    // header to the message.
    for (const char* bad : {"", "Seleccion Multiple", "a@", "@b.com", "a b@c.com", "<a@b.com>", "a@@b.com", "a@b..com",
                            "a@b.com\r\nBcc: x@y.com", ".a@b.com", "a@-b.com"})
        EXPECT_FALSE(net::isMailAddress(QString::fromUtf8(bad))) << bad;
}

TEST(EncodedHeaderWords, LongTextsAreFoldedIntoWordsThatDecodeBack)
{
    // Plain ASCII is encoded too, not just text that needs it. An empty text gives no word at all.
    EXPECT_EQ(net::encodedHeaderWords(QStringLiteral("Pedido urgente")), "=?UTF-8?B?UGVkaWRvIHVyZ2VudGU=?=");
    EXPECT_EQ(net::encodedHeaderWords(QString()), QByteArray());

    // Mixes characters of one, two and three UTF-8 bytes and ends with one of four, so that the
    // folding meets many possible split points.
    const QString text = QStringLiteral("Señor cliente: su pedido Nº 123 del año € está listo; ").repeated(3)
        + QString::fromUcs4(U"\U0001F600", 1);
    // The header name is put in front because it shares the first line with the first word and
    // counts towards its length. Splitting at the line feed leaves the CR on each line except the
    // last.
    const QList<QByteArray> lines = ("Subject: " + net::encodedHeaderWords(text)).split('\n');
    ASSERT_GT(lines.size(), 2);
    QByteArray decoded;
    for (QByteArray line : lines) {
        EXPECT_LE(line.size(), 77) << line.constData(); // 76 and the CR
        // Removes the CR and the leading space that marks a continued header line.
        line = line.trimmed();
        if (line.startsWith("Subject: "))
            line = line.mid(9);
        ASSERT_TRUE(line.startsWith("=?UTF-8?B?") && line.endsWith("?=")) << line.constData();
        // The prefix =?UTF-8?B? has 10 characters and the ending ?= has 2, so size minus 12 is the
        // Base64 part. For the 32 characters of the Pedido urgente word that leaves 20.
        const QByteArray word = QByteArray::fromBase64(line.mid(10, line.size() - 12));
        // Each word is decoded by itself: a character cut between two words would show up here as
        // a replacement character, even though the joined bytes would still be right.
        EXPECT_FALSE(QString::fromUtf8(word).contains(QChar::ReplacementCharacter)) << "a character split";
        decoded += word;
    }
    EXPECT_EQ(QString::fromUtf8(decoded), text);
}

// Runs the full send once for each way of reaching TLS: upgraded by STARTTLS, or encrypted from
// the first byte.
class SecureSend : public testing::TestWithParam<Security> {};

TEST_P(SecureSend, AFullMessageArrivesWhole)
{
    ScopedInstallSettingsFile settings(trusting(fixtureAuthority()));
    LoopbackSmtpServer server(GetParam(), User, Password);
    ASSERT_TRUE(server.listening());
    QTemporaryDir dir;
    // 3000 bytes run through all 256 values at least 11 times, including zero, CR and LF, so any
    // text conversion of the attachment would be noticed.
    QByteArray binary;
    for (int i = 0; i < 3000; ++i)
        binary.append(static_cast<char>(i % 256));
    const QString pdf = dir.filePath(QStringLiteral("Reporte de caja.pdf"));
    const QString notes = dir.filePath(QStringLiteral("notas.txt"));
    // The text file has a line that is just a dot. In SMTP such a line ends the message, so it has
    // to be protected on the way and restored.
    for (const auto& [path, bytes] :
         {std::pair{pdf, binary}, std::pair{notes, QByteArray("l\xc3\xadnea 1\r\n.\r\n")}}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file is closed at the end of each pass, which writes it out before Adjuntar reads
        // it.
        file.write(bytes);
    }

    // The implicit-TLS server listens on a free port, which takes the place of 465.
    net::PyEmail mail(GetParam() == Security::ImplicitTls ? server.port() : 465);
    // This login is a trial. Enviar makes its own later, as the test with the changed password
    // shows.
    ASSERT_TRUE(mail.Conectar(QStringLiteral("127.0.0.1"), User, Password, server.port()));
    ASSERT_TRUE(mail.Crear());
    mail.setRemitente(User);
    mail.setResponderA(QStringLiteral("ventas@example.com"));
    EXPECT_TRUE(mail.AgregarDestinatario(QStringLiteral("cliente@example.com")));
    // The leading space must be gone from the recipient that the server records below.
    EXPECT_TRUE(mail.AgregarDestinatario(QStringLiteral(" contador@example.org")));
    mail.setMotivo(QStringLiteral("Pedido urgente"));
    // The same lone dot as in the attachment, this time in the message body.
    mail.setMensajeTexto(QStringLiteral("Índice añadido\r\n.\r\nfin"));
    mail.setMensajeHTML(QStringLiteral("<HTML><BODY>indice añadido</BODY></HTML>"));
    EXPECT_TRUE(mail.Adjuntar(pdf));
    EXPECT_TRUE(mail.Adjuntar(notes));
    EXPECT_TRUE(mail.Enviar());

    const auto messages = server.messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].mailFrom, User);
    // These are the recipients of the SMTP dialogue, which are separate from the To header checked
    // further down. Both keep the order in which they were added.
    EXPECT_EQ(messages[0].recipients,
              (QStringList{QStringLiteral("cliente@example.com"), QStringLiteral("contador@example.org")}));
    // Looks at the raw header, since the parsed subject below is already decoded and would not
    // show the encoding.
    EXPECT_TRUE(messages[0].content.contains("\r\nSubject: =?UTF-8?B?"));

    const QJsonObject message = parsedMail(messages[0].content);
    EXPECT_TRUE(message.value(QStringLiteral("from")).toString().contains(User));
    EXPECT_EQ(message.value(QStringLiteral("reply_to")).toString(), QStringLiteral("ventas@example.com"));
    EXPECT_EQ(message.value(QStringLiteral("to")).toString(),
              QStringLiteral("cliente@example.com, contador@example.org"));
    EXPECT_EQ(message.value(QStringLiteral("subject")).toString(), QStringLiteral("Pedido urgente"));
    // The outer container holds the attachments, and the inner one offers the text and the HTML as
    // two forms of the same body.
    EXPECT_EQ(message.value(QStringLiteral("multiparts")).toArray(),
              (QJsonArray{QStringLiteral("multipart/mixed"), QStringLiteral("multipart/alternative")}));
    const QJsonArray parts = message.value(QStringLiteral("parts")).toArray();
    // Two body forms and two attachments make four parts, with the text before the HTML and the
    // files in the order they were attached.
    ASSERT_EQ(parts.size(), 4);
    EXPECT_EQ(parts[0].toObject().value(QStringLiteral("type")).toString(), QStringLiteral("text/plain"));
    EXPECT_EQ(QString::fromUtf8(mailPartData(parts[0].toObject())), QStringLiteral("Índice añadido\r\n.\r\nfin"));
    EXPECT_EQ(parts[1].toObject().value(QStringLiteral("type")).toString(), QStringLiteral("text/html"));
    EXPECT_EQ(QString::fromUtf8(mailPartData(parts[1].toObject())),
              QStringLiteral("<HTML><BODY>indice añadido</BODY></HTML>"));
    EXPECT_EQ(parts[2].toObject().value(QStringLiteral("filename")).toString(), QStringLiteral("Reporte de caja.pdf"));
    // Compared as bytes and not as text, so one changed or missing byte is enough to fail.
    EXPECT_EQ(mailPartData(parts[2].toObject()), binary);
    EXPECT_EQ(parts[3].toObject().value(QStringLiteral("filename")).toString(), QStringLiteral("notas.txt"));
    EXPECT_EQ(mailPartData(parts[3].toObject()), QByteArray("l\xc3\xadnea 1\r\n.\r\n"));
}

INSTANTIATE_TEST_SUITE_P(Transports, SecureSend, testing::Values(Security::StartTls, Security::ImplicitTls));

TEST(PyEmail, AWrongPasswordIsRefusedAtConnect)
{
    ScopedInstallSettingsFile settings(trusting(fixtureAuthority()));
    LoopbackSmtpServer server(Security::StartTls, User, Password);
    ASSERT_TRUE(server.listening());
    net::PyEmail mail;
    EXPECT_FALSE(mail.Conectar(QStringLiteral("127.0.0.1"), User, QStringLiteral("otra"), server.port()));
    // The same object connects after the refusal, so a failed Conectar must not leave it unusable.
    EXPECT_TRUE(mail.Conectar(QStringLiteral("127.0.0.1"), User, Password, server.port()));
}

TEST(PyEmail, ALoginRefusedAtTheSendIsItsOwnError)
{
    ScopedInstallSettingsFile settings(trusting(fixtureAuthority()));
    LoopbackSmtpServer server(Security::StartTls, User, Password);
    ASSERT_TRUE(server.listening());
    net::PyEmail mail;
    ASSERT_TRUE(mail.Conectar(QStringLiteral("127.0.0.1"), User, Password, server.port()));
    mail.Crear();
    mail.setRemitente(User);
    ASSERT_TRUE(mail.AgregarDestinatario(QStringLiteral("cliente@example.com")));
    // Changed between the trial login and the send, so that the refusal happens inside Enviar.
    server.setPassword(QStringLiteral("changed-meanwhile"));
    EXPECT_EQ(raisedBy(mail), net::MailErrorLoginRefused);
    EXPECT_TRUE(server.messages().empty());
}

TEST(PyEmail, AServerGoneBeforeTheSendIsNoConnection)
{
    ScopedInstallSettingsFile settings(trusting(fixtureAuthority()));
    net::PyEmail mail;
    // Kept outside the block because the port number is needed after the server is gone.
    int closedPort = 0;
    {
        LoopbackSmtpServer server(Security::StartTls, User, Password);
        ASSERT_TRUE(server.listening());
        // Succeeds while the server is still running, so mail enters Enviar as a connected object
        // and fails only there.
        ASSERT_TRUE(mail.Conectar(QStringLiteral("127.0.0.1"), User, Password, server.port()));
        closedPort = server.port();
    }
    mail.Crear();
    mail.setRemitente(User);
    ASSERT_TRUE(mail.AgregarDestinatario(QStringLiteral("cliente@example.com")));
    EXPECT_EQ(raisedBy(mail), net::MailErrorNoConnection);

    net::PyEmail never;
    EXPECT_FALSE(never.Conectar(QStringLiteral("127.0.0.1"), User, Password, closedPort));
    // This object has neither sender nor recipient, yet the missing connection is what gets
    // reported: it takes precedence over the missing data.
    EXPECT_EQ(raisedBy(never), net::MailErrorNoConnection);
}

TEST(PyEmail, NoValidRecipientOrSenderIsMissingData)
{
    ScopedInstallSettingsFile settings(trusting(fixtureAuthority()));
    LoopbackSmtpServer server(Security::StartTls, User, Password);
    ASSERT_TRUE(server.listening());
    net::PyEmail mail;
    ASSERT_TRUE(mail.Conectar(QStringLiteral("127.0.0.1"), User, Password, server.port()));

    mail.Crear();
    mail.setRemitente(User);
    // A refused recipient is not stored, so the message still has none when Enviar looks.
    EXPECT_FALSE(mail.AgregarDestinatario(QStringLiteral("Seleccion Multiple")));
    EXPECT_FALSE(mail.AgregarDestinatario(QString()));
    EXPECT_EQ(raisedBy(mail), net::MailErrorMissingData);

    // A new message forgets the recipients of the last one.
    ASSERT_TRUE(mail.AgregarDestinatario(QStringLiteral("cliente@example.com")));
    mail.Crear();
    mail.setRemitente(User);
    EXPECT_EQ(raisedBy(mail), net::MailErrorMissingData);

    // Crear drops the sender along with the recipients: the one set just above no longer counts,
    // and a valid recipient alone is not enough.
    mail.Crear();
    ASSERT_TRUE(mail.AgregarDestinatario(QStringLiteral("cliente@example.com")));
    EXPECT_EQ(raisedBy(mail), net::MailErrorMissingData);
    EXPECT_TRUE(server.messages().empty());
}

TEST(PyEmail, AnUnreadableAttachmentIsRefused)
{
    QTemporaryDir dir;
    net::PyEmail mail;
    // Attaching needs neither a connection nor a started message. A folder is refused just like a
    // missing file.
    EXPECT_FALSE(mail.Adjuntar(dir.filePath(QStringLiteral("missing.pdf"))));
    EXPECT_FALSE(mail.Adjuntar(dir.path()));
}

TEST(PyEmail, ACertificateOfAnUntrustedAuthorityIsRefused)
{
    ScopedInstallSettingsFile settings("[TLS]\nArchivoCA=\n");
    // Both transports have to check the certificate, since the TLS handshake comes at a different
    // point in each.
    for (const Security security : {Security::StartTls, Security::ImplicitTls}) {
        LoopbackSmtpServer server(security, User, Password);
        ASSERT_TRUE(server.listening());
        // The constructor takes the port to treat as implicit TLS, so the second pass hands it the
        // server's own.
        net::PyEmail mail(security == Security::ImplicitTls ? server.port() : 465);
        EXPECT_FALSE(mail.Conectar(QStringLiteral("127.0.0.1"), User, Password, server.port()));
    }
}

TEST(PyEmail, ACertificateForAnotherHostIsRefused)
{
    // The same kind of certificate for the address asked for is taken, so only the name makes the difference.
    for (const auto& [names, taken] : {std::pair{"DNS:mail.elsewhere.test", false}, std::pair{"IP:127.0.0.1", true}}) {
        ThrowawayAuthority authority(QString::fromUtf8(names));
        ASSERT_TRUE(authority.valid());
        // The authority is trusted in both passes, which rules it out as the reason for the
        // refusal.
        ScopedInstallSettingsFile settings(trusting(authority.authorityFile()));
        LoopbackSmtpServer server(Security::StartTls, User, Password, authority.certificateFile(), authority.keyFile());
        ASSERT_TRUE(server.listening());
        net::PyEmail mail;
        EXPECT_EQ(mail.Conectar(QStringLiteral("127.0.0.1"), User, Password, server.port()), taken) << names;
    }
}

TEST(PyEmail, AServerWithoutStartTlsIsNeverUsedInTheClear)
{
    ScopedInstallSettingsFile settings(trusting(fixtureAuthority()));
    LoopbackSmtpServer server(Security::None, User, Password);
    ASSERT_TRUE(server.listening());
    net::PyEmail mail;
    // The server offers no STARTTLS, and Conectar must give up at that point instead of logging in
    // unencrypted.
    EXPECT_FALSE(mail.Conectar(QStringLiteral("127.0.0.1"), User, Password, server.port()));
    EXPECT_TRUE(server.messages().empty());
}

} // namespace
