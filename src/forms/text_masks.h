#pragma once

#include <QString>

// The input masks of the suite's data-entry boxes, as pure functions of the box and the key pressed.
// Keys are character codes (8 Backspace, 13 Enter); 0 means the box must not apply the key. `caret` is
// the number of characters before the caret (the start of the selection when there is one), `selLength` the
// number of characters selected from there, `maxLength` the box's limit with 0 for none.
namespace forms {

inline constexpr int KeyBackspace = 8;
inline constexpr int KeyEnter = 13;

struct MaskState {
    QString text;
    int caret = 0;
    int key = 0;
    int selLength = 0;

    bool operator==(const MaskState&) const = default;
};

// "FECHA": dd/mm/yyyy in ten places. A digit lands on the place before the caret (the first one when the
// caret is at the start) and the caret moves on over the slashes; Backspace blanks that place; Enter
// empties a box that does not hold a valid date. Typed over a selection, a digit or Backspace first blanks the
// selected places and the digit lands on the first of them. The key is always consumed.
MaskState maskFecha(MaskState box, int maxLength);

// "FMTHORA": hh:mm in five places, as the date mask; Enter empties a box that does not hold a valid time.
MaskState maskHora(MaskState box, int maxLength);

// "FMTPATENTE": three letters (upper-cased), a blank and three digits; Enter empties a plate whose third
// place is not a letter.
MaskState maskPatente(MaskState box, int maxLength);

// A number box: "," and "." type the user's decimal symbol, once; digits, "-" and Backspace pass; anything
// else is refused. The text is left to the box.
MaskState filterNumber(MaskState box);

// The mask a box's tag chooses (the tag compared without case), with Enter never reaching the box.
MaskState applyTextMask(const QString& tag, MaskState box, int maxLength);

// Where a click leaves the caret in a date or hour box: a click past the first blank place goes back to it, so
// the next digit fills that place; a click among the typed places stays. Other boxes keep the clicked caret.
int clickedCaret(const QString& tag, const QString& text, int caret);

// The user's decimal symbol.
QChar decimalSymbol();

} // namespace forms
