#pragma once

class QLineEdit;

namespace forms {

// Gives the box the key handling of the suite's data-entry boxes: Enter, Down and Up move between boxes
// (Dll_Texto::ClsKeyDown) and typed characters go through the box's mask (Dll_Texto::ClsDatosOk).
void useTextBoxKeys(QLineEdit& box);

} // namespace forms
