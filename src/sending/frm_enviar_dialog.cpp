/*
 * Builds the send window in code and turns its Qt events into calls on the FrmEnviar that owns it.
 * The constructor names and sizes the window, buildControls creates the controls, and an event
 * filter is then put on them, so a key press reaches Form_KeyDown before the focused control
 * handles it. The mail frames and the chat frame occupy the same area, with the chat frame hidden
 * at first. The sending code reads and sets the public control pointers directly. Siblings made
 * later lie above earlier ones, so the order of creation matters.
 */
#include "sending/frm_enviar_dialog.h"

#include "sending/fitted_picture.h"
#include "sending/frm_enviar.h"

#include "toolbar/util_vinto.h"

#include "forms/widget_colors.h"

#include "platform/sys/screen_metrics.h"

#include "core/ole_color.h"
#include "core/virtual_key.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBrowser>

namespace sending {

// Twips are 1/1440 of an inch: at 96 dots an inch 15 of them make a pixel, so a width of 1215
// comes to 81 pixels. Left and top count from the parent's corner, not from the window's.
void placeTwips(QWidget& control, int left, int top, int width, int height)
{
    control.setGeometry(sys::twipsToPixels(left, top, width, height));
}

} // namespace sending

namespace {

using sending::placeTwips;

// Windows virtual-key codes, not Qt::Key values, so a Qt key has to go through
// core::virtualKeyCode before it is compared with these.
constexpr int VkF2 = 113;
constexpr int VkF5 = 116;
constexpr int VkEscape = 27;

// Returns the control with its own type, so that creating and naming it fit in one expression.
// Names may repeat: the elements of a group such as txtfields share one and are told apart by
// their "index" property, so a search by name alone does not single one out.
template <class Control>
Control* named(Control* control, const char16_t* name)
{
    control->setObjectName(QString::fromUtf16(name));
    return control;
}

// Works on a copy of the control's present font, so the family stays as it was; with points at 0
// the size stays too.
void bold(QWidget& control, qreal points = 0)
{
    QFont font = control.font();
    font.setBold(true);
    if (points > 0)
        font.setPointSizeF(points);
    control.setFont(font);
}

// The ground of a label or frame, painted by the widget itself.
void ground(QWidget& control, core::OleColor colour)
{
    // A child label otherwise lets its parent's background show through, and the palette colour
    // alone would not be seen.
    control.setAutoFillBackground(true);
    forms::setWidgetColor(control, QPalette::Window, colour);
}

// The boxes made here share one object name; the index and DataField properties tell which element
// each is. A maxLength of 0 sets no limit, which leaves QLineEdit's own default of 32767
// characters.
QLineEdit* fieldBox(QWidget* frame, int index, const char16_t* dataField, int maxLength)
{
    auto* box = named(new QLineEdit(frame), u"txtfields");
    box->setProperty("index", index);
    box->setProperty("DataField", QString::fromUtf16(dataField));
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    return box;
}

// Top and height are fixed, so the contact boxes line up in one row and callers choose only the
// left edge and the width.
QLineEdit* contactBox(QWidget* frame, const char16_t* name, const char16_t* tip, int left, int width)
{
    auto* box = named(new QLineEdit(frame), name);
    box->setToolTip(QString::fromUtf16(tip));
    placeTwips(*box, left, 720, width, 285);
    return box;
}

QPushButton* button(QWidget* parent, const char16_t* name, const char16_t* caption)
{
    auto* b = named(new QPushButton(QString::fromUtf16(caption), parent), name);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a text box
    // would then press one of them.
    b->setAutoDefault(false);
    return b;
}

// The parent owns the label, so callers with nothing more to set on it can ignore the returned
// pointer.
QLabel* caption(QWidget* parent, const char16_t* name, const char16_t* text, int left, int top, int width)
{
    auto* label = named(new QLabel(QString::fromUtf16(text), parent), name);
    placeTwips(*label, left, top, width, 255);
    return label;
}

// The suite's shift state: 1 Shift, 2 Ctrl, 4 Alt.
int shiftState(Qt::KeyboardModifiers modifiers)
{
    // The bits add up: Shift with Ctrl gives 3, Ctrl with Alt gives 6, and no modifier gives 0.
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0)
        | (modifiers & Qt::AltModifier ? 4 : 0);
}

// Decides which keys the event filter keeps from the controls. Form_KeyDown is told of the other
// keys too, but those still reach the control that has the focus.
bool isWindowKey(int keyCode)
{
    return keyCode == VkF2 || keyCode == VkF5 || keyCode == VkEscape;
}

} // namespace

