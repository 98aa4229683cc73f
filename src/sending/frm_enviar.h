#pragma once

#include "sending/sending_account.h"

#include "output/sending_window.h"

#include "core/variant.h"

#include <QString>

#include <cstdint>
#include <memory>

class FrmEnviarDialog;
class QImage;
class QLineEdit;

namespace sending {
class FittedPicture;
class MailLibrary;
} // namespace sending
namespace sys {
struct ProcessResult;
}

// The send window: its public variables and sending account live for the whole process, its controls
// (FrmEnviarDialog) only while it is loaded. The window loads when a caller first touches a control or
// shows it, and every closing hands the recipient, subject and message back through eMailAux.
// Everything runs on the user-interface thread.
class FrmEnviar : public output::SendingWindow {
public:
    FrmEnviar();
    ~FrmEnviar() override;
    FrmEnviar(const FrmEnviar&) = delete;
    FrmEnviar& operator=(const FrmEnviar&) = delete;

    // Public variables, in their order; they keep their values from one opening to the next.
    QString IdEvento;
    bool desdeTablero = false;
    QString nroOt;
    bool seEnvio = false;
    bool MostrarAntes = false;
    QString ArchivoWeb;
    QString TC;
    QString idcomprobante;
    QString Cuenta;
    bool EnvioManual = false;
    QString archAdjunto;
    QString pTC;
    QString pIDCPTE;
    bool pSalir = false;
    bool pSilencioso = false;
    core::Variant pAutomatico;

    // Rebuilt at every load.
    sending::SendingAccount CuentaEnvio;
    QString UsaLinkPresupuesto;

    bool loaded() const { return dialog_ != nullptr; }
    // The controls; loads the window first when it is not loaded.
    FrmEnviarDialog& ventana();

    void Form_Load();
    // The hand-back of every closing; the window is then unloaded.
    void Form_Unload();
    void Form_KeyDown(int KeyCode, int Shift);

    // The e-mail send button: sets the sending mode, checks the subject, sends.
    void cmdSend_Click() override;
    virtual void cmdExit_Click();
    virtual void cmdSalir_Click();
    virtual void CmdConsultar_Click();
    void cmdBrowse_Click();
    void CmdAbrir_Click();
    void UtilVinto1_click(const QString& Tag);
    void txtfields_LostFocus(int Index);
    // Opens each ";"-separated existing file of the text with the program the desktop associates with it.
    void AbrirAdjunto(const QString& QueArchivo, const core::Variant& MostrarVentana);
    void Rtf_Html_EliminarTemp(const QString& ruta);
    static QString ColorARGB(const QString& Color);
    void CargaMensaje();

    // Handlers whose work lives with the sending, contacts, publishing and WhatsApp code.
    virtual void EnviarPyMail();
    virtual void VerificarContacto();
    virtual void ObtenerLink(QString& Suc, QString& Nro, QString& Letra, bool& CambiarLink, QString& Archivo,
                             QString& ArchivoAdjunto);
    virtual void cmdEnviarWhatsapp_Click();
    virtual void cmdConsultarContacto_Click();
    virtual void Image1_Click();
    virtual void Image2_Click();
    virtual void optMetodoEnvio_Click(int Index);

    // The chat frame: copying the message, its pictures (pasted or chosen, then published as thumbnails whose
    // links join the message) and the picture viewer.
    void CmdCopiar_Click();
    void cmdPegar_Click();
    void CmdBuscar_Click();
    void imglogo_DblClick();
    void cmdAbrirImg_Click();
    // Shows a picture file in the frame's picture box; a file that cannot be read leaves a tool tip saying so.
    void AsignarFoto(QString& Imagen);
    // Makes and publishes the thumbnail of the saved picture named by the stamp `id`; on success `Tmp`
    // becomes the thumbnail's path and LinkAdjuntoWeb its address (or its error text).
    void GeneraThumb(QString& Tmp, QString& id);
    void Escalar_Imagen(const QImage& Img1, sending::FittedPicture& Destino);

    // Contacts and the send log. The WhatsApp columns of a log row come from the boxes named
    // txtParaWhatsapp and txtMensajeWhatsapp when the window has them.
    void GrabarContacto(QString& EMail, QString& Cuenta, QString& NombreCuenta);
    std::int32_t ObtenerIdContacto(const core::Variant& EMail);
    void RegistrarEnvio(bool HayError, const QString& TextoError, const QString& CodigoActivador,
                        const core::Variant& esWhatsapp);
    void ActualizaContestado(const QString& Usuario, const QString& UIDL, const QString& CuentaEmail);
    void ConfirmaEnvio();
    void ErrorEnvioCuenta();
    void FalloEnvio(const QString& reason);
    void MuestraProgreso(std::int32_t percent);
    void AgregaEstado(const QString& line);
    // The hint family of the contact boxes TxtNombre, TxtCargo and TxtTelefono.
    void TxtContacto_GotFocus(QLineEdit& box);
    void TxtContacto_LostFocus(QLineEdit& box);
    void TxtContacto_KeyDown(QLineEdit& box, int KeyCode);

