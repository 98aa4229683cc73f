/*
 * Sends the mail composed in the window, through Outlook or through an SMTP mail library.
 * EnviarPyMail stores the message and the contact, picks the route from the configuration, then
 * connects and fills in sender, recipients, subject, bodies and attachments before sending. Some
 * failures close the window and others leave it open for another try, which is what the finish and
 * stayOpen helpers tell apart. For certain servers publicaAdjuntos uploads the attachments first,
 * and a link can then replace the message.
 */
#include "sending/frm_enviar.h"

#include "sending/budget_link.h"
#include "sending/busy_pointer.h"
#include "sending/frm_enviar_dialog.h"
#include "sending/mail_library.h"
#include "sending/mail_send_rules.h"
#include "sending/suite_programs.h"

#include "output/email_aux.h"

#include "session/config_store.h"
#include "session/suite_objects.h"

#include "state/session_state.h"

#include "platform/sys/clock.h"
#include "platform/ui/prompter.h"

#include "core/numbers.h"
#include "core/program_name.h"
#include "core/text.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Title of the boxes raised during the send; the box for a caught error takes its title from
// mailErrorBox instead.
const QString OperatorTitle = QStringLiteral("Aviso al operador");
// Ends in a space because the link is appended directly to it.
const QString LinkIntro = QStringLiteral("Adjunto link con la informacion: ");

} // namespace

// The caller becomes the sole owner of the library object. EnviarPyMail takes a null result to
// mean the library is not available and stops there.
std::unique_ptr<sending::MailLibrary> FrmEnviar::getPyMail()
{
    return sending::pyEmailLibrary();
}