// The order of the steps matters. The object name is set before buildControls, which passes it to
// loadDesign, and the filters go on afterwards, because findChildren returns only widgets that
// exist at that moment. A control added later needs its own installEventFilter, or its keys skip
// the preview.
FrmEnviarDialog::FrmEnviarDialog(FrmEnviar& owner)
    : QDialog(nullptr,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                  | Qt::MSWindowsFixedSizeDialogHint),
      owner_(owner)
{
    setObjectName(QStringLiteral("FrmEnviar"));
    setWindowTitle(QStringLiteral("Formulario Envio de eMail"));
    // At 96 dots an inch this is 803 by 679 pixels.
    setFixedSize(sys::twipsToPixelsX(12045), sys::twipsToPixelsY(10185));
    buildControls();
    // The window sees each key first; the three keys it acts on go no further.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

// Runs once, from the constructor, and gives the control pointers their first values; apart from
// txtfields they are indeterminate until then. Every control is created with a parent, which
// deletes it, so the class frees none of them itself.
void FrmEnviarDialog::buildControls()
{
    UtilVinto1 = named(new UtilVinto(this), u"UtilVinto1");
    UtilVinto1->loadDesign(objectName());
    placeTwips(*UtilVinto1, -120, 0, 12255, 975);

    Frame1 = named(new QGroupBox(QStringLiteral("Método de envío"), this), u"Frame1");
    Frame1->setFlat(true);
    // The selector names Frame1, so the rule takes the border off this frame without restyling the
    // widgets inside it.
    Frame1->setStyleSheet(QStringLiteral("QGroupBox#Frame1 { border: none; }"));
    placeTwips(*Frame1, 120, 1080, 11655, 375);
    optMetodoEnvio[0] = named(new QRadioButton(QStringLiteral("Email"), Frame1), u"optMetodoEnvio");
    optMetodoEnvio[1] = named(new QRadioButton(QStringLiteral("Whatsapp"), Frame1), u"optMetodoEnvio");
    for (int i = 0; i < 2; ++i) {
        optMetodoEnvio[size_t(i)]->setProperty("index", i);
        // The options start at 120 and 1440; the first ends at 1335, which leaves a gap of 105
        // twips.
        placeTwips(*optMetodoEnvio[size_t(i)], 120 + 1320 * i, 60, 1215, 255);
        optMetodoEnvio[size_t(i)]->hide();
    }
    // Radio buttons with the same parent exclude each other, so checking the other one later
    // clears this one.
    optMetodoEnvio[0]->setChecked(true);
    Image1 = named(new QLabel(Frame1), u"Image1");
    Image1->setToolTip(QStringLiteral("Whatsapp"));
    placeTwips(*Image1, 2760, 0, 375, 375);
    Image1->hide();
    Image2 = named(new QLabel(Frame1), u"Image2");
    Image2->setToolTip(QStringLiteral("Email"));
    placeTwips(*Image2, 3240, 0, 375, 375);
    Image2->hide();
    LblMailWSapp = named(new QLabel(QStringLiteral("..."), Frame1), u"LblMailWSapp");
    bold(*LblMailWSapp, 12);
    placeTwips(*LblMailWSapp, 3720, 0, 2655, 375);
    ChkAutomatico = named(new QCheckBox(QStringLiteral("ENVIO AUTOMATICO"), Frame1), u"ChkAutomatico");
    bold(*ChkAutomatico);
    ChkAutomatico->setToolTip(QStringLiteral("No pide confirmacion"));
    placeTwips(*ChkAutomatico, 6480, 0, 2535, 375);
    lblinfo2 = named(new QLabel(QStringLiteral("USA OUTLOOK "), Frame1), u"lblinfo2");
    bold(*lblinfo2);
    lblinfo2->setAlignment(Qt::AlignCenter);
    // An OLE colour holds blue in the high byte and red in the low one: 0x6EA55A is red 0x5A,
    // green 0xA5, blue 0x6E, a green.
    ground(*lblinfo2, 0x6EA55A);
    forms::setWidgetColor(*lblinfo2, QPalette::WindowText, 0xFFFFFF);
    placeTwips(*lblinfo2, 9120, 0, 2415, 375);
    lblinfo2->hide();

    Frame5 = named(new QGroupBox(QStringLiteral("Datos de email"), this), u"Frame5");
    Frame5->setProperty("index", 0);
    placeTwips(*Frame5, 120, 1320, 11775, 1215);
    caption(Frame5, u"lblDe", u"De:", 120, 270, 795);
    txtfields[0] = fieldBox(Frame5, 0, u"De", 150);
    forms::setWidgetColor(*txtfields[0], QPalette::Base, 0xE0E0E0);
    placeTwips(*txtfields[0], 960, 240, 3120, 285);
    caption(Frame5, u"lblPara", u"Para:", 120, 510, 795);
    txtfields[1] = fieldBox(Frame5, 1, u"Para", 150);
    placeTwips(*txtfields[1], 960, 480, 6260, 285);
    // The addresses a look-up chose are named in the tool tip until the user types another recipient.
    connect(txtfields[1], &QLineEdit::textEdited, txtfields[1], [box = txtfields[1]] { box->setToolTip({}); });
    TxtNombre = contactBox(Frame5, u"TxtNombre", u"Nombre del contacto", 960, 2295);
    TxtCargo = contactBox(Frame5, u"TxtCargo", u"Cargo", 3360, 1815);
    TxtTelefono = contactBox(Frame5, u"TxtTelefono", u"Telefono", 5280, 1940);
    // This button and the two after it start hidden. The keys in their captions do not depend on
    // them, since the event filter passes those keys to Form_KeyDown whether or not a button is
    // showing.
    CmdConsultar = button(Frame5, u"CmdConsultar", u"[F5] Consultar");
    placeTwips(*CmdConsultar, 7320, 480, 1335, 285);
    CmdConsultar->hide();
    cmdSend = button(Frame5, u"cmdSend", u"[F2] Enviar Email");
    placeTwips(*cmdSend, 8760, 480, 1455, 285);
    cmdSend->hide();
    cmdExit = button(Frame5, u"cmdExit", u"[ESC] Salir");
    placeTwips(*cmdExit, 10320, 480, 1335, 285);
    cmdExit->hide();
    txtServer = named(new QLineEdit(Frame5), u"txtServer");
    placeTwips(*txtServer, 7320, 240, 2295, 285);
    txtServer->hide();

    Frame3 = named(new QGroupBox(QStringLiteral("Mensaje"), this), u"Frame3");
    // Qt hands a parent's font down, so the bold weight reaches the controls inside this frame as
    // well as its title.
    bold(*Frame3);
    placeTwips(*Frame3, 120, 2520, 11775, 6735);
    caption(Frame3, u"lblAsunto", u"Asunto:", 0, 390, 675);
    txtfields[2] = fieldBox(Frame3, 2, u"Asunto", 250);
    placeTwips(*txtfields[2], 720, 360, 10920, 285);
    caption(Frame3, u"lblAdjunto", u"Adjunto:", 4560, 750, 795);
    txtAttach = named(new QLineEdit(Frame3), u"txtAttach");
    txtAttach->setProperty("DataField", QStringLiteral("Adjunto"));
    forms::setWidgetColor(*txtAttach, QPalette::Base, 0xC0FFC0);
    placeTwips(*txtAttach, 5400, 720, 4545, 285);
    // A long path shows its end, the file name; the whole paths are in the tool tip, one a line.
    connect(txtAttach, &QLineEdit::textChanged, txtAttach, [box = txtAttach](const QString& text) {
        box->setToolTip(QString(text).replace(u';', u'\n'));
        // Moving the caret scrolls the box to its end. While the box has the focus this is left
        // out, or the caret would jump away from where the user is typing.
        if (!box->hasFocus())
            box->setCursorPosition(static_cast<int>(text.size()));
    });
    cmdBrowse = button(Frame3, u"cmdBrowse", u"Agregar");
    cmdBrowse->setToolTip(QStringLiteral("Buscar"));
    placeTwips(*cmdBrowse, 10020, 720, 795, 285);
    CmdAbrir = button(Frame3, u"CmdAbrir", u"Abrir");
    bold(*CmdAbrir);
    CmdAbrir->setToolTip(QStringLiteral("Abrir"));
    placeTwips(*CmdAbrir, 10860, 720, 795, 285);
    WebBrowser1 = named(new QTextBrowser(Frame3), u"WebBrowser1");
    placeTwips(*WebBrowser1, 0, 1200, 11655, 5520);
    // Element 3 of the group by name and index, but the array holds QLineEdit pointers, so
    // txtfields[3] stays null and the message must be reached through this member. The editor
    // overlaps WebBrowser1 and, being made later, lies above it when both are showing.
    txtMensaje = named(new QPlainTextEdit(Frame3), u"txtfields");
    txtMensaje->setProperty("index", 3);
    txtMensaje->setProperty("DataField", QStringLiteral("Mensaje"));
    txtMensaje->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(8.25);
    txtMensaje->setFont(arial);
    placeTwips(*txtMensaje, 0, 1320, 11655, 5520);

    Frame4 = named(new QGroupBox(QStringLiteral("Estado"), this), u"Frame4");
    bold(*Frame4);
    // Frame3 runs down to 2520 + 6735 = 9255, past this frame's top at 9000. Being made later,
    // this frame lies above the last 255 twips of it.
    placeTwips(*Frame4, 120, 9000, 11775, 1095);
    lblProgress = named(new QLabel(QStringLiteral("%"), Frame4), u"lblProgress");
    lblProgress->setAlignment(Qt::AlignCenter);
    lblProgress->setFrameShape(QFrame::Box);
    placeTwips(*lblProgress, 120, 240, 1095, 735);
    lstStatus = named(new QListWidget(Frame4), u"lstStatus");
    forms::setWidgetColor(*lstStatus, QPalette::Base, 0x808080);
    forms::setWidgetColor(*lstStatus, QPalette::Text, 0xFFFFFF);
    placeTwips(*lstStatus, 1320, 240, 10335, 735);

    // Starts at the same corner as Frame5 and reaches down over Frame3 and Frame4. It has to be
    // created after them to cover them when it is shown.
    frameWhatsapp = named(new QGroupBox(QStringLiteral("Datos de Whatsapp"), this), u"frameWhatsapp");
    // Tall enough for the picture buttons below the picture.
    placeTwips(*frameWhatsapp, 120, 1320, 11775, 9135);
    // Passes 0 as the length, so an image path is not cut at 150 characters as the address boxes
    // are.
    txtfields[4] = fieldBox(frameWhatsapp, 4, u"RutaImagen", 0);
    placeTwips(*txtfields[4], 7440, 7440, 4545, 285);
    txtfields[4]->hide();
    auto* lblPara = caption(frameWhatsapp, u"lblTo", u"Para:", 240, 360, 555);
    lblPara->setProperty("index", 1);
    lblPara->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtParaWhatsapp = named(new QLineEdit(frameWhatsapp), u"txtParaWhatsapp");
    forms::setWidgetColor(*txtParaWhatsapp, QPalette::Base, 0xFFFFFF);
    txtParaWhatsapp->setMaxLength(150);
    placeTwips(*txtParaWhatsapp, 240, 600, 4800, 285);
    auto* lblMensaje =
        caption(frameWhatsapp, u"lblTo",
                u"Mensaje : (Recuerde que tambien puede copiar el mensaje y pegarlo en un whatsapp)", 300, 960, 6135);
    lblMensaje->setProperty("index", 2);
    lblMensaje->setAlignment(Qt::AlignCenter);
    lblAviso = caption(frameWhatsapp, u"lblAviso", u"COPIADO", 6720, 480, 1095);
    bold(*lblAviso);
    lblAviso->setAlignment(Qt::AlignCenter);
    ground(*lblAviso, 0x8C8CD2);
    forms::setWidgetColor(*lblAviso, QPalette::WindowText, 0xFFFFFF);
    lblAviso->hide();
    CmdCopiar = button(frameWhatsapp, u"CmdCopiar", u"Copiar mensaje");
    CmdCopiar->setToolTip(QStringLiteral("copiar el mensaje a memoria"));
    placeTwips(*CmdCopiar, 6600, 760, 1335, 375);
    txtMensajeWhatsapp = named(new QPlainTextEdit(frameWhatsapp), u"txtMensajeWhatsapp");
    forms::setWidgetColor(*txtMensajeWhatsapp, QPalette::Base, 0xFFFFFF);
    txtMensajeWhatsapp->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    placeTwips(*txtMensajeWhatsapp, 240, 1200, 11400, 2925);
    cmdEnviarWhatsapp = button(frameWhatsapp, u"cmdEnviarWhatsapp", u"[F2] Enviar Mensaje");
    cmdConsultarContacto = button(frameWhatsapp, u"cmdConsultarContacto", u"[F5] Consultar");
    cmdSalir = button(frameWhatsapp, u"cmdSalir", u"[ESC] Salir");
    // The buttons stand at 8040, 9240 and 10440. Each is 1155 wide, so a step of 1200 leaves 45
    // twips between them, and the last ends at 11595, inside the frame's 11775.
    int left = 8040;
    for (QPushButton* hidden : {cmdEnviarWhatsapp, cmdConsultarContacto, cmdSalir}) {
        bold(*hidden);
        placeTwips(*hidden, left, 120, 1155, 915);
        hidden->hide();
        left += 1200;
    }
    caption(frameWhatsapp, u"Label2", u"Si lo desea, puede pegar una imagen.", 240, 4200, 4095);
    auto* label5 = caption(frameWhatsapp, u"Label5",
                           u"Al pegar o buscar una imagen, se adjuntara automáticamente al mensaje.", 4440, 4200, 7095);
    ground(*label5, 0xC0FFFF);
    PicLogo = named(new sending::FittedPicture(frameWhatsapp), u"PicLogo");
    placeTwips(*PicLogo, 240, 4440, 11295, 4095);
    // Shares its top left corner with PicLogo and is made after it, so it covers that picture once
    // shown.
    imglogo = named(new sending::FittedPicture(frameWhatsapp), u"imglogo");
    placeTwips(*imglogo, 240, 4440, 11295, 3975);
    imglogo->hide();
    cmdPegar = button(frameWhatsapp, u"cmdPegar", u"Pegar imagen");
    placeTwips(*cmdPegar, 240, 8640, 2415, 375);
    cmdAbrirImg = button(frameWhatsapp, u"cmdAbrirImg", u"Abrir");
    cmdAbrirImg->setToolTip(QStringLiteral("Abrir URL"));
    placeTwips(*cmdAbrirImg, 3000, 8640, 2175, 375);
    CmdBuscar = button(frameWhatsapp, u"CmdBuscar", u"Buscar");
    placeTwips(*CmdBuscar, 9360, 8640, 2175, 375);
    frameWhatsapp->hide();

    // A child of the window rather than of a frame, and created last, so it can be shown above
    // either the mail or the chat controls.
    frmEspera = named(new QFrame(this), u"frmEspera");
    ground(*frmEspera, 0xC4F9FF);
    placeTwips(*frmEspera, 120, 1920, 11775, 1935);
    const char16_t* waitTexts[] = {u"SUBIENDO ARCHIVO", u"Aguarde por favor",
                                   u"Al enviar mensaje, el sistema pedirá que tenga abierto WhatsApp Web"};
    for (int i = 0; i < 3; ++i) {
        auto* label = named(new QLabel(QString::fromUtf16(waitTexts[i]), frmEspera), u"lblEspera");
        label->setProperty("index", i);
        label->setAlignment(Qt::AlignCenter);
        if (i == 0)
            bold(*label, 14);
        // The rows start at 240, 780 and 1320; the last ends at 1815, within the panel's height of
        // 1935.
        placeTwips(*label, 120, 240 + 540 * i, 11535, 495);
    }
    frmEspera->hide();
}

// Previews the events of the child widgets. On a key press the owner's handler runs first, then
// returning true for F2, F5 or Esc stops the event, so the control does not act on it as well.
// Keys that are not stopped go on to the control as usual.
bool FrmEnviarDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const int code = core::virtualKeyCode(key->key());
        owner_.Form_KeyDown(code, shiftState(key->modifiers()));
        return isWindowKey(code);
    }
    // Only the Para box reports losing the focus. The event is not consumed, so the box still does
    // its own focus-out work.
    if (event->type() == QEvent::FocusOut && watched == txtfields[1])
        owner_.txtfields_LostFocus(1);
    return QDialog::eventFilter(watched, event);
}

void FrmEnviarDialog::keyPressEvent(QKeyEvent* event)
{
    // The three window keys reach this only when sent to the window itself: a control stops them once
    // previewed. Other keys that a control passed on were previewed already, to no effect.
    const int code = core::virtualKeyCode(event->key());
    owner_.Form_KeyDown(code, shiftState(event->modifiers()));
    // Esc is the window's own key, never the dialog's rejection.
    if (code != VkEscape)
        QDialog::keyPressEvent(event);
}

// Tells the owner to unload when the user closes the window. The owner must still be loaded and
// this must be its current window; otherwise Form_Unload would run for a window the owner no
// longer holds. loaded() is tested first, so ventana() is not called on an unloaded owner.
void FrmEnviarDialog::closeEvent(QCloseEvent* event)
{
    if (owner_.loaded() && &owner_.ventana() == this)
        owner_.Form_Unload();
    QDialog::closeEvent(event);
}
