/*
 * Runs the window that sends a message by e-mail or WhatsApp: fills it from the settings, carries
 * out its commands and hands the typed texts back when it closes. ventana() creates and loads the
 * dialog when none is open, so the members that Form_Load reads must be set before the first call
 * that reaches it. Toolbar tags, buttons and keys end in the same command handlers. Unloading
 * copies recipient, subject and message to the eMailAux globals and parks the dialog in retired_,
 * where its controls live on until the next load.
 */
#include "sending/frm_enviar.h"

#include "sending/attachment_list.h"
#include "sending/fitted_picture.h"
#include "sending/frm_enviar_dialog.h"
#include "sending/mail_send_rules.h"
#include "sending/recipient_lookup.h"
#include "sending/skip_failures.h"
#include "sending/suite_programs.h"

#include "toolbar/util_vinto.h"

#include "output/email_aux.h"

#include "forms/control_array.h"
#include "forms/form_theme.h"
#include "session/config_store.h"
#include "session/suite_objects.h"

#include "db/db_dll.h"
#include "platform/ado/recordset.h"
#include "state/session_state.h"

#include "platform/sys/folders.h"
#include "platform/sys/screen_metrics.h"
#include "platform/sys/url_opener.h"
#include "platform/ui/prompter.h"

#include "core/numbers.h"
#include "core/paths.h"
#include "core/program_name.h"
#include "core/text.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTextBrowser>
#include <QUrl>

