/*
 * Puts the PyEmail client behind the MailLibrary interface, so that code sending mail depends on
 * the interface alone. Each call is passed straight on and its result returned unchanged, with no
 * checks or state added here.
 */
#include "sending/mail_library.h"

#include "platform/net/py_email.h"

namespace sending {

namespace {

class PyEmailLibrary : public MailLibrary {
public:
    explicit PyEmailLibrary(int implicitTlsPort) : mail_(implicitTlsPort) {}

    bool Conectar(const QString& servidor, const QString& usuario, const QString& clave, int puerto) override
    {
        return mail_.Conectar(servidor, usuario, clave, puerto);
    }
    bool Crear() override { return mail_.Crear(); }
    void setRemitente(const QString& direccion) override { mail_.setRemitente(direccion); }
    void setResponderA(const QString& direccion) override { mail_.setResponderA(direccion); }
    bool AgregarDestinatario(const QString& direccion) override { return mail_.AgregarDestinatario(direccion); }
    void setMotivo(const QString& motivo) override { mail_.setMotivo(motivo); }
    void setMensajeTexto(const QString& texto) override { mail_.setMensajeTexto(texto); }
    void setMensajeHTML(const QString& html) override { mail_.setMensajeHTML(html); }
    bool Adjuntar(const QString& ruta) override { return mail_.Adjuntar(ruta); }
    bool Enviar() override { return mail_.Enviar(); }

private:
    // Held by value, so the mail client lives exactly as long as this adapter.
    net::PyEmail mail_;
};

} // namespace

// Each call gives a separate client owned by the caller, who destroys it through a MailLibrary
// pointer; that base class therefore needs a virtual destructor.
std::unique_ptr<MailLibrary> pyEmailLibrary(int implicitTlsPort)
{
    return std::make_unique<PyEmailLibrary>(implicitTlsPort);
}

} // namespace sending