// Runs one send from start to end. In silent mode no box is shown, so a caller gets no message
// about why a send stopped. A VbError thrown along the way, including the Outlook time limit, ends
// in the catch below without going through finish.
void FrmEnviar::EnviarPyMail()
{
    FrmEnviarDialog& w = ventana();
    const sending::NormalPointerAtExit normalPointer;
    // Every box of the send is left out in silent mode.
    const auto box = [this](const QString& text, int icon) {
        if (!pSilencioso)
            ui::prompter().msgBox(text, icon, OperatorTitle);
    };
    // The end of a send that closes the window.
    const auto finish = [&] {
        EnvioManual = false;
        w.cmdSend->setEnabled(true);
        pSalir = true;
        const QString de = core::trim(campo(QStringLiteral("De")));
        // De is stored as the default sender only when none is configured yet, so an existing
        // email_de is not overwritten.
        if (MostrarAntes && !de.isEmpty() && core::trim(ModGlobal::Cfg(QStringLiteral("email_de"))).isEmpty())
            ModGlobal::GrabaCfg(QStringLiteral("email_de"), de, QString(), false, ModGlobal::CfgGrupoDatos, true);
        sending::setBusyPointer(false);
        // Comes last because the steps above still use the window's controls and fields. Callers
        // must do nothing more with the window after finish.
        unload();
    };
    // The end of a send that leaves the window open for another try.
    const auto stayOpen = [&] {
        sending::setBusyPointer(false);
        w.cmdSend->setEnabled(true);
    };
    try {
        const QString mensaje = campo(QStringLiteral("Mensaje"));
        // The message is kept per user and program before anything is sent, so it survives a
        // failed send. User OPER1 in program VENTAS gets the key UM_OPER1VENTAS.
        if (!sending::runningProgramIs(u"ProgramaFacturacion"))
            ModGlobal::GrabaCfg(QStringLiteral("UM_") + core::trim(ModGlobal::gUsuarioLogeado)
                                    + core::trim(core::programName()),
                                QString(), mensaje, false, ModGlobal::CfgGrupoDatos, true);
        {
            QString email, cuenta, nombreCuenta;
            // The three strings are there for the call's parameters; this send does not read them
            // afterwards.
            GrabarContacto(email, cuenta, nombreCuenta);
        }

        CuentaEnvio.Puerto = core::trim(ModGlobal::Cfg(QStringLiteral("email_puerto")));
        const int puerto = core::cLng(core::Variant(core::val(CuentaEnvio.Puerto)));
        const sending::MailHosts hosts = sending::mailHosts();
        const sending::SmtpTarget target = sending::smtpTarget(CuentaEnvio, puerto, hosts);

        // Tested before the mail library is asked for, so the Outlook route works without it. The
        // window closes whenever EnviarDesdeOutLook returns, even if the program was missing or
        // reported a failure.
        if (core::equalsNoCase(core::trim(ModGlobal::Cfg(QStringLiteral("eMail_Outlook"))), u"SI")) {
            EnviarDesdeOutLook();
            finish();
            return;
        }

        const std::unique_ptr<sending::MailLibrary> mail = getPyMail();
        if (!mail) {
            box(QStringLiteral("No se encuentra la biblioteca PyEmail.DLL o la misma no esta registrada correctamente, "
                               "verifiquelo y vuelva a intentarlo"),
                ui::vbCritical);
            // The button has not been disabled nor the pointer set to busy at this point, so a
            // plain return leaves the window usable. The same holds for a failed connection below.
            return;
        }
        // Server and port come from smtpTarget, which may differ from the account's own fields;
        // user and password are the account's.
        if (!mail->Conectar(target.servidor, CuentaEnvio.Usuario, CuentaEnvio.Password, target.puerto)) {
            box(QStringLiteral("No se ha podido autenticar en el server SMTP con los parametros indicados\r\n"
                               "Verifique los puertos habituales son: 587 465 25 verifique tambien usuario y "
                               "contraseña\r\ny vuelva a intentarlo"),
                ui::vbCritical);
            return;
        }

        w.cmdSend->setEnabled(false);
        w.lstStatus->clear();
        sending::setBusyPointer(true);
        if (!mail->Crear()) {
            box(QStringLiteral("No se ha podido crear el correo con los parametros indicados, verifiquelo y vuelva a "
                               "intentarlo"),
                ui::vbCritical);
            finish();
            return;
        }

        const QString de = campo(QStringLiteral("De"));
        const QString deConfigurado = core::trim(ModGlobal::Cfg(QStringLiteral("email_de")));
        // The message leaves under the account's user, and De serves only as the reply address. A
        // De without an @, such as a bare name, gives way to email_de; with neither there is
        // nowhere to reply to, and the operator is sent back to the box.
        if (de.contains(u'@') || !deConfigurado.isEmpty()) {
            mail->setRemitente(CuentaEnvio.Usuario);
            mail->setResponderA(de.contains(u'@') ? de : deConfigurado);
        } else {
            box(QStringLiteral("Por favor escriba el Email De, y vuelva a intentar"), ui::vbInformation);
            w.txtfields[size_t(indiceCampo(QStringLiteral("De")))]->setFocus();
            stayOpen();
            return;
        }

        const QString para = campo(QStringLiteral("Para"));
        // Element 0 of the list is skipped: with three elements, 1 and 2 are added.
        // EnviarDesdeOutLook skips it in the same way.
        if (sending::esSeleccionMultiple(para)) {
            // The addresses the look-up left; the log row keeps the box's text.
            for (qsizetype i = 1; i < eMailAux::gDestinatarios.size(); ++i)
                mail->AgregarDestinatario(eMailAux::gDestinatarios[i]);
        } else if (core::trim(para).contains(u';')) {
            for (const QString& direccion : core::trim(para).split(u';'))
                mail->AgregarDestinatario(direccion);
        } else if (!mail->AgregarDestinatario(para)) {
            box(QStringLiteral("No se ha podido agregar los destinatarios el correo con los parametros indicados, "
                               "verifiquelo y vuelva a intentarlo"),
                ui::vbCritical);
            stayOpen();
            return;
        }

        mail->setMotivo(sending::asuntoDeEnvio(campo(QStringLiteral("Asunto"))));
        core::Variant texto(sending::withHtmlBudgetLink(mensaje));
        CuerpoHTML = sending::sinVocalesAcentuadas(eMailAux::TextoAHtml(texto));

        const auto cleanBodies = [&] {
            mail->setMensajeTexto(ModGlobal::gUtil().LimpiaTexto(mensaje));
            mail->setMensajeHTML(ModGlobal::gUtil().LimpiaTexto(CuerpoHTML));
        };
        // Chooses the bodies. With the editor not hidden they are cleaned text. Otherwise an
        // account on a server other than "Otro" or the built-in one sends the message as it
        // stands, and the remaining servers try a link first.
        if (!w.txtMensaje->isHidden()) {
            cleanBodies();
        } else if (!core::equalsNoCase(CuentaEnvio.Servidor, u"Otro")
                   && !core::equalsNoCase(CuentaEnvio.Servidor, hosts.builtInServer)) {
            mail->setMensajeTexto(mensaje);
            mail->setMensajeHTML(sending::withHtmlBudgetLink(mensaje));
        } else {
            publicaAdjuntos();
            // Has to be read after publicaAdjuntos. With a link, both bodies hold just the
            // introduction and the link, not the written message; with none, the cleaned message
            // is sent.
            if (core::trim(LinkAdjuntoWeb).isEmpty()) {
                cleanBodies();
            } else {
                mail->setMensajeHTML(LinkIntro + LinkAdjuntoWeb);
                mail->setMensajeTexto(LinkIntro + LinkAdjuntoWeb);
            }
        }

        const QString adjuntos = core::trim(w.txtAttach->text());
        if (adjuntos.contains(u';')) {
            for (const QString& ruta : adjuntos.split(u';'))
                mail->Adjuntar(ruta);
        } else if (!adjuntos.isEmpty() && !mail->Adjuntar(w.txtAttach->text())) {
            box(QStringLiteral("No se ha podido Adjuntar al correo con los parametros indicados, verifiquelo y vuelva "
                               "a intentarlo"),
                ui::vbCritical);
            finish();
            return;
        }

        // Either outcome closes the window; ErrorEnvioCuenta deals with the failure before that.
        if (mail->Enviar())
            ConfirmaEnvio();
        else
            ErrorEnvioCuenta();
        finish();
    } catch (const core::VbError& error) {
        if (!pSilencioso) {
            const sending::MailErrorBox shown = sending::mailErrorBox(error.number(), error.description());
            ui::prompter().msgBox(shown.text, ui::vbCritical, shown.title);
        }
    }
}

