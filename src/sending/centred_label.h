#pragma once

#include <QRect>
#include <QString>

class QLabel;
class QWidget;

namespace sending {

// A label of a window, its text centred, named as the control it stands for.
QLabel* centredLabel(QWidget* parent, const char* name, const QString& text, const QRect& place);

} // namespace sending
