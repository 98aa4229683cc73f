#pragma once

class QCheckBox;

namespace forms {

// A check box's value as the suite writes it: 0 clear, 1 ticked, 2 greyed.
int checkValue(const QCheckBox& box);
// Sets that value; 2 makes the box three-state, any other value but 0 ticks it.
void setCheckValue(QCheckBox& box, int value);

} // namespace forms
