/*
 * Drives a progress window with a title, up to three text lines and a cancel button. The calls
 * that show or change it obtain it through window(), which creates it when there is none, while
 * closing stops its timer and destroys it, so a later call starts with a fresh one.
 */
#include "forms/dll_display.h"

#include "forms/lbf_ctrl_display.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

Dll_Display::Dll_Display() = default;
Dll_Display::~Dll_Display() = default;

Lbf_CtrlDisplay& Dll_Display::window()
{
    if (!ventana_)
        ventana_ = std::make_unique<Lbf_CtrlDisplay>();
    return *ventana_;
}

void Dll_Display::CartelInicio(const QString& Titulo, bool PermiteCancelar)
{
    Lbf_CtrlDisplay& form = window();
    form.Timer1->setInterval(100);
    form.Timer1->start();
    form.setWindowTitle(Titulo);
    form.CmdDisplayCancelar->setVisible(PermiteCancelar);
    form.show();
}

void Dll_Display::CartelMostrar(bool& Cancelado, std::optional<core::Variant> L1, std::optional<core::Variant> l2,
                                std::optional<core::Variant> l3)
{
    Lbf_CtrlDisplay& form = window();
    const std::array<const std::optional<core::Variant>*, 3> lines{&L1, &l2, &l3};
    // A line passed as nullopt keeps its present text, while a null Variant blanks it.
    for (int i = 0; i < 3; ++i) {
        if (*lines[i])
            form.LblCtrol(i)->setText(TextoDeValor(**lines[i]));
    }
    form.repaint();
    // The button's caption carries the cancelled state. It is read before processEvents, so a
    // caption changed by events run there is reported by the next call.
    Cancelado = form.CmdDisplayCancelar->text() == QStringView(Lbf_CtrlDisplay::Abortado);
    QCoreApplication::processEvents();
}

void Dll_Display::CartelCerrar()
{
    if (!ventana_)
        return;
    ventana_->Timer1->setInterval(0);
    ventana_->Timer1->stop();
    ventana_->hide();
    ventana_.reset();
}

void Dll_Display::LetSiempre_Visible(bool value)
{
    window().LetSiempre_Visible(value);
}

QString Dll_Display::TextoDeValor(const core::Variant& valor)
{
    return valor.isNull() ? QString() : valor.toText();
}

namespace ModGlobal {

Dll_Display& gDllDisplay()
{
    // Never destroyed: its window must not outlive the application object at exit.
    static auto* display = new Dll_Display;
    return *display;
}

} // namespace ModGlobal
