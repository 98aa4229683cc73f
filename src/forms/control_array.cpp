/*
 * Finds the text boxes of a control array and reads or writes the dynamic properties and length
 * limits of controls. textBoxArray uses arrayIndex both to drop boxes without an index and to sort
 * the rest.
 */
#include "forms/control_array.h"

#include <QLineEdit>
#include <QVariant>
#include <QWidget>

#include <algorithm>

namespace forms {

namespace {

constexpr int QtNoLimit = 32767;

} // namespace

QList<QLineEdit*> textBoxArray(const QWidget& window, const QString& name)
{
    QList<QLineEdit*> boxes = window.findChildren<QLineEdit*>(name);
    boxes.removeIf([](const QLineEdit* box) { return arrayIndex(*box) < 0; });
    // Positions in the result are not indices: boxes with indices 0, 2 and 5 end up at positions
    // 0, 1 and 2.
    std::stable_sort(boxes.begin(), boxes.end(),
                     [](const QLineEdit* a, const QLineEdit* b) { return arrayIndex(*a) < arrayIndex(*b); });
    return boxes;
}

int arrayIndex(const QObject& control)
{
    const QVariant index = control.property("index");
    return index.isValid() ? index.toInt() : -1;
}

QString dataField(const QObject& control)
{
    return control.property("DataField").toString();
}
QString tagOf(const QObject& control)
{
    return control.property("Tag").toString();
}
void setTag(QObject& control, const QString& tag)
{
    control.setProperty("Tag", tag);
}

int maxLength(const QLineEdit& box)
{
    return box.maxLength() == QtNoLimit ? 0 : box.maxLength();
}

void setMaxLength(QLineEdit& box, int length)
{
    // A 0 read through maxLength can be written back here and again means no limit.
    box.setMaxLength(length <= 0 ? QtNoLimit : length);
}

} // namespace forms
