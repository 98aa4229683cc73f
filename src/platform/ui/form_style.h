#pragma once

#include <functional>

class QWidget;

namespace ui {

// The look every window gives itself when it loads. The forms library installs the theme at start-up;
// windows of lower layers call styleForm without depending on it. Until a styler is set, styleForm does
// nothing.
using FormStyler = std::function<void(QWidget& form)>;

void setFormStyler(FormStyler styler);
void styleForm(QWidget& form);

} // namespace ui
