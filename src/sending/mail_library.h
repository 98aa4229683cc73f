#pragma once

#include <QString>

#include <memory>

namespace sending {

// The mail library's operations as the send window drives them, one message at a time. The Boolean
// results are the library's; a failed send may also raise VbError with the library's error number.
class MailLibrary {
public:
    virtual ~MailLibrary() = default;

    virtual bool Conectar(const QString& servidor, const QString& usuario, const QString& clave, int puerto) = 0;
    virtual bool Crear() = 0;
    virtual void setRemitente(const QString& direccion) = 0;
    virtual void setResponderA(const QString& direccion) = 0;
    virtual bool AgregarDestinatario(const QString& direccion) = 0;
    virtual void setMotivo(const QString& motivo) = 0;
    virtual void setMensajeTexto(const QString& texto) = 0;
    virtual void setMensajeHTML(const QString& html) = 0;
    virtual bool Adjuntar(const QString& ruta) = 0;
    virtual bool Enviar() = 0;
};

// The library over the platform's SMTP client; `implicitTlsPort` is the port that speaks TLS from the
// first byte.
std::unique_ptr<MailLibrary> pyEmailLibrary(int implicitTlsPort = 465);

} // namespace sending
