#include "forms/dll_display.h"

#include "forms/lbf_ctrl_display.h"
#include "platform/sys/clock.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <utility>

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
    std::array<std::optional<core::Variant>*, 3> lines{&L1, &l2, &l3};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (*lines[i])
            pending_[i] = std::move(*lines[i]);
    }
    const qint64 now = sys::clock().ticks();
    const bool due = !lastRepaint_ || now - *lastRepaint_ >= RepaintInterval;
    if (due) {
        lastRepaint_ = now;
        for (std::size_t i = 0; i < pending_.size(); ++i) {
            if (pending_[i])
                form.LblCtrol(static_cast<int>(i))->setText(TextoDeValor(*std::exchange(pending_[i], std::nullopt)));
        }
        form.repaint();
    }
    Cancelado = form.CmdDisplayCancelar->text() == QStringView(Lbf_CtrlDisplay::Abortado);
    if (due)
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
    pending_ = {};
    lastRepaint_.reset();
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
