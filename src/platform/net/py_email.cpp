/*
 * Checks a mail server login and sends messages over SMTP through libcurl. Conectar probes the
 * server and, on success, stores the address and credentials; Enviar needs them and opens a
 * transfer of its own each time. Between the two, the setters, AgregarDestinatario and Adjuntar
 * collect one message in the object's fields, and Crear empties them for the next. Both network
 * paths go through prepare, so the probe and the real sending use the same TLS and login settings.
 */
#include "platform/net/py_email.h"

#include "platform/net/curl_string_list.h"
#include "platform/net/curl_transfer.h"
#include "platform/net/host_name.h"
#include "platform/net/net_errors.h"
#include "platform/sys/clock.h"

#include "core/vb_error.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace net {
namespace {

// Keeps each encoded word of a header line, with "Subject: " before the first, within 76 characters.
constexpr qsizetype MaxWordBytes = 39;

// Owns the top-level MIME tree. libcurl only borrows it through CURLOPT_MIMEPOST, so it must live
// until the transfer has been performed.
struct Mime {
    curl_mime* mime;
    explicit Mime(CURL* curl) : mime(libcurl().mime_init(curl)) {}
    Mime(const Mime&) = delete;
    Mime& operator=(const Mime&) = delete;
    ~Mime() { libcurl().mime_free(mime); }
};

// Without a write callback libcurl would print the server's replies to standard output. Reporting
// the full size as handled keeps the transfer going.
size_t discard(char*, size_t size, size_t count, void*)
{
    return size * count;
}

// Line breaks would end the header they stand in and start another.
QByteArray headerValue(const QString& text)
{
    // "Hi\r\nBcc: x" becomes "HiBcc: x", which stays a single header line.
    QString value = text;
    value.remove(QLatin1Char('\r'));
    value.remove(QLatin1Char('\n'));
    return value.trimmed().toUtf8();
}

// mime_data copies the bytes, so the local buffer may go when this returns. Quoted-printable keeps
// the encoded lines short and in ASCII, whatever the text holds.
void addTextPart(curl_mime* mime, const QString& text, const char* type)
{
    const QByteArray bytes = text.toUtf8();
    curl_mimepart* part = libcurl().mime_addpart(mime);
    libcurl().mime_data(part, bytes.constData(), static_cast<size_t>(bytes.size()));
    libcurl().mime_type(part, type);
    libcurl().mime_encoder(part, "quoted-printable");
}

void prepare(CurlTransfer& transfer, const QString& usuario, const QString& clave)
{
    CURL* curl = transfer.handle();
    // Makes TLS a condition: if the server offers none, the transfer fails before the user and
    // password are sent.
    libcurl().easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    // An empty user means a server without login; the password is then ignored. libcurl copies
    // string options, so the temporaries may end with each statement.
    if (!usuario.isEmpty()) {
        libcurl().easy_setopt(curl, CURLOPT_USERNAME, usuario.toUtf8().constData());
        libcurl().easy_setopt(curl, CURLOPT_PASSWORD, clave.toUtf8().constData());
    }
    libcurl().easy_setopt(curl, CURLOPT_WRITEFUNCTION, discard);
}

} // namespace

QString mailServerUrl(const QString& server, int port, int implicitTlsPort)
{
    const QString host = server.trimmed();
    if (!isPlainHostName(host) || port < 0 || port > 65535)
        return {};
    // Tested before the other cases because it alone selects smtps. With the default of 465, port
    // 465 gives smtps, 587 gives smtp with the port written out, and 0 gives smtp with no port.
    if (port == implicitTlsPort)
        return QStringLiteral("smtps://%1:%2").arg(host).arg(port);
    if (port == 0)
        return QStringLiteral("smtp://%1").arg(host);
    return QStringLiteral("smtp://%1:%2").arg(host).arg(port);
}

// Dots may only separate non-empty pieces: "a.b@host" passes, "a..b@host" and ".a@host" do not. A
// domain without a dot is accepted, and letters outside ASCII are refused on both sides.
bool isMailAddress(const QString& address)
{
    static const QRegularExpression mailbox(
        QStringLiteral("^[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+(\\.[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+)*"
                       "@[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?(\\.[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?)*$"));
    return mailbox.match(address).hasMatch();
}

QByteArray encodedHeaderWords(const QString& text)
{
    QList<QByteArray> words;
    QByteArray chunk;
    // Goes by code point, not by UTF-16 unit or byte, because each encoded word must decode by
    // itself and a character cut in two would not.
    for (const char32_t codePoint : text.toUcs4()) {
        const QByteArray bytes = QString::fromUcs4(&codePoint, 1).toUtf8();
        // A code point takes at most 4 bytes, so this cannot be true for an empty chunk and no
        // empty word arises.
        if (chunk.size() + bytes.size() > MaxWordBytes) {
            words.append(chunk);
            chunk.clear();
        }
        chunk += bytes;
    }
    if (!chunk.isEmpty())
        words.append(chunk);
    QByteArray encoded;
    for (const QByteArray& word : words) {
        if (!encoded.isEmpty())
            encoded += "\r\n ";
        // 39 bytes become 52 base64 characters, 64 with the 12 of the markers and 73 after
        // "Subject: ". Forty ASCII letters give two words, of 39 and 1. Empty text gives an empty
        // result.
        encoded += "=?UTF-8?B?" + word.toBase64() + "?=";
    }
    return encoded;
}

PyEmail::PyEmail(int implicitTlsPort) : implicitTlsPort_(implicitTlsPort) {}

