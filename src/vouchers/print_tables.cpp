/*
 * Builds the station key and the WHERE clause shared by print table statements, so that a
 * voucher's rows are found by the same four values they were written with.
 */
#include "vouchers/print_tables.h"

#include "db/db_dll.h"
#include "state/session_state.h"

#include "core/text.h"

namespace vouchers {

QString ClaveEstacion()
{
    return core::trim(ModGlobal::gPcUsuario);
}

QString CondicionFilas(const FilaComprobante& fila)
{
    DB_Dll& db = ModGlobal::gDB();
    return QStringLiteral(" WHERE USUARIO = ") + db.SQLValue(fila.Usuario) + QStringLiteral(" AND TC = ")
        + db.SQLValue(fila.TC) + QStringLiteral(" AND IDCOMPROBANTE = ") + db.SQLValue(fila.IdComprobante)
        + QStringLiteral(" AND IDCOMPLEMENTO = ") + QString::number(fila.IdComplemento);
}

} // namespace vouchers
