/*
 * Adds the rows that do not come from pairing documents with payment lines: other vouchers applied
 * with this one, blank fillers and further copies. InsertaOtrosAplicados reads those vouchers,
 * writes a row for each and adds their amounts to TotalMediosDePago. CompletaFilasYCopias then
 * works on the rows already in the table, topping them up to ItemsPorRecibo and duplicating the
 * result per copy. It must therefore run last, or the fillers would be miscounted and the copies
 * would lack rows.
 */
#include "receipts/receipt_steps.h"

#include "db/db_dll.h"
#include "session/suite_objects.h"

#include "platform/ado/constants.h"

#include "core/text.h"

namespace receipts {

namespace {

// The other voucher types listed with a receipt or a payment order; none for the other types.
QString tiposDeOtrosAplicados(const CorridaRecibo& c)
{
    KorvaVinto2::Utilidades& util = ModGlobal::gUtil();
    const QString tc = core::trim(c.TC);
    if (c.EsCobranza)
        return QStringLiteral(" AND (TC = 'NC' OR TC = 'CB' OR TC = 'CBCT' OR TC = 'CBFP') ");
    if (util.EstaEnLista(tc, {QStringLiteral("PG"), QStringLiteral("OPG"), QStringLiteral("PGFP")}))
        return QStringLiteral(" AND (TC = 'NCC' OR TC = 'NCCP' OR TC = 'ND' OR TC = 'FC'  OR TC = 'PG' OR TC = 'OPG' "
                              "OR TC = 'CJA' OR TC = 'CC' OR TC = 'RC') ");
    // An empty text tells InsertaOtrosAplicados to add nothing, which is the case for "IBR", "IVA"
    // and "GAN".
    return {};
}

} // namespace

void InsertaOtrosAplicados(CorridaRecibo& c)
{
    const QString tipos = tiposDeOtrosAplicados(c);
    if (tipos.isEmpty())
        return;
    DB_Dll& db = ModGlobal::gDB();
    KorvaVinto2::Utilidades& util = ModGlobal::gUtil();
    const QString cuenta = core::trim(c.Cuenta);
    // The voucher itself is left out by type and number apart: joined, a stored type of fixed width would
    // never match the key.
    const QString sql = QStringLiteral("SELECT * FROM MV_APLICACION WHERE TC_PRINT = ") + db.SQLValue(c.TipoCodigo)
        + QStringLiteral(" AND IDCOMPROBANTE_PRINT = ") + db.SQLValue(c.Clave.IdComprobante) + tipos
        + (cuenta.isEmpty() ? QString() : QStringLiteral(" AND CUENTA = ") + db.SQLValue(cuenta))
        + QStringLiteral(" AND NOT (TC = ") + db.SQLValue(core::trim(c.TC)) + QStringLiteral(" AND IDCOMPROBANTE = ")
        + db.SQLValue(c.Clave.IdComprobante) + QStringLiteral(") ORDER BY IDCOMPROBANTE_PRINT");
    // Reuses the run's list of applied documents, so that hayAplicacion and aplicacion read from
    // the new query. The documents read at the start are gone from here on, so the rows that need
    // them must already be built.
    ado::Recordset& otros = c.Aplicaciones;
    c.paso([&] { db.AbrirRecordset(sql, otros, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly); });
    while (c.hayAplicacion()) {
        // Without this, columns set for the previous row would carry over, as only a few are
        // written here.
        c.Fila.limpia();
        c.paso([&] {
            const QString tipo = c.aplicacion(QStringLiteral("TC")).toText();
            // Taken straight from the field so that a Null amount can be told apart and raised as
            // an error below.
            const core::Variant importe = otros(QStringLiteral("IMPORTE")).Value();
            c.Fila.pon(QStringLiteral("COLUMNA4"), tipo);
            c.Fila.pon(QStringLiteral("COLUMNA6"),
                       tipo + u' ' + c.aplicacion(QStringLiteral("IDCOMPROBANTE")).toText());
            if (importe.isNull())
                throw core::VbError(94, QStringLiteral("Invalid use of Null"));
            c.Fila.pon(QStringLiteral("COLUMNA8"), FormatoImporte(core::Variant(importe.toCurrency())));
            // These vouchers count as means of payment, so they also enter the amount in words and
            // the closing difference of the formulas.
            c.Totales.TotalMediosDePago += util.ValorMoneda(c.aplicacion(QStringLiteral("IMPORTE")));
            c.Fila.pon(QStringLiteral("COLUMNA10"), QStringLiteral("   1"));
        });
        c.guardaFila(QStringLiteral("1"));
        c.paso([&] { otros.MoveNext(); });
    }
    db.CierraRecordset(otros);
}

void CompletaFilasYCopias(CorridaRecibo& c)
{
    DB_Dll& db = ModGlobal::gDB();
    const vouchers::FilaComprobante& clave = c.Clave;
    if (c.ItemsPorRecibo != -1) {
        long filas = 0;
        c.paso([&] {
            ado::Recordset cuenta;
            db.AbrirRecordset(QStringLiteral("SELECT COUNT(*) AS FILAS FROM ") + vouchers::TablaFilas
                                  + QStringLiteral(" WHERE USUARIO = ") + db.SQLValue(clave.Usuario)
                                  + QStringLiteral(" AND TC = ") + db.SQLValue(clave.TC)
                                  + QStringLiteral(" AND IDCOMPROBANTE = ") + db.SQLValue(clave.IdComprobante),
                              cuenta, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly);
            // COUNT(*) gives one row even when nothing matches, so the field is read without an
            // end test.
            filas = static_cast<long>(cuenta(0L).Value().toInt64());
        });
        // With 7 rows and ItemsPorRecibo 10, three fillers are added; with 12 rows none are, and
        // no row is removed.
        for (long i = filas; i < c.ItemsPorRecibo; ++i)
            c.escribe(QStringLiteral(" INSERT INTO ") + vouchers::TablaFilas
                          + QStringLiteral(" (TC,IDCOMPROBANTE,IDCOMPLEMENTO, USUARIO,COLUMNA4,TIPO) VALUES "
                                           "(?,?,0,?,'  ','1')"),
                      {clave.TC, clave.IdComprobante, clave.Usuario});
    }
    // Copies carry the payment line's exchange rate and foreign amount too, so every copy prints alike.
    const QString columnas =
        QStringLiteral("TC,USUARIO,SECCION,IDCOMPROBANTE,IDCOMPLEMENTO,COLUMNA1,COLUMNA2,COLUMNA3,COLUMNA4,COLUMNA5,"
                       "COLUMNA6,COLUMNA7,COLUMNA8,COLUMNA9,COLUMNA10,COLUMNA11,COLUMNA12,COLUMNA13,ENCABEZADO,"
                       "PIEDEPAGINA");
    // The existing rows of TIPO '1' are the first copy, so numbering starts at 2: CopiasPorPagina
    // 3 adds TIPO '2' and '3', and 1 or less adds none. Selecting only TIPO '1' keeps a later pass
    // from duplicating earlier copies, so 10 rows end as 30 and not 40.
    for (std::int32_t copia = 2; copia <= c.CopiasPorPagina; ++copia)
        c.escribe(
            QStringLiteral("INSERT INTO ") + vouchers::TablaFilas + QStringLiteral(" (") + columnas
                + QStringLiteral(",TIPO) SELECT ") + columnas + QStringLiteral(",'") + QString::number(copia)
                + QStringLiteral("' FROM ") + vouchers::TablaFilas
                + QStringLiteral(" WHERE USUARIO = ? AND TC = ? AND IDCOMPROBANTE = ? AND TIPO = '1' ORDER BY ID"),
            {clave.Usuario, clave.TC, clave.IdComprobante});
}

} // namespace receipts
