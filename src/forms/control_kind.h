#pragma once

#include <QString>

class QWidget;

namespace forms {

// The type name by which the suite's windows store and compare a control: "TextBox" (QLineEdit,
// QTextEdit), "Label", "CommandButton", "CheckBox", "OptionButton", "ComboBox", "ListBox" (QListView),
// "ListView" (QTreeView), "MSFlexGrid" (QTableView), "Frame" (QGroupBox, a plain QFrame) and "SSTab"
// (QTabWidget). A widget names its own with the dynamic property "TypeName"; any other widget gives its
// class name without namespace ("UtilVinto", "TBarRep", "QWidget").
QString controlKind(const QWidget& control);

// True when the control's type name is `kind`, without regard to case.
bool isKind(const QWidget& control, QStringView kind);

} // namespace forms
