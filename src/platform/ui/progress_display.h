#pragma once

#include "core/variant.h"

#include <QString>

#include <functional>
#include <optional>

namespace ui {

// The progress window a long task opens, updates between its steps and closes. The forms library
// provides the window; lower layers (the start-up among them) reach it through progressDisplay().
//
//     ui::progressDisplay().CartelInicio(u"Conectando Base de Datos"_s, false);
//     bool cancelado = false;
//     ui::progressDisplay().CartelMostrar(cancelado, core::Variant(u"Paso 1"_s));
//     ui::progressDisplay().CartelCerrar();
class ProgressDisplay {
public:
    virtual ~ProgressDisplay() = default;

    virtual void CartelInicio(const QString& Titulo, bool PermiteCancelar) = 0;
    // Writes the lines passed (Null empties one; lines not passed keep their text) and reports in
    // Cancelado whether the user has pressed cancel since the window was opened.
    virtual void CartelMostrar(bool& Cancelado, std::optional<core::Variant> L1 = std::nullopt,
                               std::optional<core::Variant> l2 = std::nullopt,
                               std::optional<core::Variant> l3 = std::nullopt) = 0;
    virtual void CartelCerrar() = 0;
    // Puts the window into the top-most band of windows or takes it out.
    virtual void LetSiempre_Visible(bool value) = 0;
};

// Gives the process-wide display; an empty factory goes back to the one that shows nothing.
using ProgressDisplayFactory = std::function<ProgressDisplay&()>;
void setProgressDisplayFactory(ProgressDisplayFactory factory);

// The process-wide display: one that shows nothing until the forms library registers its window.
ProgressDisplay& progressDisplay();

} // namespace ui