bool PyEmail::Conectar(const QString& servidor, const QString& usuario, const QString& clave, int puerto)
{
    // Forgets the previous server first, so after a failed attempt Enviar reports no connection
    // instead of using the old one.
    url_.clear();
    const QString url = mailServerUrl(servidor, puerto, implicitTlsPort_);
    if (url.isEmpty())
        return false;
    try {
        CurlTransfer transfer(url, Timeouts{}, "smtp,smtps");
        prepare(transfer, usuario, clave);
        // With no sender or recipients set, libcurl sends a single command instead of a message.
        // NOOP has no effect on the server but is reached only after TLS and login.
        libcurl().easy_setopt(transfer.handle(), CURLOPT_CUSTOMREQUEST, "NOOP");
        transfer.perform();
    } catch (const core::VbError&) {
        return false;
    }
    url_ = url;
    usuario_ = usuario;
    clave_ = clave;
    return true;
}

// Keeps the server address and credentials, so one Conectar can serve several messages.
bool PyEmail::Crear()
{
    remitente_.clear();
    responderA_.clear();
    destinatarios_.clear();
    motivo_.clear();
    texto_.clear();
    html_.clear();
    adjuntos_.clear();
    return true;
}

bool PyEmail::AgregarDestinatario(const QString& direccion)
{
    const QString address = direccion.trimmed();
    if (!isMailAddress(address))
        return false;
    destinatarios_.append(address);
    return true;
}

bool PyEmail::Adjuntar(const QString& ruta)
{
    QFile file(ruta);
    if (!QFileInfo(ruta).isFile() || !file.open(QIODevice::ReadOnly))
        return false;
    // Holds the content in memory, so later changes to the file do not reach the message. Only the
    // name without its folder is kept for the recipient.
    adjuntos_.push_back({QFileInfo(ruta).fileName(), file.readAll()});
    return file.error() == QFileDevice::NoError;
}

bool PyEmail::Enviar()
{
    if (url_.isEmpty())
        throw core::VbError(MailErrorNoConnection, QStringLiteral("Not connected to a mail server"));
    const QString sender = remitente_.trimmed();
    if (!isMailAddress(sender))
        throw core::VbError(MailErrorMissingData, QStringLiteral("The message has no valid sender"));
    if (destinatarios_.isEmpty())
        throw core::VbError(MailErrorMissingData, QStringLiteral("The message has no valid recipient"));

    // Nothing is left open from Conectar, so this connects and logs in again with the stored
    // credentials.
    CurlTransfer transfer(url_, Timeouts{}, "smtp,smtps");
    prepare(transfer, usuario_, clave_);
    CURL* curl = transfer.handle();

    const QByteArray from = '<' + sender.toUtf8() + '>';
    libcurl().easy_setopt(curl, CURLOPT_MAIL_FROM, from.constData());
    // libcurl keeps only a pointer to this list and to the header list below, so both must outlive
    // perform.
    CurlStringList recipients;
    for (const QString& address : std::as_const(destinatarios_))
        recipients.add('<' + address.toUtf8() + '>');
    libcurl().easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients.list);

    CurlStringList headers;
    headers.add("Date: " + sys::clock().now().toString(Qt::RFC2822Date).toUtf8());
    headers.add("From: " + from);
    headers.add("To: " + destinatarios_.join(QStringLiteral(", ")).toUtf8());
    // An unusable reply address is left out without failing the message, unlike a bad sender,
    // which throws above.
    const QString replyTo = QString::fromUtf8(headerValue(responderA_));
    if (isMailAddress(replyTo))
        headers.add("Reply-To: " + replyTo.toUtf8());
    headers.add("Subject: " + encodedHeaderWords(QString::fromUtf8(headerValue(motivo_))));
    libcurl().easy_setopt(curl, CURLOPT_HTTPHEADER, headers.list);

    Mime message(curl);
    // With both bodies the plain text goes first, since mail readers show the last alternative
    // they can handle. With neither, the last branch adds an empty text part, so the message still
    // has a body.
    if (!texto_.isEmpty() && !html_.isEmpty()) {
        curl_mime* alternatives = libcurl().mime_init(curl);
        addTextPart(alternatives, texto_, "text/plain; charset=UTF-8");
        addTextPart(alternatives, html_, "text/html; charset=UTF-8");
        curl_mimepart* part = libcurl().mime_addpart(message.mime);
        // Passes ownership of `alternatives` to the part, and so to `message`; it has no Mime
        // wrapper because that would free it twice.
        libcurl().mime_subparts(part, alternatives);
        libcurl().mime_type(part, "multipart/alternative");
    } else if (!html_.isEmpty()) {
        addTextPart(message.mime, html_, "text/html; charset=UTF-8");
    } else {
        addTextPart(message.mime, texto_, "text/plain; charset=UTF-8");
    }
    for (const Attachment& attachment : adjuntos_) {
        curl_mimepart* part = libcurl().mime_addpart(message.mime);
        libcurl().mime_data(part, attachment.bytes.constData(), static_cast<size_t>(attachment.bytes.size()));
        libcurl().mime_filename(part, headerValue(attachment.name).constData());
        libcurl().mime_type(part, "application/octet-stream");
        libcurl().mime_encoder(part, "base64");
    }
    libcurl().easy_setopt(curl, CURLOPT_MIMEPOST, message.mime);

    try {
        transfer.perform();
    } catch (const core::VbError& error) {
        // Uses libcurl's own result to recognise a refused login. Name and connection failures
        // become MailErrorNoConnection, and other errors pass on unchanged.
        if (transfer.lastResult() == CURLE_LOGIN_DENIED)
            throw core::VbError(MailErrorLoginRefused, error.description());
        if (error.number() == ErrorNameNotResolved || error.number() == ErrorCannotConnect)
            throw core::VbError(MailErrorNoConnection, error.description());
        throw;
    }
    return true;
}

} // namespace net
