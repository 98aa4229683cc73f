/*
 * Names a widget's kind from three sources in turn: its TypeName property, a table of Qt classes,
 * and finally its own class name. isKind compares that same answer without regard to case, so a
 * declared TypeName decides there too.
 */
#include "forms/control_kind.h"

#include "core/text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QTreeView>

namespace forms {

namespace {

struct KindOf {
    const QMetaObject* widgetClass;
    const char16_t* kind;
};

// Subclasses match their base; QLabel and the item views are frames too, so only a plain QFrame is one.
const KindOf kinds[] = {
    {&QLineEdit::staticMetaObject, u"TextBox"},  {&QTextEdit::staticMetaObject, u"TextBox"},
    {&QLabel::staticMetaObject, u"Label"},       {&QPushButton::staticMetaObject, u"CommandButton"},
    {&QCheckBox::staticMetaObject, u"CheckBox"}, {&QRadioButton::staticMetaObject, u"OptionButton"},
    {&QComboBox::staticMetaObject, u"ComboBox"}, {&QTableView::staticMetaObject, u"MSFlexGrid"},
    {&QTreeView::staticMetaObject, u"ListView"}, {&QListView::staticMetaObject, u"ListBox"},
    {&QGroupBox::staticMetaObject, u"Frame"},    {&QTabWidget::staticMetaObject, u"SSTab"},
};

// Walks up the superclass chain, starting with the class itself. The table holds classes as
// meta-object pointers, so a qobject_cast, which needs a type, cannot be used.
bool inheritsFrom(const QMetaObject* meta, const QMetaObject* base)
{
    for (; meta; meta = meta->superClass()) {
        if (meta == base)
            return true;
    }
    return false;
}

} // namespace

QString controlKind(const QWidget& control)
{
    const QVariant declared = control.property("TypeName");
    // A TypeName that is set but empty still wins over the table.
    if (declared.isValid())
        return declared.toString();
    const QMetaObject* meta = control.metaObject();
    // The first match is taken. No class in the table derives from another, so order does not
    // matter now; an entry that did would have to stand before its base.
    for (const KindOf& entry : kinds) {
        if (inheritsFrom(meta, entry.widgetClass))
            return QString::fromUtf16(entry.kind);
    }
    if (meta == &QFrame::staticMetaObject)
        return QStringLiteral("Frame");
    const QString className = QString::fromLatin1(meta->className());
    // Without a namespace lastIndexOf gives -1 and the whole name is kept, as with QToolButton;
    // "a::Grid" gives "Grid".
    return className.mid(className.lastIndexOf(u':') + 1);
}

bool isKind(const QWidget& control, QStringView kind)
{
    return core::equalsNoCase(controlKind(control), kind);
}

} // namespace forms
