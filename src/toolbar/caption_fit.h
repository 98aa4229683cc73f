#pragma once

#include "toolbar/text_measure.h"

namespace toolbar {

// Shortens a caption (trimmed, line breaks as blanks) until it is no wider than maxWidth twips: cut from
// the right by characters and followed by "...", or "..." alone when nothing else fits.
QString FitCaption(const QString& text, double maxWidth, const CaptionFont& font, const TextMeasure& measure);

// Blanks become no-break spaces, so a caption never breaks between words.
QString withNoBreakSpaces(const QString& text);

} // namespace toolbar
