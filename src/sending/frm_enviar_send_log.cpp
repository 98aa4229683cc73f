/*
 * Records the outcome of a send in v_ma_emailmov and brings the window back to a usable state.
 * ConfirmaEnvio handles success and FalloEnvio failure; both end up in RegistrarEnvio, which
 * writes one row from the window's fields and the voucher members. A WhatsApp send uses the same
 * row layout with other sources for sender, recipient and text. The small methods at the end show
 * progress and status lines while a send runs.
 */
#include "sending/frm_enviar.h"

#include "sending/busy_pointer.h"
#include "sending/frm_enviar_dialog.h"
#include "sending/skip_failures.h"

#include "output/email_aux.h"

#include "forms/msg_box_temporal.h"
#include "session/server_date.h"
#include "session/suite_objects.h"

#include "db/db_dll.h"
#include "db/report_error.h"
#include "platform/ado/recordset.h"
#include "state/session_state.h"

#include "platform/ui/prompter.h"

#include "core/text.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

namespace {

const QString AccountFailure = QStringLiteral("No se pudo enviar el correo, verifique la configuracion de la cuenta");

} // namespace

// Finds the box by object name, trying the single-line, plain and rich text kinds in turn, because
// they share no common way to read their text. An unknown name gives an empty string.
QString FrmEnviar::boxText(const QString& objectName)
{
    FrmEnviarDialog& w = ventana();
    if (const auto* line = w.findChild<QLineEdit*>(objectName))
        return line->text();
    if (const auto* plain = w.findChild<QPlainTextEdit*>(objectName))
        return plain->toPlainText();
    if (const auto* rich = w.findChild<QTextEdit*>(objectName))
        return rich->toPlainText();
    return {};
}

// CodigoActivador is stored in a column of its own and may also become the status. esWhatsapp
// chooses where the values come from: the WhatsApp boxes or the mail fields.
void FrmEnviar::RegistrarEnvio(bool HayError, const QString& TextoError, const QString& CodigoActivador,
                               const core::Variant& esWhatsapp)
{
    FrmEnviarDialog& w = ventana();
    DB_Dll& db = ModGlobal::gDB();
    const bool whatsapp = esWhatsapp.toBool();
    ado::Recordset rs;
    const auto put = [&rs](const char16_t* column, const core::Variant& value) {
        rs(QString::fromUtf16(column)).setValue(value);
    };
    core::runSteps(
        [](const core::VbError& error) {
            return ModGlobal::ReportaError(error, std::nullopt, QStringLiteral("RegistrarEnvio"));
        },
        {
            [&] {
                // The row read is of no interest: the query just gives a recordset with the
                // table's columns to add to. The optimistic lock makes it writable.
                db.AbrirRecordset(QStringLiteral("select top 1 * from v_ma_emailmov"), rs, nullptr, ado::adOpenDynamic,
                                  ado::adLockOptimistic);
                rs.AddNew();
            },
            [&] {
                if (whatsapp) {
                    put(u"De", ModGlobal::gUsuarioLogeado);
                    // Spaces, dashes and slashes are given as the characters to take out, so that
                    // a number typed as 11 4567-8900 is logged without its separators.
                    const QString numero = ModGlobal::gUtil().QuitaCaracteres(
                        boxText(QStringLiteral("txtParaWhatsapp")), QStringLiteral(" "), QStringLiteral("-"),
                        QStringLiteral("/"));
                    put(u"Para", ModGlobal::gUtil().LimpiaTexto(numero));
                    put(u"Asunto", QStringLiteral("Enviado Via Whatsapp"));
                    put(u"mensaje", boxText(QStringLiteral("txtMensajeWhatsapp")));
                    put(u"Adjunto", QString());
                } else {
                    put(u"De", campo(QStringLiteral("De")));
                    put(u"Para", campo(QStringLiteral("Para")));
                    put(u"Asunto", campo(QStringLiteral("Asunto")));
                    put(u"mensaje", campo(QStringLiteral("Mensaje")));
                    put(u"Adjunto", w.txtAttach->text());
                }
                put(u"CodigoActivador", CodigoActivador);
                put(u"FechaHora", ModGlobal::FechaServidor());
                put(u"Usuario", ModGlobal::gUsuarioLogeado);
                put(u"TC", TC);
                put(u"idcomprobante", idcomprobante);
                QString status = QStringLiteral("OK");
                // The condition reads as (WhatsApp or a code given). A failed mail without a code
                // gets "ERROR AL ENVIAR: " plus the reason; a failed WhatsApp send, or one with a
                // code, stores the code alone and leaves TextoError out.
                if (HayError)
                    status = whatsapp || !CodigoActivador.isEmpty() ? CodigoActivador
                                                                    : QStringLiteral("ERROR AL ENVIAR: ") + TextoError;
                put(u"status", status);
                put(u"Cuenta", Cuenta);
                put(u"CuentaEmail", whatsapp ? QStringLiteral("Whatsapp") : CuentaEnvio.Usuario);
                put(u"Tipo", QStringLiteral("E"));
            },
            [&] {
                // AddNew and the assignments only fill the pending row; it reaches the table with
                // Update, after all columns are set.
                rs.Update();
                db.CierraRecordset(rs);
            },
        });
}

