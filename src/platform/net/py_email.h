#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace net {

// Error numbers the mail client raises, as the suite's mail library raised them.
inline constexpr long MailErrorNoConnection = -2147220973; // 0x80040213: the server could not be reached
inline constexpr long MailErrorMissingData = -2147220979;  // 0x8004020D: no sender or no valid recipient
inline constexpr long MailErrorLoginRefused = -2147220975; // 0x80040211: user or password refused

// The SMTP address libcurl is given for a server and port: implicit TLS on `implicitTlsPort`, STARTTLS
// (required, no plain fallback) on any other; port 0 takes SMTP's standard port. Empty when the host is not
// a plain host name or address.
QString mailServerUrl(const QString& server, int port, int implicitTlsPort = 465);

// The mail library's calls, one message at a time, over SMTP with certificates verified. The password is
// kept only for the calls that log in and never appears in an error text.
class PyEmail {
public:
    // `implicitTlsPort` is the port that speaks TLS from the first byte (465); tests move it to a free port.
    explicit PyEmail(int implicitTlsPort = 465);

    // Connects, secures the link and logs in, and checks the session with NOOP. False when the host cannot
    // be resolved or reached, TLS fails or the login is refused.
    bool Conectar(const QString& servidor, const QString& usuario, const QString& clave, int puerto);
    // Starts a new message: sender, reply-to, recipients, subject, bodies and attachments are cleared.
    bool Crear();
    void setRemitente(const QString& address) { remitente_ = address; }
    void setResponderA(const QString& address) { responderA_ = address; }
    // False for an address that is not a plain mailbox address; nothing is added then.
    bool AgregarDestinatario(const QString& direccion);
    void setMotivo(const QString& subject) { motivo_ = subject; }
    void setMensajeTexto(const QString& text) { texto_ = text; }
    void setMensajeHTML(const QString& html) { html_ = html; }
    // Reads the file now; false when it cannot be read.
    bool Adjuntar(const QString& ruta);
    // Sends the message. Throws VbError: MailErrorNoConnection, MailErrorMissingData, MailErrorLoginRefused,
    // or another number with libcurl's explanation.
    bool Enviar();

private:
    struct Attachment {
        QString name;
        QByteArray bytes;
    };

    int implicitTlsPort_;
    QString url_;
    QString usuario_;
    QString clave_;
    QString remitente_;
    QString responderA_;
    QStringList destinatarios_;
    QString motivo_;
    QString texto_;
    QString html_;
    std::vector<Attachment> adjuntos_;
};

// True for a plain mailbox address (local part "@" domain, no blanks, brackets or line breaks).
bool isMailAddress(const QString& address);

// A header value as RFC 2047 encoded words in UTF-8, folded so that no line grows past 76 characters.
QByteArray encodedHeaderWords(const QString& text);

} // namespace net
