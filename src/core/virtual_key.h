#pragma once

namespace core {

// The Windows virtual-key code of a Qt key (Qt::Key), as the original's key events carried it; 0 for a
// key without one.
int virtualKeyCode(int qtKey);

} // namespace core
