/*
 * Runs one receipt or payment order from its key to its finished print rows, with a single
 * CorridaRecibo carrying the lists, totals, accounts and writer from step to step. The station's
 * old rows go first, then the applied documents and the entry lines are read, and the print rows
 * are built from them. Extra rows, fillers, copies and formulas follow, and each of these relies
 * on what the earlier steps left in the run. A FinCorrida thrown on the way ends the run early.
 */
#include "receipts/genera_auxiliar_recibo.h"

#include "receipts/account_classification.h"
#include "receipts/receipt_steps.h"

#include "db/db_dll.h"
#include "session/config_store.h"
#include "session/suite_objects.h"

#include "platform/ado/constants.h"

#include "core/text.h"

namespace receipts {

namespace {

// Opens one of the two lists read-only and counts it; the list stands on its first element.
void abreLista(CorridaRecibo& c, const QString& sql, ado::Recordset& lista, long& cantidad)
{
    // Stays 0 for an empty list, and also when a step fails before the count is taken.
    cantidad = 0;
    c.paso([&] { ModGlobal::gDB().AbrirRecordset(sql, lista, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly); });
    c.paso([&] {
        if (lista.Bof())
            return;
        lista.MoveFirst();
        lista.MoveLast();
        cantidad = lista.RecordCount();
        lista.MoveFirst();
    });
}

} // namespace

// Grouping sums the applications of one origin document on the same account: two rows of 60 and 40
// come out as one element of 100.
void LeeAplicacionesRecibo(CorridaRecibo& c)
{
    DB_Dll& db = ModGlobal::gDB();
    abreLista(c,
              QStringLiteral("SELECT CUENTA,TCO_ORIGEN, IDCOMPROBANTE_ORIGEN, SUM(IMPORTE) AS IMPORTE, TC_PRINT, "
                             "IDCOMPROBANTE_PRINT, SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN From MV_APLICACION "
                             " WHERE TC_PRINT = ")
                  + db.SQLValue(c.TipoCodigo) + QStringLiteral(" AND IDCOMPROBANTE_PRINT = ")
                  + db.SQLValue(c.Clave.IdComprobante)
                  + QStringLiteral(" GROUP BY CUENTA, TCO_ORIGEN, IDCOMPROBANTE_ORIGEN, TC_PRINT, IDCOMPROBANTE_PRINT, "
                                   "SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN ORDER BY TCO_ORIGEN, "
                                   "IDCOMPROBANTE_ORIGEN"),
              c.Aplicaciones, c.CantAplicaciones);
}

// The count taken here matters later: LeeRetencionesCabecera takes the withholdings from the
// voucher's header only when there are no entry lines.
void LeeAsientosRecibo(CorridaRecibo& c)
{
    DB_Dll& db = ModGlobal::gDB();
    abreLista(c,
              QStringLiteral("SELECT * FROM MV_ASIENTOS WHERE TC = ") + db.SQLValue(c.TipoCodigo)
                  + QStringLiteral(" AND SUCURSAL = ") + db.SQLValue(c.Sucursal) + QStringLiteral(" AND NUMERO = ")
                  + db.SQLValue(c.Numero) + QStringLiteral(" AND LETRA = ") + db.SQLValue(c.Letra),
              c.Asientos, c.CantAsientos);
}

void EjecutaCorrida(CorridaRecibo& c)
{
    KorvaVinto2::Utilidades& util = ModGlobal::gUtil();
    try {
        c.paso([&] {
            c.IncluirCuitLibrador =
                MismoTexto(ModGlobal::Cfg(QStringLiteral("IncluirCuitLibrador")), QStringLiteral("SI"));
        });
        c.EsCobranza =
            util.EstaEnLista(core::trim(c.TC), {QStringLiteral("CB"), QStringLiteral("CBFP"), QStringLiteral("CBCT")});
        c.paso([&] {
            // Needs EsCobranza, set just above, to choose between the collection and the payment
            // accounts.
            ast::CuentaIVADF(c.CuentaIVA, c.CuentaIBrutos, c.CuentaGanancias, c.CuentaDescuento, c.EsCobranza);
        });
        c.Escritor.BorraFilasEstacion(c.Clave.Usuario);
        if (!c.Escritor.activo())
            return;
        // Both lists filter on this formatted type, so it must be set before they are read.
        c.paso([&] { c.TipoCodigo = util.FormatoCodigo(core::trim(c.TC), 4); });
        LeeAplicacionesRecibo(c);
        LeeAsientosRecibo(c);
        c.Totales = {};
        // The order counts: the other vouchers' rows must exist before the fillers are counted,
        // the fillers before the copies are made, and the totals must be complete before the
        // formulas are written.
        if (ArmaFilasRecibo(c)) {
            InsertaOtrosAplicados(c);
            CompletaFilasYCopias(c);
            LeeRetencionesCabecera(c);
        }
        c.Escritor.Termina();
    } catch (const FinCorrida&) {
        // The run's transaction goes with `c`: the station keeps the rows it had.
    }
}

} // namespace receipts

namespace IMP_Recibos {

void GeneraAuxiliarRecibo_PagoCobranza(const QString& TC, const QString& Sucursal, const QString& Numero,
                                       const QString& Letra, const QString& Cuenta, QStringList& Formulas,
                                       std::int32_t CopiasPorPagina, std::int32_t ItemsPorRecibo)
{
    receipts::CorridaRecibo corrida(TC, Sucursal, Numero, Letra, Cuenta, Formulas, CopiasPorPagina, ItemsPorRecibo);
    receipts::EjecutaCorrida(corrida);
}

} // namespace IMP_Recibos
