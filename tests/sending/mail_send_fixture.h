#pragma once

#include "send_window_fixture.h"

#include "manual_wait_timers.h"

#include "support/loopback_smtp_server.h"

#include "sending/mail_library.h"

#include <QStringList>

#include <memory>
#include <optional>

// How the recorded mail library answers instead of passing a call on.
struct MailScript {
    bool refuseConnect = false;    // Conectar gives False without connecting
    bool sendGivesFalse = false;   // Enviar gives False without sending
    std::optional<long> sendError; // Enviar raises this error number without sending
};

// The send window with its mail library recorded: each call is written down ("Conectar(host,user,port)",
// "Crear", "Remitente=...", "AgregarDestinatario(...)", ...) and passed on to the real library, which
// speaks TLS from the first byte on `implicitTlsPort`.
class MailWindow : public FrmEnviar {
public:
    std::unique_ptr<sending::MailLibrary> getPyMail() override;

    bool libraryMissing = false;
    int implicitTlsPort = 465;
    MailScript script;
    QStringList calls;
};

// The send window on the demo database, its account pointed at a loopback SMTP server (STARTTLS, the test
// authority trusted), notice boxes on timers the test moves.
class MailSendTest : public SendWindowTest {
protected:
    static const QString User;
    static const QString Password;

    void SetUp() override;
    void TearDown() override;

    // Fills the boxes of the loaded mail window.
    void fill(const QString& de, const QString& para, const QString& asunto, const QString& mensaje,
              const QString& adjunto = {});
    // The success notice of a send, closed by its own wait.
    void expectSentNotice();
    // The rows the sends of the test added to the send log: column name → value, oldest first.
    std::vector<QHash<QString, QString>> newLogRows();
    // A send that stopped: nothing reached the server, no log row, the window still open, the normal pointer.
    void expectNotSent();
    // Rows of MA_CONTACTOS with this address.
    long contactsWith(const QString& email);
    // Writes a file into the temporary folder and gives its path.
    QString tempFile(const QString& name, const QByteArray& bytes);

    std::unique_ptr<LoopbackSmtpServer> server;
    std::unique_ptr<MailWindow> mail;
    std::optional<forms::testing::ManualWaitTimers> timers;
};
