#pragma once

#include "core/ole_color.h"

#include <QString>

#include <cstdint>

class QPushButton;
class QWidget;

namespace ModGlobal {

// The style the last theme call used: the configured one, or the caller's when it gave one. 0 at start.
extern std::int16_t gEstiloActual;

// Gives the window the configured look: palette of its style, controls recoloured by kind, flat buttons
// tinted by role, small fonts in the configured font, toolbars in the matching theme. `estilo` 0 or more
// replaces the configured style. Every step is guarded on its own; nothing is shown or logged.
void AplicarEstiloFormulario(QWidget& formulario, bool plano, int estilo);

// The start-up progress text: on the splash window and the main window's toolbar caption, when open;
// `procesarEventos` then lets pending events run.
void MuestraEstadoInicio(const QString& texto, bool procesarEventos);

// True when the control sits inside a tabbed control (looked for up to 15 containers out).
bool EstaDentroDeSSTab(const QWidget& control);

// The button's role: 2 cancel (the dynamic property "Cancel", or the reject role in a button box), 1
// accept (default button), else by its caption's words; 0 plain.
std::int16_t TipoBoton(const QPushButton& boton);

// Each channel moved from `desde` toward `hacia` by `factor`, rounded half to even.
core::OleColor MezclaColor(core::OleColor desde, core::OleColor hacia, float factor);

// True when the colour's luminance is below 140.
bool EsColorOscuro(core::OleColor color);

// The toolbar theme of a form style: 0..4 give 1..5, anything else 2.
std::int16_t TemaBarraSegunEstilo(std::int16_t estilo);

} // namespace ModGlobal