// Uploads the first two files of the attachment list. The second goes up under its own name, then
// the first under today's date as eight digits, year first. Files after the second are not
// uploaded.
void FrmEnviar::publicaAdjuntos()
{
    const QStringList partes = core::trim(ventana().txtAttach->text()).split(u';');
    // A single file publishes nothing: the second one is published first.
    if (partes.size() < 2)
        return;
    KorvaVinto2::Utilidades& util = ModGlobal::gUtil();
    QString carpeta, archivo, extension, resto;
    util.SeparaRuta(partes[1], carpeta, archivo, extension, resto);
    QString ruta = partes[1];
    // Keeps what stands before the first dot, so informe.v2.pdf gives informe.
    QString nombre = archivo.section(u'.', 0, 0);
    bool mantenerNombre = true;
    bool esContrato = false;
    bool esPresupuesto = false;
    uploadAdjuntoWeb(ruta, nombre, extension, mantenerNombre, esContrato, esPresupuesto);

    util.SeparaRuta(partes[0], carpeta, archivo, extension, resto);
    ruta = partes[0];
    nombre = sys::clock().now().date().toString(QStringLiteral("yyyyMMdd"));
    mantenerNombre = false;
    uploadAdjuntoWeb(ruta, nombre, extension, mantenerNombre, esContrato, esPresupuesto);
}
