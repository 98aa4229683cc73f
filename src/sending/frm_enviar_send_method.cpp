/*
 * Switches the window between mail and WhatsApp. Choosing WhatsApp is more than a change of
 * frames: the attachments are uploaded at once, and the message box is filled with the mail's
 * text, its subject and the resulting links. Each upload reports through LinkAdjuntoWeb, which
 * ends up holding one link or a block of several.
 */
#include "sending/frm_enviar.h"

#include "sending/frm_enviar_dialog.h"
#include "sending/skip_failures.h"
#include "sending/whatsapp_text.h"

#include "platform/sys/clock.h"
#include "platform/sys/screen_metrics.h"

#include "core/text.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

using sending::skipFailures;

// At the usual 15 twips per pixel (96 dpi) this is 709 pixels; both methods use the same height.
constexpr int WindowHeightTwips = 10635;

void showEmailFrames(FrmEnviarDialog& w, bool visible)
{
    w.Frame5->setVisible(visible);
    w.Frame3->setVisible(visible);
    w.Frame4->setVisible(visible);
}

void setWindowHeight(FrmEnviarDialog& w)
{
    w.setFixedHeight(sys::twipsToPixelsY(WindowHeightTwips));
}

} // namespace

void FrmEnviar::optMetodoEnvio_Click(int Index)
{
    FrmEnviarDialog& w = ventana();
    // Index 1 is WhatsApp; any other value brings back the mail form and uploads nothing.
    if (Index != 1) {
        w.setWindowTitle(QStringLiteral("Formulario Envio de eMail"));
        setWindowHeight(w);
        w.frameWhatsapp->hide();
        showEmailFrames(w, true);
        return;
    }

    LinkAdjuntoWeb.clear();
    w.frameWhatsapp->show();
    showEmailFrames(w, false);
    setWindowHeight(w);
    w.setWindowTitle(QStringLiteral("Formulario Envio de Whatsapp"));
    w.frmEspera->show();
    w.frmEspera->raise();
    // A list set by the caller wins; the window's attachment box serves only when there is none.
    if (archAdjunto.isEmpty())
        archAdjunto = w.txtAttach->text();

    skipFailures({[&] {
        if (core::trim(archAdjunto).isEmpty())
            return;
        const QString today = sys::clock().now().date().toString(QStringLiteral("yyyyMMdd"));
        const QStringList parts = archAdjunto.split(u';');
        if (parts.size() > 1) {
            QString links;
            for (qsizetype i = 0; i < parts.size(); ++i) {
                // Cleared for each part so that an upload which sets no link does not repeat the
                // one before it.
                LinkAdjuntoWeb.clear();
                QString path = parts[i];
                QString name = today + u'_' + QString::number(i);
                QString extension = QStringLiteral("PDF");
                bool keep = false, contract = false, budget = false;
                uploadAdjuntoWeb(path, name, extension, keep, contract, budget);
                // A style sheet is uploaded for the pages that use it, but its link is not offered
                // to the reader. New links go in front, so attachments a;b give the link of b
                // first and then that of a.
                if (!core::containsNoCase(LinkAdjuntoWeb, u".css"))
                    links = LinkAdjuntoWeb + QStringLiteral("\r\n") + links;
            }
            LinkAdjuntoWeb = QStringLiteral("\r\n") + links + QStringLiteral("\r\n");
            return;
        }
        QString path = parts.front();
        QString name;
        QString extension = QStringLiteral("PDF");
        // A voucher's file is named after its type and number, as in FC000100001234A, and is taken
        // as a PDF. Without a type the name is today's date, and the path tells PDF from HTML.
        if (!TC.isEmpty())
            name = TC + idcomprobante;
        else {
            name = today;
            if (!core::containsNoCase(core::trim(path), u".pdf"))
                extension = QStringLiteral("HTML");
        }
        bool keep = false, contract = false, budget = false;
        uploadAdjuntoWeb(path, name, extension, keep, contract, budget);
    }});
    // Stands outside the skipped steps, so the panel also goes away when there was nothing to
    // upload.
    w.frmEspera->hide();

    w.txtMensajeWhatsapp->setPlainText(QString(sending::whatsappText(campo(QStringLiteral("Mensaje")),
                                                                     campo(QStringLiteral("Asunto")), LinkAdjuntoWeb))
                                           .replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}