namespace {

using sending::runningProgramIs;
using sending::skipFailures;

// Windows virtual key codes, the numbering in which Form_KeyDown expects its KeyCode.
constexpr int VkF2 = 113;
constexpr int VkF5 = 116;
constexpr int VkEscape = 27;
constexpr int WindowWidthTwips = 12045;

const QString AttachmentTitle = QStringLiteral("Select File Attachment(s)");
const QString AttachmentFilter =
    QStringLiteral("All Files (*.*)|*.*|HTML Files (*.htm;*.html;*.shtml)|*.htm;*.html;*.shtml|"
                   "Images (*.bmp;*.jpg;*.gif)|*.bmp;*.jpg;*.gif");
// What the file dialog reports when it is closed without a choice.
const QString DialogCancelled = QStringLiteral("Se ha seleccionado Cancelar.");

// Changes the height only: the width is passed back in pixels as it is, without a round trip
// through twips.
void setHeightTwips(QWidget& control, int twips)
{
    control.resize(control.width(), sys::twipsToPixelsY(twips));
}

// The message box holds CR LF line ends as the suite's texts do; the editor itself keeps LF.
QString toEditor(const QString& text)
{
    return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Expects bare LF line ends, as the editor gives them; a text already holding CR LF would come out
// with CR CR LF.
QString fromEditor(const QString& text)
{
    return QString(text).replace(u'\n', QStringLiteral("\r\n"));
}

} // namespace

FrmEnviar::FrmEnviar() = default;

FrmEnviar::~FrmEnviar() = default;

// dialog_ is set before connectControls and Form_Load run, because the loading steps call campo
// and setCampo, which come back here; with dialog_ still empty they would build window after
// window. The dialog retired by the last unload is destroyed only at this point, so references to
// its controls end here.
FrmEnviarDialog& FrmEnviar::ventana()
{
    if (!dialog_) {
        retired_.reset();
        dialog_ = std::make_unique<FrmEnviarDialog>(*this);
        connectControls();
        Form_Load();
    }
    return *dialog_;
}

// The dialog is the context object of the connections, so they end when it is destroyed and a new
// dialog needs its own. Called once for each dialog, before Form_Load.
void FrmEnviar::connectControls()
{
    FrmEnviarDialog& w = *dialog_;
    QObject::connect(w.UtilVinto1, &UtilVinto::click, &w, [this](const QString& tag) { UtilVinto1_click(tag); });
    QObject::connect(w.cmdSend, &QPushButton::clicked, &w, [this] { cmdSend_Click(); });
    QObject::connect(w.cmdExit, &QPushButton::clicked, &w, [this] { cmdExit_Click(); });
    QObject::connect(w.CmdConsultar, &QPushButton::clicked, &w, [this] { CmdConsultar_Click(); });
    QObject::connect(w.cmdBrowse, &QPushButton::clicked, &w, [this] { cmdBrowse_Click(); });
    QObject::connect(w.CmdAbrir, &QPushButton::clicked, &w, [this] { CmdAbrir_Click(); });
    QObject::connect(w.cmdEnviarWhatsapp, &QPushButton::clicked, &w, [this] { cmdEnviarWhatsapp_Click(); });
    QObject::connect(w.cmdConsultarContacto, &QPushButton::clicked, &w, [this] { cmdConsultarContacto_Click(); });
    QObject::connect(w.cmdSalir, &QPushButton::clicked, &w, [this] { cmdSalir_Click(); });
    QObject::connect(w.CmdCopiar, &QPushButton::clicked, &w, [this] { CmdCopiar_Click(); });
    QObject::connect(w.cmdPegar, &QPushButton::clicked, &w, [this] { cmdPegar_Click(); });
    QObject::connect(w.CmdBuscar, &QPushButton::clicked, &w, [this] { CmdBuscar_Click(); });
    QObject::connect(w.cmdAbrirImg, &QPushButton::clicked, &w, [this] { cmdAbrirImg_Click(); });
    w.imglogo->onDoubleClick = [this] { imglogo_DblClick(); };
    connectContactBoxes();
}

// Each step is a lambda of its own, so a return inside one leaves that step and not the whole
// load. The order matters: the account is read before the sender is filled from it, and the
// message is filled after the form has been prepared in CargaConfigCuenta.
void FrmEnviar::Form_Load()
{
    FrmEnviarDialog& w = *dialog_;
    skipFailures({
        [&] {
            if (pSilencioso)
                w.setWindowState(Qt::WindowMinimized);
        },
        [&] {
            // A report is not attached as such: it is exported to a temporary PDF, whose path then
            // replaces both archAdjunto and the text of the attachment box. The test looks for
            // ".RPT" anywhere in the path, in any letter case.
            if (!core::containsNoCase(archAdjunto, u".RPT"))
                return;
            QString extension = QStringLiteral("PDF");
            const QString pdf = eMailAux::ArchivoTemporal(QString(), extension);
            // The attachment becomes the PDF even when the export wrote nothing.
            try {
                eMailAux::ExportaReporte(archAdjunto, pdf, 31);
            } catch (const core::VbError&) {
            }
            archAdjunto = pdf;
            w.txtAttach->setText(pdf);
        },
        [&] { w.lblinfo2->setVisible(core::equalsNoCase(ModGlobal::Cfg(QStringLiteral("eMail_Outlook")), u"SI")); },
        [&] {
            // Both frames share the same left edge. At 96 dpi a pixel is 15 twips, so the first
            // one goes to (8, 88) and the second to (8, 128).
            w.frameWhatsapp->move(sys::twipsToPixelsX(120), sys::twipsToPixelsY(1320));
            w.frmEspera->move(sys::twipsToPixelsX(120), sys::twipsToPixelsY(1920));
        },
        [&] { UsaLinkPresupuesto = ModGlobal::Cfg(QStringLiteral("GeneralinkPrespuesto")); },
        [&] { CargaConfigCuenta(); },
        [&] { CargaMensaje(); },
        [&] {
            // Only a blank sender is filled in; one already there is kept. CuentaEnvio.De was set
            // by CargaConfigCuenta in an earlier step.
            if (core::trim(campo(QStringLiteral("De"))).isEmpty())
                setCampo(QStringLiteral("De"), CuentaEnvio.De);
        },
        [&] { w.txtMensaje->show(); },
        [&] { VerificarContacto(); },
        [&] {
            // In optMetodoEnvio, index 0 is e-mail and index 1 is WhatsApp. ProgramaCRM gets the
            // WhatsApp button and its picture disabled.
            if (!runningProgramIs(u"ProgramaCRM"))
                return;
            w.optMetodoEnvio[1]->setChecked(false);
            w.optMetodoEnvio[1]->setEnabled(false);
            w.Image1->setEnabled(false);
        },
        [&] { CargaBarra(); },
        [&] {
            // The style is kept per user and database: user "ana" on database "ventas" reads
            // section "ANA_VENTASStyles".
            const QString section = ModGlobal::gEntorno().NombreUsuario().toUpper() + u'_'
                + ModGlobal::gDB().gDBName.toUpper() + QStringLiteral("Styles");
            const QString style = ModGlobal::gIni().LeeValor(QStringLiteral("osmirel.ini"), section,
                                                             QStringLiteral("Styles"), QStringLiteral("1"));
            // The bar's style is the stored number plus one, so the default "1" selects style 2.
            w.UtilVinto1->LetEstilo(core::cInt(core::Variant(core::val(style) + 1)));
        },
        [&] { ModGlobal::AplicarEstiloFormulario(w, true, -1); },
    });
}

// Hides the bar's five standard buttons and adds the window's own items. The keys given here are
// the tags that UtilVinto1_click and EjecutaAccionWhatsapp compare with, ignoring case, so a key
// renamed here must be renamed there too.
void FrmEnviar::CargaBarra()
{
    UtilVinto& bar = *dialog_->UtilVinto1;
    for (const char16_t* property :
         {u"NuevoVisible", u"BorrarVisible", u"ReporteVisible", u"CancelarVisible", u"GrabarVisible"})
        bar.LetItemStateProperty(QString::fromUtf16(property), false);
    bar.ClearItems();
    bar.LoadIconsFromFolder(ModGlobal::gUtil().AgregaBarra(sys::programFolder()) + QStringLiteral("img_menu\\"));
    struct Item {
        const char16_t* key;
        const char16_t* caption;
        bool checkable;
    };
    const Item items[] = {{u"ENVIAR", u"Enviar", false},
                          {u"CONSULTAR_50", u"Consultar", false},
                          {u"SALIR_50", u"Cerrar", false},
                          {u"Email", u"Email", true},
                          {u"Whatsapp", u"Whatsapp", true}};
    for (const Item& item : items)
        bar.AddItem(QString::fromUtf16(item.key), QString::fromUtf16(item.caption), QString::fromUtf16(item.caption),
                    item.checkable);
    for (const char16_t* key : {u"ENVIAR", u"CONSULTAR_50", u"SALIR_50"})
        bar.SetItemEnabled(QString::fromUtf16(key), true);
    // The two checkable items act as a pair: UtilVinto1_click unchecks the other one when either
    // is clicked. E-mail is the one marked at the start.
    bar.SetItemChecked(QStringLiteral("Email"), true);
    bar.LetTopOffset(90);
}

// Builds the sending account for the logged-in user, then prepares the form and shares its height
// between the web preview and the message box.
void FrmEnviar::CargaConfigCuenta()
{
    FrmEnviarDialog& w = *dialog_;
    CuentaEnvio = {};
    DB_Dll& db = ModGlobal::gDB();
    ado::Recordset row;
    std::optional<sending::UserMailColumns> columns;
    if (db.ExisteEnTabla(QStringLiteral("ta_usuarios"), ModGlobal::gUsuarioLogeado, QStringLiteral("nombre"), &row, 8,
                         QString(), true)) {
        const auto text = [&row](const char16_t* name) {
            return ModGlobal::gUtil().ValorCampo(row(QString::fromUtf16(name)).Value()).toText();
        };
        // The values are matched to the fields of UserMailColumns by position, so their order here
        // must follow the order of declaration there.
        columns = sending::UserMailColumns{text(u"eMail_Server"), text(u"email_usuario"),    text(u"email_Password"),
                                           text(u"Email_Nombre"), text(u"email_ServerOtro"), text(u"email_de")};
    }
    // When the user has no row in ta_usuarios, columns stays empty, and the settings and the
    // built-in account are the only sources passed on.
    sending::buildSendingAccount(
        CuentaEnvio, columns, [](const QString& key) { return ModGlobal::Cfg(key); }, sending::builtInAccount());

    ModGlobal::gUtil().PreparaFormulario(&w, 0);
    // Recipients count from 1, as CmdConsultar_Click fills them; slot 0 is a blank placeholder, so
    // this list means that nobody has been selected.
    eMailAux::gDestinatarios = QStringList{QString()};
    w.WebBrowser1->setAcceptDrops(false);
    if (!ArchivoWeb.isEmpty() && MostrarAntes) {
        w.WebBrowser1->show();
        // Top and height are the current ones converted back to twips; only the left edge and the
        // width change. A window 12045 twips wide gives a preview of 11785.
        sending::placeTwips(*w.WebBrowser1, 10, sys::pixelsToTwipsY(w.WebBrowser1->y()),
                            sys::pixelsToTwipsX(w.width()) - 260, sys::pixelsToTwipsY(w.WebBrowser1->height()));
        w.WebBrowser1->setSource(QUrl::fromLocalFile(core::normalizeSeparators(ArchivoWeb)));
    }
    // EnvioManual wins over MostrarAntes: a preview shown just above is hidden again when the
    // message is written by hand.
    if (ArchivoWeb.isEmpty() || EnvioManual)
        w.WebBrowser1->hide();
    w.txtMensaje->show();
    // In ProgramaTareas the preview takes the place of the message box, starting at its top with
    // the full 5460 twips. Elsewhere the message box gets that height when the preview is hidden,
    // and 1260 when it has to share the window. isHidden is asked because isVisible would be false
    // for both while the window itself is not yet on screen.
    if (runningProgramIs(u"ProgramaTareas")) {
        w.WebBrowser1->move(w.WebBrowser1->x(), w.txtMensaje->y());
        setHeightTwips(*w.WebBrowser1, 5460);
    } else {
        setHeightTwips(*w.txtMensaje, w.WebBrowser1->isHidden() ? 5460 : 1260);
    }
}

// Keeps a message that is already there. A blank one takes the text saved for this user and
// program, and if nothing readable results, two line ends followed by the "Nombre" setting.
void FrmEnviar::CargaMensaje()
{
    if (core::trim(campo(QStringLiteral("Mensaje"))).isEmpty()) {
        QString plantilla;
        // The key joins user and program: "ana" in ProgramaCRM reads "UM_anaProgramaCRM".
        // ProgramaFacturacion skips the lookup, so a blank message there goes on to the fallback
        // below.
        if (!runningProgramIs(u"ProgramaFacturacion"))
            plantilla = ModGlobal::CfgAux(QStringLiteral("UM_") + core::trim(ModGlobal::gUsuarioLogeado)
                                          + core::trim(core::programName()));
        // A saved message with an address in it is not reused.
        if (core::containsNoCase(plantilla, u"http:"))
            plantilla.clear();
        setCampo(QStringLiteral("Mensaje"), plantilla);
    }
    // LimpiaTexto is applied for the test only; the message itself is not changed by it.
    if (core::trim(ModGlobal::gUtil().LimpiaTexto(campo(QStringLiteral("Mensaje")))).isEmpty())
        setCampo(QStringLiteral("Mensaje"),
                 QStringLiteral("\r\n\r\n") + core::trim(ModGlobal::Cfg(QStringLiteral("Nombre"))));
}

// Does nothing when no window is open, so a second unload is harmless to the texts already handed
// over.
void FrmEnviar::Form_Unload()
{
    if (!dialog_)
        return;
    // The texts must be read while dialog_ is still set: campo goes through ventana(), which would
    // otherwise build a fresh window and return its contents.
    skipFailures({
        [&] { eMailAux::gPara = core::trim(campo(QStringLiteral("Para"))); },
        [&] { eMailAux::gAsunto = core::trim(campo(QStringLiteral("Asunto"))); },
        [&] { eMailAux::gMensaje = core::trim(campo(QStringLiteral("Mensaje"))); },
    });
    pSalir = true;
    EnvioManual = false;
    // An unload often starts in a signal of one of the dialog's own buttons, so the dialog is kept
    // rather than deleted under the running handler. It is moved before done(), so that a call
    // back into this method during the closing finds dialog_ empty and returns.
    retired_ = std::move(dialog_);
    retired_->done(QDialog::Rejected);
}

void FrmEnviar::unload()
{
    Form_Unload();
}

// Tests dialog_ directly, since ventana() would open a window just because a key arrived. F2 sends
// and F5 looks up by the method selected; Escape closes in e-mail mode only.
void FrmEnviar::Form_KeyDown(int KeyCode, int)
{
    if (!dialog_)
        return;
    const bool email = dialog_->optMetodoEnvio[0]->isChecked();
    switch (KeyCode) {
    case VkF2: email ? cmdSend_Click() : cmdEnviarWhatsapp_Click(); break;
    case VkF5: email ? CmdConsultar_Click() : cmdConsultarContacto_Click(); break;
    case VkEscape:
        if (email)
            cmdExit_Click();
        break;
    default: break;
    }
}

void FrmEnviar::cmdSend_Click()
{
    FrmEnviarDialog& w = ventana();
    // The sending mode is stored before EnviarPyMail starts: 1 with the automatic box ticked, 0
    // without. A blank subject stops the sending and puts the cursor in its box.
    skipFailures({
        [&] { eMailAux::gModoEnvio = w.ChkAutomatico->isChecked() ? 1 : 0; },
        [&] {
            if (!core::trim(campo(QStringLiteral("Asunto"))).isEmpty()) {
                EnviarPyMail();
                return;
            }
            ui::prompter().msgBox(QStringLiteral("Debe informar el asunto del mensaje"), ui::vbInformation,
                                  QStringLiteral("Aviso al operador!"));
            w.txtfields[size_t(indiceCampo(QStringLiteral("Asunto")))]->setFocus();
        },
    });
}

// Leaves 2 in gModoEnvio, which cmdSend_Click sets to 0 or 1, so leaving by this button can be
// told from a send.
void FrmEnviar::cmdExit_Click()
{
    eMailAux::gModoEnvio = 2;
    EnvioManual = false;
    pSalir = true;
    unload();
}

// The WhatsApp frame's way out; unlike cmdExit_Click it leaves gModoEnvio as it was.
void FrmEnviar::cmdSalir_Click()
{
    pSalir = true;
    EnvioManual = false;
    unload();
}

void FrmEnviar::UtilVinto1_click(const QString& Tag)
{
    FrmEnviarDialog& w = ventana();
    // A command may unload the window; its controls stay alive until the next load.
    UtilVinto& bar = *w.UtilVinto1;
    // The visible frame decides who gets the command: the same three tags go to the WhatsApp
    // handlers while frameWhatsapp is shown, and to the e-mail ones otherwise.
    if (!w.frameWhatsapp->isHidden())
        EjecutaAccionWhatsapp(Tag);
    else if (core::equalsNoCase(Tag, u"ENVIAR"))
        cmdSend_Click();
    else if (core::equalsNoCase(Tag, u"CONSULTAR_50"))
        CmdConsultar_Click();
    else if (core::equalsNoCase(Tag, u"SALIR_50"))
        cmdExit_Click();

    // Tested in both modes, so that the bar can switch either way. The command tags match neither
    // branch; after SALIR_50 nothing here calls ventana() again, which would open a new window.
    if (core::equalsNoCase(Tag, u"EMAIL")) {
        bar.SetItemChecked(QStringLiteral("Whatsapp"), false);
        Image2_Click();
    } else if (core::equalsNoCase(Tag, u"WHATSAPP")) {
        bar.SetItemChecked(QStringLiteral("EMAIL"), false);
        Image1_Click();
    }
}

// Tags other than these three are ignored; the two that switch the method are left to the caller.
void FrmEnviar::EjecutaAccionWhatsapp(const QString& Tag)
{
    if (core::equalsNoCase(Tag, u"ENVIAR"))
        cmdEnviarWhatsapp_Click();
    else if (core::equalsNoCase(Tag, u"CONSULTAR_50"))
        cmdConsultarContacto_Click();
    else if (core::equalsNoCase(Tag, u"SALIR_50"))
        cmdSalir_Click();
}

void FrmEnviar::Image1_Click()
{
    QRadioButton& whatsapp = *ventana().optMetodoEnvio[1];
    {
        // With its signals blocked the button cannot start what is connected to it as well.
        // optMetodoEnvio_Click then runs exactly once from here, even when the button was already
        // checked and setChecked would have emitted nothing.
        const QSignalBlocker blocker(whatsapp);
        whatsapp.setChecked(true);
    }
    optMetodoEnvio_Click(1);
}

void FrmEnviar::Image2_Click()
{
    QRadioButton& email = *ventana().optMetodoEnvio[0];
    {
        const QSignalBlocker blocker(email);
        email.setChecked(true);
    }
    optMetodoEnvio_Click(0);
}

// Lets the user pick addresses in the lookup window and puts the result in
// eMailAux::gDestinatarios and the "Para" box. Without a lookup service it does nothing.
void FrmEnviar::CmdConsultar_Click()
{
    sending::LookupService* lookup = sending::lookupService();
    if (!lookup)
        return;
    QString para;
    skipFailures({
        [&] {
            lookup->setChecks(true);
            lookup->setCampoDevuelto(QStringLiteral("email"));
            lookup->setCmpsDevueltos({});
            lookup->ConsultaSearch(QStringLiteral("Select * from vt_e_mail order by razonsocial"));
        },
        [&] {
            // With nothing chosen, gDestinatarios keeps its content and para stays empty.
            const QList<core::Variant> valores = lookup->Valores();
            if (valores.isEmpty())
                return;
            QStringList destinatarios{QString()};
            for (const core::Variant& valor : valores)
                destinatarios << valor.toText();
            eMailAux::gDestinatarios = destinatarios;
            // One row shows its address in the box; two rows give a list of three entries, the
            // first blank, and the box shows "Seleccion Multiple" instead.
            para = valores.size() == 1 ? destinatarios[1] : QStringLiteral("Seleccion Multiple");
        },
        [&] {
            setCampo(QStringLiteral("Para"), para);
            QLineEdit& box = *ventana().txtfields[size_t(indiceCampo(QStringLiteral("Para")))];
            // The tooltip lists the addresses that the box cannot show, without the blank slot 0.
            // Otherwise an empty text removes the tooltip of an earlier choice.
            box.setToolTip(sending::esSeleccionMultiple(para)
                               ? eMailAux::gDestinatarios.mid(1).join(QStringLiteral("; "))
                               : QString());
        },
    });
}

// Adds the chosen files to those already in the box. The list is built up in a local text and
// written once; a cancelled dialog leaves the box alone and is reported only when not silent.
void FrmEnviar::cmdBrowse_Click()
{
    FrmEnviarDialog& w = ventana();
    const QStringList chosen = ui::prompter().openFileNames(AttachmentTitle, QString(), AttachmentFilter);
    if (chosen.isEmpty()) {
        if (!pSilencioso)
            ui::prompter().msgBox(DialogCancelled, ui::vbCritical, QStringLiteral("Error"));
        return;
    }
    QString attachments = w.txtAttach->text();
    for (const QString& path : chosen)
        attachments = sending::addAttachment(attachments, path);
    w.txtAttach->setText(attachments);
}

void FrmEnviar::CmdAbrir_Click()
{
    AbrirAdjunto(ventana().txtAttach->text(), true);
}

void FrmEnviar::AbrirAdjunto(const QString& QueArchivo, const core::Variant&)
{
    // Only existing documents, each on its own, and never as a program to run.
    for (const QString& file : sending::existingAttachments(QueArchivo))
        sys::openUrl(file);
}

void FrmEnviar::txtfields_LostFocus(int Index)
{
    if (Index != 1)
        return;
    // These locals only serve as arguments for ObtenerLink; nothing reads them after the call.
    QString suc, nro, letra, archivo, adjunto;
    bool cambiarLink = true;
    skipFailures({
        [&] { VerificarContacto(); },
        [&] { ObtenerLink(suc, nro, letra, cambiarLink, archivo, adjunto); },
    });
}

void FrmEnviar::Rtf_Html_EliminarTemp(const QString&) {}

QString FrmEnviar::ColorARGB(const QString& Color)
{
    return eMailAux::ColorAHtml(Color);
}

// The message box is not a line edit, so it is tested apart from the others. Its array index has
// to be 3, the number by which campo, setTxtfieldText and setTxtfieldHeight recognise it.
int FrmEnviar::indiceCampo(const QString& dataField)
{
    FrmEnviarDialog& w = ventana();
    if (core::equalsNoCase(forms::dataField(*w.txtMensaje), dataField))
        return forms::arrayIndex(*w.txtMensaje);
    return ModGlobal::gDllTexto().ClsID(dataField, txtfields());
}

// Returns the message with CR LF line ends, whatever the editor holds; the other fields come back
// as typed.
QString FrmEnviar::campo(const QString& dataField)
{
    const int index = indiceCampo(dataField);
    FrmEnviarDialog& w = ventana();
    return index == 3 ? fromEditor(w.txtMensaje->toPlainText()) : w.txtfields[size_t(index)]->text();
}

void FrmEnviar::setCampo(const QString& dataField, const QString& text)
{
    setTxtfieldText(indiceCampo(dataField), text);
}

Dll_Texto::Textos FrmEnviar::txtfields()
{
    return forms::textBoxArray(ventana(), QStringLiteral("txtfields"));
}

// An index whose slot holds no line edit is passed over without an error.
void FrmEnviar::setTxtfieldText(int index, const QString& text)
{
    FrmEnviarDialog& w = ventana();
    if (index == 3)
        w.txtMensaje->setPlainText(toEditor(text));
    else if (QLineEdit* box = w.txtfields.at(size_t(index)))
        box->setText(text);
}

void FrmEnviar::setTxtfieldHeight(int index, int twips)
{
    FrmEnviarDialog& w = ventana();
    if (index == 3)
        setHeightTwips(*w.txtMensaje, twips);
    else if (QLineEdit* box = w.txtfields.at(size_t(index)))
        setHeightTwips(*box, twips);
}

// Like the setters below, loads the window first if none is open. Form_Load may put an exported
// PDF in this box; the paths given here then replace it.
void FrmEnviar::setTxtAttach(const QString& paths)
{
    ventana().txtAttach->setText(paths);
}

void FrmEnviar::setWebBrowser1Visible(bool visible)
{
    ventana().WebBrowser1->setVisible(visible);
}

// Only 1 ticks the box; 0, 2 and every other number clear it.
void FrmEnviar::setChkAutomatico(int value)
{
    ventana().ChkAutomatico->setChecked(value == 1);
}

void FrmEnviar::setCaption(const QString& caption)
{
    ventana().setWindowTitle(caption);
}

// The reference stays valid when a handler unloads the window during the modal loop, since the
// dialog then rests in retired_. A new load in that time would destroy it.
void FrmEnviar::showModal()
{
    FrmEnviarDialog& w = ventana();
    ui::prompter().runModal(w);
}

void FrmEnviar::showModeless()
{
    ventana().show();
}
