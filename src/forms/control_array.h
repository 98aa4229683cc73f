#pragma once

#include <QList>
#include <QString>

class QLineEdit;
class QObject;
class QWidget;

// Control arrays and the text-box properties the suite's windows bind by: elements of an array share an
// objectName and carry the dynamic property "index"; "DataField", "Tag" and "TabIndex" are dynamic
// properties too.
namespace forms {

// The text boxes of the window named `name`, in index order; indices nobody holds are not listed.
QList<QLineEdit*> textBoxArray(const QWidget& window, const QString& name);

// The element's index in its array; -1 for a control outside an array.
int arrayIndex(const QObject& control);

QString dataField(const QObject& control);
QString tagOf(const QObject& control);
void setTag(QObject& control, const QString& tag);

// The box's limit, 0 for none (Qt's default 32767 reads as none).
int maxLength(const QLineEdit& box);
void setMaxLength(QLineEdit& box, int length);

} // namespace forms
