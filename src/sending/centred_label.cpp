/*
 * Creates a QLabel that its parent widget owns and deletes, placed in pixels relative to that
 * parent.
 */
#include "sending/centred_label.h"

#include <QLabel>

namespace sending {

QLabel* centredLabel(QWidget* parent, const char* name, const QString& text, const QRect& place)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(place);
    return label;
}

} // namespace sending
