#pragma once

#include <QStringList>

class QWidget;

// What a user could not read in the window as it stands: every label, check box, option, button and toolbar
// item whose caption does not show whole inside the control and its containers, or that another control lies
// over. One line per fault, naming the control; empty when every caption reads whole.
QStringList captionFaults(QWidget& window);
