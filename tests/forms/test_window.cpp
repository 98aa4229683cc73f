/*
 * Builds a window full of ordinary controls, and a toolbar that logs its calls, for the theme to
 * work on. The window's constructor creates each control with a fixed object name, keeps a pointer
 * to it in a public member and puts it in a grid. Layouts and containers take over the controls,
 * so Qt deletes them with the window and the members own nothing.
 */
#include "test_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <stdexcept>

namespace forms::testing {

namespace {

// Passes the arguments on to the control's constructor. No parent is given here; the control gets
// one when a layout or tab widget takes it.
template <class Control, class... Args>
Control* named(const char16_t* name, Args&&... args)
{
    auto* control = new Control(std::forward<Args>(args)...);
    control->setObjectName(QString::fromUtf16(name));
    return control;
}

QFont pointFont(double size)
{
    QFont font(QStringLiteral("Segoe UI"));
    // The floating-point setter keeps sizes such as 8.25, which an integer point size would cut to
    // 8.
    font.setPointSizeF(size);
    return font;
}

} // namespace

RecordingToolbar::RecordingToolbar(const QString& typeName, QWidget* parent) : QWidget(parent)
{
    // The kind check reads this property before the widget's class, so the toolbar can pose as any
    // type name.
    setProperty("TypeName", typeName);
    setMinimumHeight(20);
}

void RecordingToolbar::LetTheme(int value)
{
    // Logged before the throw, so a test still sees the call that failed.
    calls << QStringLiteral("LetTheme %1").arg(value);
    if (failTheme)
        throw std::runtime_error("no context");
}

void RecordingToolbar::ApplyColorStyle(int nStyle)
{
    calls << QStringLiteral("ApplyColorStyle %1").arg(nStyle);
}

ThemeWindow::ThemeWindow(const QString& name)
{
    setObjectName(name);
    setWindowTitle(QStringLiteral("Prueba de estilo"));
    setFont(pointFont(8.25));
    auto* grid = new QGridLayout(this);

    grid->addWidget(lblTitulo = named<QLabel>(u"lblTitulo", QStringLiteral("Nombre")), 0, 0);
    grid->addWidget(txtNombre = named<QLineEdit>(u"txtNombre", QStringLiteral("Texto")), 0, 1);
    grid->addWidget(txtNotas = named<QTextEdit>(u"txtNotas"), 1, 0, 1, 2);
    txtNotas->setPlainText(QStringLiteral("Notas"));
    txtNotas->setMaximumHeight(50);

    auto* buttons = new QHBoxLayout;
    // The captions cover the three roles TipoBoton tells apart: "Ver" gives 0, "&Aceptar" 1 and
    // "Salir" 2.
    buttons->addWidget(cmdVer = named<QPushButton>(u"cmdVer", QStringLiteral("Ver")));
    buttons->addWidget(cmdAceptar = named<QPushButton>(u"cmdAceptar", QStringLiteral("&Aceptar")));
    buttons->addWidget(cmdSalir = named<QPushButton>(u"cmdSalir", QStringLiteral("Salir")));
    grid->addLayout(buttons, 2, 0, 1, 2);

    grid->addWidget(chkActivo = named<QCheckBox>(u"chkActivo", QStringLiteral("Activo")), 3, 0);
    grid->addWidget(optUno = named<QRadioButton>(u"optUno", QStringLiteral("Uno")), 3, 1);
    grid->addWidget(cboLista = named<QComboBox>(u"cboLista"), 4, 0);
    cboLista->addItems({QStringLiteral("Primero"), QStringLiteral("Segundo")});
    grid->addWidget(lstItems = named<QListWidget>(u"lstItems"), 4, 1);
    lstItems->addItems({QStringLiteral("Caja 1"), QStringLiteral("Caja 2")});
    lstItems->setMaximumHeight(50);

    grid->addWidget(fraDatos = named<QGroupBox>(u"fraDatos", QStringLiteral("Datos")), 5, 0);
    // This check box is a child of the frame, not of the window, so it is reached only by
    // descending into containers.
    auto* frameLayout = new QVBoxLayout(fraDatos);
    frameLayout->addWidget(chkEnMarco = named<QCheckBox>(u"chkEnMarco", QStringLiteral("En el marco")));

    grid->addWidget(tabOpciones = named<QTabWidget>(u"tabOpciones"), 5, 1);
    auto* page = named<QWidget>(u"pagGeneral");
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->addWidget(chkEnPestana = named<QCheckBox>(u"chkEnPestana", QStringLiteral("En la pestaña")));
    tabOpciones->addTab(page, QStringLiteral("General"));

    grid->addWidget(lvwDatos = named<QTreeWidget>(u"lvwDatos"), 6, 0);
    lvwDatos->setHeaderLabels({QStringLiteral("Código"), QStringLiteral("Nombre")});
    // Building the item with the tree as parent also adds it to the tree, which owns it.
    new QTreeWidgetItem(lvwDatos, {QStringLiteral("1"), QStringLiteral("Efectivo")});
    lvwDatos->setMaximumHeight(80);
    grid->addWidget(grdDatos = named<QTableWidget>(u"grdDatos", 2, 2), 6, 1);
    // Only the first of the four cells gets an item; item() returns null for the others.
    grdDatos->setItem(0, 0, new QTableWidgetItem(QStringLiteral("10,00")));
    grdDatos->setMaximumHeight(80);

    barra = new RecordingToolbar(QStringLiteral("UtilVintoBar"), this);
    barra->setObjectName(QStringLiteral("barra"));
    grid->addWidget(barra, 7, 0, 1, 2);
    resize(420, 460);
}

} // namespace forms::testing
