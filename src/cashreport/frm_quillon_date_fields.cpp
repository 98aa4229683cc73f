/*
 * Gives the date boxes their focus, key and mouse behaviour and opens the lookup that fits the box
 * in use. connectDateFieldsAndTemplates makes the window the event filter of each box; eventFilter
 * then finds the box's index and hands the event to the matching txtfields_ handler. Focus and
 * mouse clicks record the index in gIndiceCampo, which ConsultaCampo needs to know which box to
 * fill. The box's tag selects the lookup.
 */
#include "cashreport/frm_quillon.h"

#include "cashreport/lookup_service.h"

#include "toolbar/tbar_rep.h"

#include "forms/control_array.h"
#include "forms/dll_texto.h"
#include "forms/text_box_keys.h"
#include "forms/widget_colors.h"
#include "session/suite_objects.h"

#include "db/db_dll.h"
#include "state/session_state.h"

#include "core/text.h"
#include "core/virtual_key.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QToolBar>
#include <QToolButton>

namespace {

constexpr core::OleColor White = core::rgb(255, 255, 255);
constexpr core::OleColor Black = core::rgb(0, 0, 0);

void paint(QLineEdit& box, core::OleColor back, core::OleColor text)
{
    forms::setWidgetColor(box, QPalette::Base, back);
    forms::setWidgetColor(box, QPalette::Text, text);
}

// Turns Qt's button into the number txtfields_MouseDown tests: the right button gives 2, which
// opens the lookup there, and a button outside the three cases gives 0.
int mouseButton(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

// The other tables' lookup: its columns come from the suite's naming rules; the database object's lookup
// shows nothing and returns nothing.
QString consultaTabla(cashreport::LookupService* lookup, const QString& tabla)
{
    QString muestra;
    QString devuelto;
    QString orden;
    if (lookup)
        lookup->DefineConsultaTabla(tabla, muestra, devuelto, orden, false, {});
    ModGlobal::gDB().QConsulta(tabla, {}, devuelto, orden, muestra);
    return {};
}

} // namespace

void FrmQuillon::connectDateFieldsAndTemplates()
{
    for (QLineEdit* box : txtfields) {
        box->installEventFilter(this);
        forms::keepMaskCaretOnClick(*box);
    }
    // The templates button must already exist in the toolbar under this object name and have its
    // menu, since both are used at once for the connections.
    auto* boton = TbarPlantilla->findChild<QToolButton*>(QStringLiteral("Plantilla"));
    connect(boton, &QToolButton::clicked, this, &FrmQuillon::TbarPlantilla_ButtonClick);
    connect(boton->menu(), &QMenu::triggered, this,
            [this](QAction* entrada) { TbarPlantilla_ButtonMenuClick(entrada->objectName()); });
}

bool FrmQuillon::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    const int index = box ? forms::arrayIndex(*box) : -1;
    // An index in range is not enough: a line edit of another control array can carry the same
    // number, so the pointer must match too. Other objects go on to the dialog's own filter.
    if (index < 0 || index >= static_cast<int>(txtfields.size()) || txtfields[index] != box)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn: txtfields_GotFocus(index); break;
    case QEvent::FocusOut: txtfields_LostFocus(index); break;
    case QEvent::KeyPress: {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        // Key down runs before the character is handled; what runKeyPress returns then decides
        // whether the box still gets the key.
        txtfields_KeyDown(index, core::virtualKeyCode(key.key()), forms::shiftState(key));
        return forms::runKeyPress(*box, key, [&](std::int16_t& ascii) { txtfields_KeyPress(index, ascii); });
    }
    case QEvent::MouseButtonPress: {
        const auto& mouse = static_cast<const QMouseEvent&>(*event);
        txtfields_MouseDown(index, mouseButton(mouse.button()), forms::shiftState(mouse),
                            static_cast<float>(mouse.position().x()), static_cast<float>(mouse.position().y()));
        break;
    }
    // The right button is the box's lookup, not the edit menu.
    case QEvent::ContextMenu: return true;
    default: break;
    }
    // Focus and mouse events are only observed: false lets the box process them as usual.
    return false;
}

void FrmQuillon::txtfields_GotFocus(int Index)
{
    gIndiceCampo = Index;
    QLineEdit& box = *txtfields.at(Index);
    // A blank tag means no lookup, the same test on which ConsultaCampo returns early.
    TBarRep1->LetItemStateProperty(QStringLiteral("ConsultaEnabled"), !core::trim(forms::tagOf(box)).isEmpty());
    paint(box, ModGlobal::gColorFondo, ModGlobal::gColorLetra);
}

void FrmQuillon::txtfields_LostFocus(int Index)
{
    paint(*txtfields.at(Index), White, Black);
}

void FrmQuillon::txtfields_KeyDown(int Index, int KeyCode, int Shift)
{
    Q_UNUSED(Shift);
    ModGlobal::gDllTexto().ClsKeyDown(*txtfields.at(Index), KeyCode);
    TBarRep1->KeyAnalisis(KeyCode);
}

void FrmQuillon::txtfields_KeyPress(int Index, std::int16_t& KeyAscii)
{
    ModGlobal::gDllTexto().ClsDatosOk(*txtfields.at(Index), KeyAscii);
}

void FrmQuillon::txtfields_MouseDown(int Index, int Button, int Shift, float X, float Y)
{
    Q_UNUSED(Shift);
    Q_UNUSED(X);
    Q_UNUSED(Y);
    gIndiceCampo = Index;
    if (Button == 2)
        ConsultaCampo();
}

void FrmQuillon::ConsultaCampo()
{
    QLineEdit& box = *txtfields.at(gIndiceCampo);
    const QString tag = core::trim(forms::tagOf(box));
    if (tag.isEmpty())
        return;
    cashreport::LookupService* lookup = cashreport::lookupService();
    QString resultado;
    if (core::equalsNoCase(tag, u"fecha")) {
        resultado = ModGlobal::gUtil().ElegirFecha();
    } else if (core::equalsNoCase(tag, u"V_TA_CAJAS")) {
        if (lookup) {
            lookup->setCampoDevuelto(QStringLiteral("IDCAJAS"));
            lookup->ConsultaSearch(QStringLiteral("V_TA_CAJAS"));
            resultado = lookup->ValorDevuelto().toText();
        }
    } else {
        resultado = consultaTabla(lookup, tag);
    }
    // The result replaces the text even when it is empty, as with a tag sent to consultaTabla.
    box.setText(core::trim(resultado));
    // 13 is the Enter key code, so the new value gets the same key-down handling as one typed and
    // ended with Enter.
    txtfields_KeyDown(gIndiceCampo, 13, 0);
}
