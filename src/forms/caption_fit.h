#pragma once

#include <QString>

class QToolButton;
class QWidget;

namespace forms {

// Windows keep the places and sizes their designs give in twips. The faces those designs name (the suite's
// Windows faces) are drawn with DejaVu Sans Condensed, whose widths come nearest theirs, so captions measured
// for them fit; no font file is loaded for it. The program and window tests call it once.
void installWindowFonts();

// Every label, check box, option and button of the window whose caption is still wider than its box is drawn
// a little smaller, at the largest size (down to 7 points) at which the whole caption shows: now, and again
// each time the window shows, for the captions its load set after.
void fitCaptions(QWidget& window);

// Whether the tool button draws its caption: every style does but icon-only, which draws it while the button
// has no icon.
bool showsCaption(const QToolButton& button);

// A button's caption as drawn: "&&" shows one ampersand, a single "&" only underlines the next letter.
QString shownCaption(const QString& text);

} // namespace forms
