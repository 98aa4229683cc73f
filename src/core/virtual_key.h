#pragma once

namespace core {

// The Windows virtual-key code of a Qt key (Qt::Key), as key events carry it on Windows; 0 for a
// key without one.
int virtualKeyCode(int qtKey);

} // namespace core
