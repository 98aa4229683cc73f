#pragma once

#include "toolbar/text_measure.h"

#include <QFont>

namespace toolbar {

QFont qtFont(const CaptionFont& font);

// Measures with the screen's fonts and converts to twips.
class QtTextMeasure : public TextMeasure {
public:
    double textWidth(const QString& text, const CaptionFont& font) const override;
    double textHeight(const QString& text, const CaptionFont& font) const override;
};

} // namespace toolbar
