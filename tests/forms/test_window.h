#pragma once

#include "forms/themed_toolbar.h"

#include <QStringList>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class QTextEdit;
class QTreeWidget;

namespace forms::testing {

// A toolbar of the suite's kind that records what the theme asks of it.
class RecordingToolbar : public QWidget, public forms::ThemedToolbar {
public:
    RecordingToolbar(const QString& typeName, QWidget* parent);

    void LetTheme(int value) override;
    void ApplyColorStyle(int nStyle) override;

    QStringList calls;
    bool failTheme = false;
};

// A window with one control of each kind the theme knows, laid out so that a grab shows them all.
class ThemeWindow : public QWidget {
public:
    explicit ThemeWindow(const QString& name = QStringLiteral("frmPrueba"));

    QLabel* lblTitulo;
    QLineEdit* txtNombre;
    QTextEdit* txtNotas;
    QPushButton* cmdVer;
    QPushButton* cmdAceptar;
    QPushButton* cmdSalir;
    QCheckBox* chkActivo;
    QRadioButton* optUno;
    QComboBox* cboLista;
    QListWidget* lstItems;
    QGroupBox* fraDatos;
    QCheckBox* chkEnMarco;
    QTabWidget* tabOpciones;
    QCheckBox* chkEnPestana;
    QTreeWidget* lvwDatos;
    QTableWidget* grdDatos;
    RecordingToolbar* barra;
};

} // namespace forms::testing
