/*
 * Ties the control to the table a host names and works out what the user may do with it.
 * BusquedaDisponible gets a binding for the name, stores its table, columns and condition, opens
 * the connection if needed, and at the end sets the text, which starts the first search.
 * filtroDeVendedor narrows the condition to the user's salesperson, and AltaDisponible decides
 * whether the plus sign shows.
 */
#include "lookup/busqueda_codigo.h"

#include "lookup/code_search_bindings.h"
#include "lookup/code_search_query.h"

#include "core/sql_literal.h"
#include "core/text.h"

#include <QLabel>
#include <QLineEdit>

namespace {

QString trimmedText(const KorvaVinto2::Utilidades& util, const core::Variant& value)
{
    return core::trim(util.ValorCampo(value).toText());
}

} // namespace

bool BusquedaCodigo::BusquedaDisponible(QString& TB)
{
    TxtBusqueda->setProperty("Tag", TB);
    // AbrirConexion reads this switch, so it counts here once the connection has been opened or
    // the host has set the field.
    if (DeshabilitarBCTodos)
        return false;
    Calendar->hide();
    lookup::CodeSearchBinding b =
        lookup::bindCodeSearchTable(TB, campoDescripcion_, campoCodigo_, DeshabilitarBCArticulos);
    campoDescripcion_ = b.CampoDescripcion;
    campoCodigo_ = b.CampoCodigo;
    // The quick insert needs this table's own columns, not those a previous binding left behind.
    const lookup::CodeSearchBinding own = lookup::bindCodeSearchTable(TB, {}, {}, DeshabilitarBCArticulos);
    altaConColumnas_ = lookup::quickInsertTask(b.Tabla).has_value() && lookup::isPlainName(b.Tabla)
        && lookup::isPlainName(own.CampoCodigo) && lookup::isPlainName(own.CampoDescripcion);
    tablaParameters_.clear();
    if (b.telephone) {
        // The account reaches the server bound; the dialect decides how letters and nulls are tested.
        if (!conectado_)
            AbrirConexion();
        b.Tabla = lookup::telephoneTable(conexion_.DbmsName().contains(u"SQLite", Qt::CaseInsensitive));
        b.argument = b.Tabla;
        tablaParameters_.push_back(core::Variant(core::trim(Cuenta)));
    }
    // Assigned directly, because setTabla would clear the parameter just stored for the telephone
    // table.
    tabla_ = b.Tabla;
    TB = b.argument;
    if (b.stopped)
        return false;
    if (b.calendar)
        CargarCalendario();
    // Must come before filtroDeVendedor, which appends to this text.
    condicionAdicional_ = b.CondicionAdicional;
    if (b.salespersonFilter) {
        try {
            filtroDeVendedor();
        } catch (const core::VbError&) {
            // Without the user's row the clients and suppliers stay unfiltered by salesperson.
        }
    }
    if (!conectado_)
        AbrirConexion();
    try {
        imgMas->setVisible(AltaDisponible());
    } catch (const core::VbError&) {
        imgMas->setVisible(true);
    }
    TxtBusqueda->setMaxLength(50);
    // Table, condition and parameters are set by now, as they must be: a changed text runs the
    // search at once.
    if (!tabla_.isEmpty() && !Buscar.isEmpty())
        TxtBusqueda->setText(core::trim(Buscar));
    return b.result;
}

void BusquedaCodigo::filtroDeVendedor()
{
    const QString usuario = trimmedText(util_, Usuario);
    if (usuario.isEmpty())
        return;
    if (!conectado_)
        AbrirConexion();
    ado::Recordset rs = conexion_.Execute(QStringLiteral("SELECT * FROM ta_USUARIOS where LTRIM(RTRIM(NOMBRE)) = ?"),
                                          {core::Variant(Usuario.toText())});
    if (rs.Eof())
        return;
    const QString vendedor = rs.Fields(QStringLiteral("IdVendedor")).Value().toText();
    if (!vendedor.isEmpty())
        condicionAdicional_ += QStringLiteral(" and IDVENDEDOR = ") + core::sqlStringLiteral(vendedor);
}

// Reads tabla_, so it runs after the table is stored. It also sets largoCodigo_: the task's width,
// or 4 when the table has no task, in which case the answer is false.
bool BusquedaCodigo::AltaDisponible()
{
    largoCodigo_ = 4;
    const std::optional<lookup::QuickInsertTask> task = lookup::quickInsertTask(tabla_);
    if (!task)
        return false;
    largoCodigo_ = task->codeWidth;
    if (trimmedText(util_, Usuario).isEmpty())
        return true;
    ado::Recordset rs = conexion_.Execute(QStringLiteral("SELECT tarea FROM ta_tareas where tarea = ? and usuario = ?"),
                                          {core::Variant(task->task), core::Variant(Usuario.toText())});
    return !rs.Eof();
}
