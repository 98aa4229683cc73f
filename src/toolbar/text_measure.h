#pragma once

#include <QString>

namespace toolbar {

struct CaptionFont {
    QString family;
    double pointSize = 9;
    bool bold = false;

    bool operator==(const CaptionFont&) const = default;
};

// Text measurement in twips, as the item box measures its caption.
class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    virtual double textWidth(const QString& text, const CaptionFont& font) const = 0;
    virtual double textHeight(const QString& text, const CaptionFont& font) const = 0;
};

} // namespace toolbar
