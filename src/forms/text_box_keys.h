#pragma once

#include "forms/text_masks.h"

#include <cstdint>
#include <functional>

class QInputEvent;
class QKeyEvent;
class QLineEdit;

namespace forms {

// Gives the box the key handling of the suite's data-entry boxes: Enter, Down and Up move between boxes
// (Dll_Texto::ClsKeyDown) and typed characters go through the box's mask (Dll_Texto::ClsDatosOk).
void useTextBoxKeys(QLineEdit& box);

// Hands the character a key press types to `keyPress` as KeyAscii, which may change it: unchanged, the box
// takes the key as typed; 0, the key is dropped; another character is typed instead. True when the event is
// dealt with here.
bool runKeyPress(QLineEdit& box, const QKeyEvent& event, const std::function<void(std::int16_t&)>& keyPress);
// A click into a date or hour box leaves the caret where the next digit fills the first blank place.
void keepMaskCaretOnClick(QLineEdit& box);

// The box as its mask sees it, with the key being typed: a selection counts from its start, wherever the caret
// stands in it.
MaskState maskedBox(const QLineEdit& box, int key);
// Shows what the mask made of the box.
void showMasked(QLineEdit& box, const MaskState& masked);

// The suite's Shift argument of a key or mouse event: 1 Shift, 2 Ctrl, 4 Alt, added up.
int shiftState(const QInputEvent& event);

} // namespace forms
