#pragma once

#include "platform/ado/connection.h"
#include "platform/suite/utilidades.h"

#include "core/variant.h"
#include "core/vb_error.h"

#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace lookup {
struct AccountingRows;
}

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The code-search control: a search box beside a code field that lists, as the user types, up to 100
// rows of a bound table on its own connection, and reports the chosen code through
// CodigoSeleccionado. A host sets gConnString (and Usuario, Cuenta, idLista, Buscar as its field needs),
// binds a table with BusquedaDisponible, and reads `codigo` when CodigoSeleccionado comes.
class BusquedaCodigo : public QWidget {
    Q_OBJECT

public:
    explicit BusquedaCodigo(QWidget* parent = nullptr);
    ~BusquedaCodigo() override;

    // Host-visible variables.
    QString Buscar;
    QString TextoIngresado;
    QString codigo;
    QString CodigoNoConfirmado;
    QString idLista;
    QString Cuenta;
    core::Variant Usuario;
    bool DeshabilitarBCArticulos = false;
    bool DeshabilitarBCTodos = false;
    // Slots for the host; the control never reads or writes them.
    QString CodigoAnt;
    QString TablaEspecial;
    QString CampoEspecial;
    QString CodigoEspecial;
    QString FechaCalendario;

    // Writing the connection text only stores it; ConnString is a second name for it.
    QString gConnString() const { return connString_; }
    void setgConnString(const QString& value) { connString_ = value; }
    QString ConnString() const { return connString_; }
    void setConnString(const QString& value) { connString_ = value; }
    // Writing the table only stores its name; it does not bind.
    QString Tabla() const { return tabla_; }
    void setTabla(const QString& value);
    int SelStartInicial() const { return selStartInicial_; }
    void setSelStartInicial(int value) { selStartInicial_ = value; }

    // Binds the control to a table (and may rewrite the host's name); true when it can be searched.
    bool BusquedaDisponible(QString& TB);
    // Whether the quick insert is allowed for the bound table and Usuario. A failing query raises.
    bool AltaDisponible();
    // Opens the control's connection from gConnString and reads the two search switches.
    void AbrirConexion();
    // One configuration value through the stored procedure "sp1_getCfg".
    QString sp_Cfg(const QString& Campo, QString& ValorAux);
    // Searches for the current text and refills the list.
    void Busqueda();
    // Takes the code (the typed text, the calendar's date or the selected line's code) and reports it.
    void ObtieneCodigo(bool DesdeTxt);
    // Shows the calendar in the list's place (a date binding) and moves it to the date in Buscar.
    void CargarCalendario();
    // The control's own error box, written to no log. Returns the button pressed, 0 for error 0.
    int TratamientoErrores(const core::VbError& CodErr, std::optional<int> Botones = std::nullopt,
                           const std::optional<QString>& Rutina = std::nullopt);

    // The quick insert of a row into a small code table: the typed text becomes the description of a new
    // row with the next free code (a new motive also gets its accounting rows), then the code is reported.
    void imgMas_Click();

    // What the binding set, for the control's extensions.
    bool Conectado() const { return conectado_; }
    const QString& CampoDescripcion() const { return campoDescripcion_; }
    const QString& CampoCodigo() const { return campoCodigo_; }
    const QString& CondicionAdicional() const { return condicionAdicional_; }
    int LargoCodigo() const { return largoCodigo_; }
    ado::Connection& Conexion() { return conexion_; }
    const KorvaVinto2::Utilidades& Util() const { return util_; }

signals:
    void CodigoSeleccionado();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void TxtBusqueda_Change();
    void TxtBusqueda_KeyDown(int key);
    void TxtBusqueda_KeyPress(int key);
    void TxtBusqueda_GotFocus();
    void LstBusqueda_Click();
    void LstBusqueda_KeyPress(int key);
    void LstBusqueda_KeyUp(int key);
    void IMGOK_Click();
    void ImgX_Click();
    void UserControl_KeyDown(int key);
    void EnterEnTexto();
    void AplicarEstiloPlano();
    void UserControl_Resize();
    void filtroDeVendedor();
    bool calendarShows() const;
    bool dateBinding() const;

    // The calendar of a date binding.
    void crearCalendario();
    void CargarMesAnio();
    void ArmarAlmanaque(int Mes, const QString& anio);
    void Seleccionar(int DIA);
    int IndCaption(const QString& Caption) const;
    void CmbMes_Click();
    void CmbAnio_Click();
    void OptDia_Click(int index);
    void OptDia_DblClick(int index);
    void OptDia_KeyPress(int index, int key);
    QString fechaDelDia(int index) const;
    // The month and year boxes.
    bool inCalendarBoxes(const QObject* object) const;
    // The day button's index, -1 for any other object.
    int OptDia_index(const QObject* object) const;
    // A new motive's default accounting rows, one per VAT condition, all or none. Failures raise.
    void insertAccountingRows(const lookup::AccountingRows& rows, const QString& code);
    // The date typing mask of the search box.
    void ClsDatosOk(QLineEdit& Textos, std::int16_t& KeyAscii);

    QLineEdit* TxtBusqueda;
    QListWidget* LstBusqueda;
    QLabel* IMGOK;
    QLabel* imgMas;
    QLabel* ImgX;
    QFrame* Calendar;
    QComboBox* CmbMes;
    QComboBox* CmbAnio; // "CmbAño"
    std::array<QLabel*, 7> LblDesc{};
    std::array<QPushButton*, 42> OptDia{};

    QString connString_;
    QString tabla_;
    std::vector<core::Variant> tablaParameters_; // the values of a derived Tabla
    int selStartInicial_ = 0;
    KorvaVinto2::Utilidades util_;
    ado::Connection conexion_;
    bool conectado_ = false;
    QString campoDescripcion_;
    QString campoCodigo_;
    QString condicionAdicional_;
    int largoCodigo_ = 0; // until AltaDisponible runs
    bool desdeLista_ = false;
    bool altaConColumnas_ = false; // the binding named the code and description columns of its table
    bool calendarioArmado_ = false;
};
