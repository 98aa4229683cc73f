#pragma once

#include "platform/suite/dll_print.h"

#include <QDialog>
#include <QString>

#include <array>
#include <cstdint>

class CheckListBox;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolBar;
class StatusBarPanels;
class TBarRep;

// The cash report window and the program's start-up object: loading it runs the session start, closing
// it ends the program. Controls keep their names (control arrays share one objectName and carry the
// property "index"); places are in twips.
class FrmQuillon : public QDialog {
    Q_OBJECT

public:
    explicit FrmQuillon(QWidget* parent = nullptr);
    // The program's own window: its controls are built by Form_Load once the session is open, so the login
    // window shows without waiting for them.
    struct ControlsAfterLogin {};
    explicit FrmQuillon(ControlsAfterLogin);

    // The start-up, run once before the window is shown.
    void Form_Load();
    // Ends the program; Cancel is never set.
    [[noreturn]] void Form_Unload(int& Cancel);
    // Keys of the window itself, reached only while no control holds the focus.
    void Form_KeyDown(int KeyCode, int Shift);

    void Inicializa();

    void TBarRep1_click(const QString& BTag);
    void cboUnegocio_Click();
    void cmdTodo_Click();
    void cmdNada_Click();
    void chkFiltroCpte_Click();
    void ChkSinTrf_Click();

    TBarRep* TBarRep1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    std::array<QLabel*, 2> Label2{};
    std::array<QLineEdit*, 2> txtfields{};
    QLabel* Label8 = nullptr;
    QComboBox* cboUnegocio = nullptr;
    QLabel* Label9 = nullptr;
    QComboBox* cboCaja = nullptr;
    QFrame* FrmPlantilla = nullptr;
    QComboBox* CboPlantilla = nullptr;
    QToolBar* TbarPlantilla = nullptr;
    QGroupBox* Frame2 = nullptr;
    QCheckBox* chkresumido = nullptr;
    QCheckBox* ChkSaldoInicial = nullptr;
    QCheckBox* ChkTotales = nullptr;
    QCheckBox* ChkSoloCobranzas = nullptr;
    QCheckBox* chkDetallevtas = nullptr;
    QCheckBox* chkFiltroCpte = nullptr;
    QCheckBox* ChkSinProforma = nullptr;
    QCheckBox* ChkSoloProformas = nullptr;
    QCheckBox* ChkSinTrf = nullptr;
    QTabWidget* SSTab1 = nullptr;
    QLabel* Label1 = nullptr;
    CheckListBox* LstCpte = nullptr;
    QLabel* Label3 = nullptr;
    CheckListBox* lstCptes = nullptr;
    QPushButton* cmdTodo = nullptr;
    QPushButton* cmdNada = nullptr;
    StatusBarPanels* sbStatusBar = nullptr;

    std::array<FiltroReporte, 4> gFiltros;
    bool gHabSaldoInicial = false;
    bool gHabTotales = false;
    bool gHabSoloCobranzas = false;
    bool gHabDetalleVtas = false;
    bool gModoConfigurado = false;
    QString gCpteTransferencia;
    QString gVistaReporte;
    int gIndiceCampo = 0;
    bool gProcesando = false;

    // The date boxes, their lookup, the report toolbar's dispatch and the templates.
    void txtfields_GotFocus(int Index);
    void txtfields_LostFocus(int Index);
    void txtfields_KeyDown(int Index, int KeyCode, int Shift);
    void txtfields_KeyPress(int Index, std::int16_t& KeyAscii);
    void txtfields_MouseDown(int Index, int Button, int Shift, float X, float Y);
    void ConsultaCampo();
    void TbarPlantilla_ButtonClick();
    void TbarPlantilla_ButtonMenuClick(const QString& ButtonMenu);
    // The report run; virtual so that a test can stand in for it.
    virtual void ImprimeReporte();
    // The events of the two date boxes, turned into their handlers.
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The session's auxiliary ledger (AUX_MAYORES) the opening-balance report prints from; whether it is complete.
    bool GeneraAuxiliarCuenta(QString& fhd, QString& FHH);
    void GeneraSaldosAnteriores();
    void GeneraMovimientos();
    struct LedgerFill* gLedger = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildControls();
    // Places the report options top to bottom, hidden ones left out, and the tabbed box below them.
    void arrangeOptions();
    void connectControls();
    void LlenaUnidadesNegocio();
    void LlenaCajas();
    void LlenaComprobantes();
    void MarcaComprobantes(bool marca);
    // The preset that follows "@DESDECOMANDA" in the additional parameter.
    void AplicaPresetComanda();
    // The two proforma options, hidden unless the user may see proformas.
    void OpcionesProforma();
    // Applies the stored report configuration named after "CFG_"; ends the program when there is none.
    void CargaConfigReporte();

    // Connects the date boxes' events and the template toolbar.
    void connectDateFieldsAndTemplates();
};
