#pragma once

#include "lookup/frm_cons3_search.h"
#include "lookup/lookup_window.h"

#include "core/variant.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QScrollBar;
class QTreeView;

namespace ado {
class Field;
class Recordset;
} // namespace ado

namespace lookup {
class ListRows;
}

// The list window of the lookups: the engine sets its members, shows it modally and reads the result after
// it hides. Its load opens the query and turns it into columns, one search box per column and rows.
// Geometry is kept in twips and turned into pixels through sys::twipsToPixelsX/Y.
class Lib_FrmCons3 : public QDialog, public lookup::ListLookupWindow {
    Q_OBJECT
public:
    explicit Lib_FrmCons3(QWidget* parent = nullptr);
    ~Lib_FrmCons3() override;

    // The public members, in their order (the results are the methods of the engine's interface).
    core::Variant StkNivel1;
    core::Variant StkNivel2;
    core::Variant StkNivel3;
    core::Variant StkNivel4;
    QString MuestraStock;
    QString sql;
    QString CampoDevuelto;
    lookup::ColumnNames CmpsDevueltos;
    bool CheckBoxes = false;
    QString gConnString;
    QString FiltroInicial;
    QString CampoBusqueda;
    bool OrdenarPorLwv = false;
    bool UsaCantidades = false;
    QString ValoresDefault;
    bool CfgUsaConsultaLIKE = false;
    // The column widths are saved when the window unloads.
    bool GrabarCfg = false;
    // The query is opened on ModGlobal::gDBConsultas() instead of gDB().
    bool UsarUDBC = false;

    // Lays the search boxes over the column headers and sizes the list, the picture box, the scroll bar and
    // the window.
    void CalcularAncho();
    // Narrows the columns to what their titles and values need when the list is wider than the screen.
    void fitColumnsToContents();
    // Adds a row for every record of the open recordset from the current one; the arguments limit nothing.
    void Leer(long Cdesde, int Cuantas);
    // Column headers and search boxes from the fields of the open recordset.
    void Encolumnar();
    // Position (from 1) of the first column whose title, trimmed, equals `Columna` trimmed, any case; 0 for none.
    int IndiceColumna(const QString& Columna) const;
    // Position (from 1) of the first row, in the list's current order, whose cell in column `Clave` + 1
    // (column 1 for 0 or below) starts with `QueValor`, both trimmed, any case; an empty value finds the
    // first row; 0 for none.
    long Busqueda(long Clave, const QString& QueValor) const;
    // Reloads the rows ordered on the server by the date column titled `Cual`, when the query has no order
    // of its own; the query itself stays as it was.
    void OrdenarPorFecha(const QString& Cual);

    // The load: runs when the window is first shown or touched, and again after a change of `sql`.
    void Form_Load();

    // The width of each column in twips.
    const std::vector<double>& columnWidths() const { return anchos_; }
    void setColumnWidths(const std::vector<double>& widths);
    // The table or view the last load read.
    const QString& tablaConsulta() const { return TablaConsulta; }

    // The engine's interface.
    void configure(const lookup::ListWindowSettings& settings) override;
    void load() override;
    // The first showing loads the window before it appears.
    void setVisible(bool visible) override;
    void clearChecks() override;
    void fillOptionList(const lookup::OptionListSettings& settings) override;
    QDialog& dialog() override { return *this; }
    core::Variant ValorDevuelto() const override { return valorDevuelto_; }
    lookup::Values Valores() const override { return valores_; }
    lookup::Values Cantidades() const override { return cantidades_; }

    // Cancel ("&Cancelar", Esc): nothing chosen and no collection of values.
    void reject() override;
    void done(int result) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Closing from the title bar unloads the window: nothing chosen and an empty collection of values.
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    QComboBox* newSearchBox(int index);
    // Key preview: every control's keys reach Form_KeyDown first.
    void watchKeys(QWidget& control);
    // The colour of an article row's stock level; empty when the record lacks the two fields.
    core::Variant stockColour(const std::optional<ado::Field>& puntoPedido,
                              const std::optional<ado::Field>& stock) const;
    // Leer's rows, the fields it reads by name found once.
    void readRows(ado::Recordset& rows, const std::optional<ado::Field>& puntoPedido,
                  const std::optional<ado::Field>& stock, const std::optional<ado::Field>& returned);
    // The selected row's cell of the column titled `title`; "" without such a column.
    QString selectedCell(const QString& title) const;
    // The row's cell in column k (from 1): the row's text for 1, "" for a column the list lacks.
    QString cellAt(int row, int k) const;
    void applyColumnWidth(int column);
    // The list's current row; -1 for none.
    int currentRow() const;
    void setCurrentRow(int row);
    // The search box that is or holds `watched`; -1 for none.
    int searchBoxOf(const QObject* watched) const;
    void selectRow(long position);
    // Whether the list keeps its rows sorted; its column headers take clicks either way.
    void setListSorted(bool sorted);

    void CmbSearch_GotFocus(int index);
    void CmbSearch_LostFocus(int index);
    void CmbSearch_Change(int index);
    // True when the key was dealt with here.
    bool CmbSearch_KeyDown(int index, int KeyCode);
    bool ListView1_KeyDown(int KeyCode, int Shift, const QString& typed);
    void ListView1_ColumnClick(int column);
    void BuscarEnServidor(int index);
    void editQuantity(lookup::ListKey action);
    void CmdTodos_Click();
    void CmdAceptar_Click();

    void Form_KeyDown(int& KeyCode, int Shift);
    void Form_Resize();
    void Form_Unload();
    void HScroll1_Change();
    void CmdNuevo_Click();
    void CmdNueva_Click();
    void CargarAnchosColumnas();
    void GrabarAnchosColumnas();

    QPushButton* CmdNuevo;
    QLabel* Label1;
    QPushButton* CmdTodos;
    QWidget* picFields;
    QList<QComboBox*> CmbSearch;
    QTreeView* ListView1;
    // The rows ListView1 shows; a row's mark is its check box, or is out of sight when the list shows none.
    lookup::ListRows* list_;
    QScrollBar* HScroll1;
    QFrame* Frame1;
    QPushButton* CmdAceptar;
    QPushButton* CmdCancelar;
    QPushButton* CmdNueva;

    bool EsArticulos = false;
    QString TablaConsulta;
    QString SqlOriginal;
    int IndiceBusqueda = 0;
    ado::Recordset* rows_ = nullptr;
    std::vector<double> anchos_;
    core::Variant valorDevuelto_ = QString();
    lookup::Values valores_;
    lookup::Values cantidades_;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    bool loaded_ = false;
    bool closing_ = false;
    bool finishing_ = false;
    bool unloaded_ = false;
    bool settingWidths_ = false;
};

namespace lookup {

// Makes the engine open its list lookups in Lib_FrmCons3. The program calls it once at start-up.
void registerListWindow();

} // namespace lookup
