#pragma once

#include "platform/report/definition.h"

#include <QFont>

namespace report {

// The family of the font that travels with the program (regular, bold, italic faces), registered
// on first use.
QString reportFontFamily();

// The font of a report object for a painter whose unit is the twip: its own family when the
// definition names one, else the bundled one.
QFont reportFont(const FontSpec& style);

} // namespace report
