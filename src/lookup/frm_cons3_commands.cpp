/*
 * Finds the suite program that maintains a looked-up table and starts it, and records an article
 * as missing from stock. A start goes from the table name to a settings key and parameter, then to
 * the path configured under that key, and ends in the session's launcher. For a missing article
 * the question's text and the insert are separate calls: the insert asks nothing, so the caller
 * has to get the user's answer first.
 */
#include "lookup/frm_cons3_commands.h"

#include "session/menu_exes.h"

#include "state/session_state.h"

#include "db/db_dll.h"

#include "platform/suite/install_settings.h"
#include "platform/suite/utilidades.h"

#include "core/text.h"

#include <vector>

namespace lookup {

MaintenanceProgram maintenanceProgram(const QString& tablaConsulta)
{
    // The trimmed name serves the comparisons; the fallback return hands on tablaConsulta as it
    // came, outer blanks included.
    const QString table = core::trim(tablaConsulta);
    const auto is = [&](QStringView name) { return core::equalsNoCase(table, name); };
    if (is(u"VT_CLIENTES"))
        return {QStringLiteral("MantenimientoCuentas"), QStringLiteral("1")};
    if (is(u"VT_PROVEEDORES"))
        return {QStringLiteral("MantenimientoCuentas"), QStringLiteral("0")};
    if (is(u"V_TA_Tecnicos"))
        return {QStringLiteral("MantenimientoTecnicos"), {}};
    if (is(u"V_TA_VENDEDORES"))
        return {QStringLiteral("MantenimientoVendedores"), {}};
    if (is(u"V_MA_ARTICULOS") || is(u"VT_MA_ARTICULOS"))
        return {QStringLiteral("MantenimientoArticulos"), {}};
    // V_TA_RUBROS, V_TA_UNIDAD and every other table: the table-maintenance program on that table.
    return {QStringLiteral("MantenimientoTablas"), tablaConsulta};
}

void startMaintenanceProgram(const QString& tablaConsulta)
{
    const MaintenanceProgram program = maintenanceProgram(tablaConsulta);
    const QString target =
        QStringLiteral("SHELL:") + core::trim(suite::installSettings().value(u"Programas", program.settingKey));
    // MenuExes gets local variables; whatever it leaves in them is dropped when this function
    // returns.
    QString parameter = program.parameter;
    long started = 0;
    ModGlobal::MenuExes(target, parameter, started);
}

QString missingStockQuestion(const QString& code, const QString& description)
{
    return QStringLiteral("Desea informar el articulo ") + core::trim(code) + u' ' + core::trim(description)
        + QStringLiteral("\r\ncomo un faltante de stock?");
}

void insertMissingArticle(const QString& code, const QString& description, const QDateTime& now)
{
    DB_Dll& db = ModGlobal::gDB();
    const QString user = ModGlobal::gUsuarioLogeado.isEmpty() ? db.gUsuario : ModGlobal::gUsuarioLogeado;
    const KorvaVinto2::Utilidades util;
    // The placeholders are positional, so these four values must stay in the order of the column
    // list in the INSERT: time, code, description, user.
    const std::vector<core::Variant> values{core::Variant(now), util.FormatoCodigo(code, 25), core::trim(description),
                                            user};
    db.gCnn->Execute(QStringLiteral("INSERT INTO V_MV_FALTANTES (FechaHora,IdArticulo,Descripcion,Usuario) "
                                    "values(?,?,?,?)"),
                     values);
}

} // namespace lookup
