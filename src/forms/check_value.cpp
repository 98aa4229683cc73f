/*
 * Translates a check box's state to a number and back; 0, 1 and 2 survive the round trip.
 */
#include "forms/check_value.h"

#include <QCheckBox>

namespace forms {

int checkValue(const QCheckBox& box)
{
    switch (box.checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
    }
}

void setCheckValue(QCheckBox& box, int value)
{
    if (value == 2) {
        box.setTristate(true);
        box.setCheckState(Qt::PartiallyChecked);
    } else {
        // A value of -1 also ticks the box, but reads back as 1.
        box.setCheckState(value == 0 ? Qt::Unchecked : Qt::Checked);
    }
}

} // namespace forms
