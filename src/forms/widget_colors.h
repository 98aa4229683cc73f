#pragma once

#include "core/ole_color.h"

#include <QColor>
#include <QPalette>

class QWidget;

namespace forms {

// The reference to the system's button-face colour (2147483663 read as unsigned).
inline constexpr core::OleColor SystemButtonFace = static_cast<core::OleColor>(0x8000000Fu);

// A colour as the suite's windows hold it. A role that the widget has not set for itself follows the
// system and reads as the system-colour reference of that role (button face for backgrounds, window
// for input backgrounds, window text and button text for the texts), unresolved; a role it has set reads
// as its red + 256 × green + 65536 × blue.
core::OleColor widgetColor(const QWidget& widget, QPalette::ColorRole role);

// Sets the role on the widget's own palette. A system-colour reference is resolved through the style's
// palette (button face: QPalette::Button). Texts keep their disabled colour.
void setWidgetColor(QWidget& widget, QPalette::ColorRole role, core::OleColor colour);

// The colour a value stands for.
QColor toQColor(core::OleColor colour);

} // namespace forms
