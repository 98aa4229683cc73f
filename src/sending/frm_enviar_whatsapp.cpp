/*
 * Serves the WhatsApp part of the send dialog: it opens a browser address built from the typed
 * number and message, fills the number from the contact search, and copies the message to the
 * clipboard. The three handlers share no data of their own; each takes the window from ventana()
 * and works on its controls, so a number found by the search is read back from the text box when
 * the user sends.
 */
#include "sending/frm_enviar.h"

#include "sending/frm_enviar_dialog.h"
#include "sending/recipient_lookup.h"
#include "sending/skip_failures.h"
#include "sending/whatsapp_send.h"

#include "db/db_dll.h"
#include "state/session_state.h"

#include "platform/suite/install_settings.h"
#include "platform/sys/clock.h"
#include "platform/sys/url_opener.h"
#include "platform/ui/prompter.h"

#include "core/text.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

constexpr int NoticeMs = 1000;

void notice(const QString& text)
{
    ui::prompter().msgBox(text, ui::vbInformation | ui::vbOKOnly, QStringLiteral("Aviso"));
}

} // namespace

// The number is checked before the message, so with both blank only the first notice appears.
// Trimming serves the checks alone: whatsappNumber gets the number as typed, and the message keeps
// its outer blanks.
void FrmEnviar::cmdEnviarWhatsapp_Click()
{
    FrmEnviarDialog& w = ventana();
    const QString typed = w.txtParaWhatsapp->text();
    // The suite's texts end their lines with CR LF; the editor keeps LF.
    const QString text = w.txtMensajeWhatsapp->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
    if (core::trim(typed).isEmpty()) {
        notice(QStringLiteral("Debe informar el número de contacto"));
        return;
    }
    if (core::trim(text).isEmpty()) {
        notice(QStringLiteral("Debe informar el mensaje a enviar"));
        return;
    }
    const QString host = core::trim(suite::installSettings().value(u"Web", u"WhatsApp"));
    // The browser shows the result; nothing is waited for.
    sys::openUrl(sending::whatsappAddress(host, sending::whatsappNumber(typed), text));
    // Reached only when both checks pass; the early returns leave pSalir as it was.
    RegistrarEnvio(false, QString(), QString(), true);
    pSalir = true;
}

void FrmEnviar::cmdConsultarContacto_Click()
{
    FrmEnviarDialog& w = ventana();
    sending::LookupService* lookup = sending::lookupService();
    if (!lookup)
        return;
    // These settings must come before ConsultaSearch. The order of the field list fixes the
    // indexes read below: 0 is celular, 1 is telefono.
    lookup->setChecks(false);
    lookup->setCampoDevuelto(QStringLiteral("celular"));
    lookup->setCmpsDevueltos({QStringLiteral("celular"), QStringLiteral("telefono")});
    lookup->ConsultaSearch(
        QStringLiteral("select nombre_y_apellido,celular,telefono From vt_ma_cuentas_contactos where cuenta=")
        + ModGlobal::gDB().SQLValue(Cuenta) + QStringLiteral(" order by nombre_y_apellido "));
    // Stands only if Valores() comes back empty; otherwise the first value replaces it.
    QString numero = lookup->ValorDevuelto().toText();
    const QList<core::Variant> valores = lookup->Valores();
    if (!valores.isEmpty()) {
        numero = valores[0].toText();
        // No mobile number: the fixed phone.
        if (core::trim(numero).isEmpty() && valores.size() > 1)
            numero = valores[1].toText();
    }
    w.txtParaWhatsapp->setText(numero);
}

void FrmEnviar::CmdCopiar_Click()
{
    FrmEnviarDialog& w = ventana();
    sending::skipFailures({[&] {
        QClipboard& clipboard = *QGuiApplication::clipboard();
        clipboard.clear();
        clipboard.setText(w.txtMensajeWhatsapp->toPlainText());
        w.lblAviso->show();
        // Lets the label paint before the sleep blocks this thread; without it the notice might
        // not be seen.
        QCoreApplication::processEvents();
        sys::clock().sleep(NoticeMs);
        QCoreApplication::processEvents();
        w.lblAviso->hide();
    }});
}