// Logs the success first and then decides how quietly to finish: a send tied to an event hides the
// window, several recipients show no message, and a single one shows a brief notice unless
// pSilencioso is set.
void FrmEnviar::ConfirmaEnvio()
{
    FrmEnviarDialog& w = ventana();
    sending::skipFailures({
        [&] { RegistrarEnvio(false, QString(), QString(), false); },
        [&] {
            if (!IdEvento.isEmpty()) {
                w.lblProgress->clear();
                w.hide();
                return;
            }
            // Element 0 of the recipients is never one of them.
            if (eMailAux::gDestinatarios.size() - 1 > 1) {
                w.lblProgress->clear();
                return;
            }
            if (!pSilencioso)
                MsgBoxTemporal::MuestraMensajeTemporal(QStringLiteral("Mensaje Enviado correctamente"), 0,
                                                       QStringLiteral("Aviso del mail"), 2);
            w.lblProgress->clear();
        },
    });
}

void FrmEnviar::ErrorEnvioCuenta()
{
    FalloEnvio(AccountFailure);
}

// The user sees the reason only when MostrarAntes is set and the window is not silent; the log row
// is written in either case.
void FrmEnviar::FalloEnvio(const QString& reason)
{
    FrmEnviarDialog& w = ventana();
    if (MostrarAntes && !pSilencioso)
        ui::prompter().msgBox(QStringLiteral("El envío del Email falló por las posibles razones:: \r\n") + reason,
                              ui::vbOKOnly, QString());
    w.lblProgress->clear();
    sending::setBusyPointer(false);
    // The pointer and the send button are restored before the row is written, so an error while
    // logging does not leave the window blocked.
    w.cmdSend->setEnabled(true);
    RegistrarEnvio(true, reason, QString(), false);
}

void FrmEnviar::ActualizaContestado(const QString& Usuario, const QString& UIDL, const QString&)
{
    // A blank identifier is turned away, since the update would otherwise address rows by an empty
    // uidl.
    if (core::trim(UIDL).isEmpty())
        return;
    DB_Dll& db = ModGlobal::gDB();
    // Both values pass through SQLValue instead of being joined in as raw text. Rows that share
    // the uidl are all updated.
    db.EjecutaConsultaSQL(QStringLiteral("Update V_MA_EMAILMOV set STATUS='HTML',contestadopor=")
                          + db.SQLValue(core::trim(Usuario)) + QStringLiteral(" where uidl=") + db.SQLValue(UIDL));
}

void FrmEnviar::MuestraProgreso(std::int32_t percent)
{
    ventana().lblProgress->setText(QString::number(percent) + u'%');
}

void FrmEnviar::AgregaEstado(const QString& line)
{
    QListWidget& status = *ventana().lstStatus;
    status.addItem(line);
    // Making the new row current also selects it, so the selection is cleared after scrolling; the
    // list then follows the newest line without a highlight.
    status.setCurrentRow(status.count() - 1);
    status.scrollToItem(status.item(status.count() - 1));
    status.clearSelection();
}
