#pragma once

#include "platform/ui/progress_display.h"

#include <memory>

class Lbf_CtrlDisplay;

// The progress window of a long task. Each object owns its own window, made on first use of any member
// and released by CartelCerrar; a CartelMostrar without CartelInicio works on a hidden one.
class Dll_Display : public ui::ProgressDisplay {
public:
    Dll_Display();
    ~Dll_Display() override;

    void CartelInicio(const QString& Titulo, bool PermiteCancelar) override;
    void CartelMostrar(bool& Cancelado, std::optional<core::Variant> L1 = std::nullopt,
                       std::optional<core::Variant> l2 = std::nullopt,
                       std::optional<core::Variant> l3 = std::nullopt) override;
    void CartelCerrar() override;
    void LetSiempre_Visible(bool value) override;

    // The window without making one; null when there is none.
    Lbf_CtrlDisplay* ventana() const { return ventana_.get(); }

private:
    Lbf_CtrlDisplay& window();
    static QString TextoDeValor(const core::Variant& valor);

    std::unique_ptr<Lbf_CtrlDisplay> ventana_;
};

namespace ModGlobal {

// The process-wide progress window, made on first use.
Dll_Display& gDllDisplay();

} // namespace ModGlobal