    // The e-mail send: the body it built last, and the address of the file published last (or its error).
    QString CuerpoHTML;
    QString LinkAdjuntoWeb;
    // The mail library, null when it is not available.
    virtual std::unique_ptr<sending::MailLibrary> getPyMail();
    // Publishes a file on the web server and leaves the outcome in LinkAdjuntoWeb.
    virtual QString uploadAdjuntoWeb(QString& archivoOriginal, QString& nombreArchivo, QString& Ext,
                                     bool& MantenerNombre, bool& EsContrato, bool& EsPresupuesto);
    // True when the web server answers a HEAD request for the address with 2xx.
    bool ExisteArchivoHTTPS(const QString& sURL);
    // Writes the line and CR LF (Windows-1252) from the start of the file, or at its end; errors are ignored.
    void crearArchivo(const QString& ruta, const QString& dato, bool NoAgrega);

    // The send through the Outlook sending program (brenvat.conf [Outlook] Programa, in the program folder),
    // waited for at most outlookTimeLimitMs.
    void EnviarDesdeOutLook();
    int outlookTimeLimitMs = 60000;
    static QString GetWindowsTempFolder();
    static QString TempFilePath(const QString& prefix, const QString& Ext);
    static void SaveUtf8(const QString& FilePath, const QString& txt);
    static QString LoadUtf8(const QString& FilePath);
    static void AppendLogFile(const QString& logPath, const QString& s);
    static QString EntreComillas(const QString& texto);
    static void LeerSalidaProceso(const sys::ProcessResult& proceso, QString& salida, QString& error);
    static QString IncrustaCSS(const QString& html, const QString& adjuntos);
    static QString InlineCssClasses(const QString& html);

    // output::SendingWindow: what the report run does with the window.
    void setMostrarAntes(bool value) override { MostrarAntes = value; }
    void setArchivoWeb(const QString& value) override { ArchivoWeb = value; }
    void setTC(const QString& value) override { TC = value; }
    void setIdcomprobante(const QString& value) override { idcomprobante = value; }
    void setCuenta(const QString& value) override { Cuenta = value; }
    void setArchAdjunto(const QString& value) override { archAdjunto = value; }
    Dll_Texto::Textos txtfields() override;
    void setTxtfieldText(int index, const QString& text) override;
    void setTxtfieldHeight(int index, int twips) override;
    void setTxtAttach(const QString& paths) override;
    void setWebBrowser1Visible(bool visible) override;
    void setChkAutomatico(int value) override;
    void setCaption(const QString& caption) override;
    void showModal() override;
    void showModeless() override;
    // Unloads the window when it is loaded: the hand-back, then the controls go.
    void unload() override;

    // The text of the txtfields element bound to the data field; sets it.
    QString campo(const QString& dataField);
    void setCampo(const QString& dataField, const QString& text);

    // Voucher mail: one voucher e-mailed for the suite's other programs (its documents exported into the dated
    // export folder, then sent or shown), an HTML document mailed to an account, and file names taken out of
    // addresses. The documents come from the registered voucher and receipt print data.
    void VerificaeMail(QString& Cuenta, QString& TC, const core::Variant& idcomprobante, bool& PorPantalla,
                       bool& ForzarEnvio, QString& eMailFijo);
    void EnviarMail_Especial(QString& Cuenta, QString& Arch);
    // Decodes a URL-encoded text in place ("/" becomes "\"); the result has "_" for blanks. A "%" not
    // followed by a hexadecimal code raises VbError 13.
    static QString GetStringFile(QString& Value, bool& Force);
    // The decoded file name after the last "/" of the address, reduced to a safe base name; Empty when the
    // address has no "/".
    static core::Variant NombreArchivoDeURL(QString& URL);

private:
    void CargaConfigCuenta();
    void EjecutaAccionWhatsapp(const QString& Tag);
    // The toolbar's items, icons and style (load steps 12 and 13).
    void CargaBarra();
    void connectControls();
    void connectContactBoxes();
    // The publishing step of a send that puts a link in place of the body.
    void publicaAdjuntos();
    // The hint a contact box shows while it has no value.
    static QString contactHint(const QLineEdit& box);
    // Puts a value into a contact box, or its hint in grey when the value is blank.
    void showContact(QLineEdit& box, const QString& value);
    // The text of a box of the window, whatever kind of text box it is; empty when it has none of the name.
    QString boxText(const QString& objectName);
    // The index of the txtfields element bound to the data field, the multi-line message box included.
    int indiceCampo(const QString& dataField);

    std::unique_ptr<FrmEnviarDialog> dialog_;
    // The controls of the last unloading, kept until the next load: an unload may run inside one of
    // their own event handlers or modal loop.
    std::unique_ptr<FrmEnviarDialog> retired_;
};
