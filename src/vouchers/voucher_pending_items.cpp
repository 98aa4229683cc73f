/*
 * Finds the items still owed on the order ("NP") a voucher came from and writes them as print
 * rows. The step first checks the voucher's origin, then reads the order's item lines in ID order
 * and puts out a title block. Each line is looked up in the pending view, and those found there
 * become one row through the run's shared writer. The title goes out once the order has lines,
 * before any of them is looked up.
 */
#include "vouchers/item_row.h"
#include "vouchers/voucher_steps.h"

#include "db/db_dll.h"
#include "session/suite_objects.h"

#include "platform/ado/constants.h"
#include "platform/ado/recordset.h"

#include "core/format_locale.h"
#include "core/text.h"

// A delivery note made from an order also lists what the order still owes: each pending item with nothing
// delivered now and the ordered quantity beside it.
namespace vouchers {

namespace {

const QString VistaPendientes = QStringLiteral("VT_V_MV_Insumos_NPPendiente");

// Matches by order and article, not by line, so two lines of one order with the same article get
// the same answer.
bool pendiente(const ado::Recordset& rs)
{
    DB_Dll& db = ModGlobal::gDB();
    const QString condicion = QStringLiteral(" TC = 'NP' AND IDCOMPROBANTE = ")
        + db.SQLValue(rs(QStringLiteral("idcomprobante")).Value().toText()) + QStringLiteral(" AND IDARTICULO = ")
        + db.SQLValue(rs(QStringLiteral("IdArticulo")).Value().toText());
    return db.ExisteEnTabla(VistaPendientes, QStringLiteral("NP"), QStringLiteral("TC"), nullptr, 8, condicion, true);
}

// Fills the row first and writes it last, so an error while reading a column leaves no partial row
// behind.
void insertaPendiente(CorridaComprobantes& c, const ado::Recordset& rs)
{
    KorvaVinto2::Utilidades& util = ModGlobal::gUtil();
    DB_Dll& db = ModGlobal::gDB();
    const auto texto = [&](const QString& columna) { return rs(columna).Value().toText(); };
    FilaInsumo fila(c.Fila);
    fila.texto(QStringLiteral("Columna1"), core::trim(texto(QStringLiteral("IdArticulo"))));
    fila.texto(QStringLiteral("Columna2"),
               util.QuitaCaracteres(core::trim(texto(QStringLiteral("Descripcion"))), QStringLiteral("'")));
    fila.texto(QStringLiteral("Columna3"), texto(QStringLiteral("IdUnidad")));
    // The fixed "0" stands for nothing delivered now; the ordered quantity goes to CANTIDAD_ORIGEN
    // further down.
    fila.texto(QStringLiteral("Columna4"), QStringLiteral("0"));
    fila.texto(QStringLiteral("Columna5"), TextoImporte(rs(QStringLiteral("Importe")).Value()));
    fila.texto(QStringLiteral("Columna6"), TextoImporte(rs(QStringLiteral("Total")).Value()));
    fila.texto(QStringLiteral("Columna7"), TextoImporte(rs(QStringLiteral("importe_s_iva")).Value()));
    fila.texto(
        QStringLiteral("Columna8"),
        core::trim(util.LimpiaTexto(util.QuitaCaracteres(texto(QStringLiteral("Nro_Lote")), QStringLiteral("|")))));
    fila.texto(QStringLiteral("Columna9"),
               util.LimpiaTexto(util.QuitaCaracteres(texto(QStringLiteral("Nro_Serie")), QStringLiteral("|"))));
    fila.texto(QStringLiteral("Columna10"), texto(QStringLiteral("PorcDto")));
    fila.texto(QStringLiteral("Columna11"), texto(QStringLiteral("Impuestos")));
    // Goes through a currency value before the user's decimal sign is applied, unlike the
    // neighbouring columns, which keep the text as read.
    fila.texto(QStringLiteral("Columna12"),
               core::withUserDecimal(util.ValorMoneda(rs(QStringLiteral("ControladoPor")).Value()).toString()));
    fila.texto(QStringLiteral("Columna13"), texto(QStringLiteral("CantidadUd")));
    fila.texto(QStringLiteral("Columna14"), texto(QStringLiteral("IdUnidadBase")));
    fila.texto(QStringLiteral("Columna15"), texto(QStringLiteral("Equiv_UDBase")));
    fila.numero(QStringLiteral("CANTIDAD_ORIGEN"),
                db.SQLValue(rs(QStringLiteral("Cantidad")).Value(), QStringLiteral("@")));
    fila.escribe(c.Escritor);
}

} // namespace

// Needs c.Comprobante set for the current voucher, since the origin is read straight from that
// row.
void InsertaInsumosPendientesNP(CorridaComprobantes& c)
{
    // Read as a Variant because campo would turn Null into empty text and hide that there is no
    // origin.
    const core::Variant origen = (*c.Comprobante)(QStringLiteral("ComprobanteOrigen")).Value();
    if (origen.isNull() || !core::equalsNoCase(c.campo(QStringLiteral("TcOrigen")), u"NP"))
        return;
    DB_Dll& db = ModGlobal::gDB();
    ado::Recordset rs;
    db.AbrirRecordset(QStringLiteral("SELECT * FROM V_MV_CPTEINSUMOS WHERE TC = 'NP' AND IDCOMPROBANTE = ")
                          + db.SQLValue(origen.toText()) + QStringLiteral("  ORDER BY ID"),
                      rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly);
    if (rs.State() != ado::adStateOpen || rs.Eof())
        return;
    c.TituloSeccion = QStringLiteral("Insumos - Materiales Utilizados - Productos (Sin Preparacion)");
    InsertaTituloSeccion(c);
    for (; rs.State() == ado::adStateOpen && !rs.Eof(); rs.MoveNext()) {
        // An item that cannot be read or written is left out; the others still print.
        try {
            // The lookup sits inside the try too, so a failed check drops just this line.
            if (pendiente(rs))
                insertaPendiente(c, rs);
        } catch (const core::VbError& error) {
            // Only VbError is handled here; MoveNext runs outside the try, so an error while
            // advancing leaves the step.
            c.Escritor.Registra(error);
        }
    }
}

} // namespace vouchers
