#pragma once

#include "platform/report/definition.h"

#include <QStringList>

namespace report {

// The lines of `text` in `font` inside `width` twips: broken at blanks, at the text's own line
// breaks, and inside a word that is wider than the whole width. Never empty.
QStringList wrapText(const QString& text, const FontSpec& font, int width);

// The distance in twips from one printed line of `font` to the next.
int lineSpacing(const FontSpec& font);

} // namespace report
