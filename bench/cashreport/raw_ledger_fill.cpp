/*
 * Rebuilds the AUX_MAYORES rows of one key in a single transaction: the old rows go, then the
 * balances before the period come in, then one row for each movement within it. Debit groups run
 * first and credit groups second, with a negative sign, and groups that share account, currency,
 * desk and unit fold into one opening row. Openings carry CCOSTO '0' and movements '1'. Openings
 * must come before movements, because their lookup does not test CCOSTO and would add a balance to
 * a movement row already there.
 */
#include "raw_ledger_fill.h"

#include "raw_sqlite.h"

namespace bench {

namespace {

// The opening rows of one pass: each group adds to (or takes from) its row, else inserts one.
void openingPass(sqlite3* db, const QByteArray& query, const RawFillRequest& request, int sign)
{
    sqlite3_stmt* groups = prepare(db, query.constData());
    // Placeholders are numbered in the order groupedQuery appends its conditions: date, desk,
    // unit. An empty desk or unit has no placeholder, so next must not advance for it.
    int next = 1;
    sqlite3_bind_text(groups, next++, request.from.constData(), -1, SQLITE_STATIC);
    if (!request.desk.isEmpty())
        sqlite3_bind_text(groups, next++, request.desk.constData(), -1, SQLITE_STATIC);
    if (!request.unit.isEmpty())
        sqlite3_bind_text(groups, next++, request.unit.constData(), -1, SQLITE_STATIC);
    // IDCAJAS is compared with IS, so that a group with a null desk finds its row; with = a null
    // would match nothing.
    sqlite3_stmt* find = prepare(db,
                                 "SELECT ID, SALDO_ANTERIOR, ADICIONAL1 FROM AUX_MAYORES WHERE USUARIO = ? AND "
                                 "CUENTA = ? AND MONEDA = ? AND IDCAJAS IS ? AND UNEGOCIO = ?");
    sqlite3_stmt* change = prepare(db, "UPDATE AUX_MAYORES SET SALDO_ANTERIOR = ?, ADICIONAL1 = ? WHERE ID = ?");
    sqlite3_stmt* insert =
        prepare(db,
                "INSERT INTO AUX_MAYORES (USUARIO, IDCAJAS, CUENTA, MONEDA, COTIZACION, DETALLE, TIPO_REG, "
                "CCOSTO, SALDO_ANTERIOR, ADICIONAL1, UNEGOCIO) VALUES (?,?,?,?,1,'Saldo Anterior',?,'0',?,?,?)");
    while (sqlite3_step(groups) == SQLITE_ROW) {
        const double sum = sqlite3_column_double(groups, 4);
        const bool foreign = sqlite3_column_int(groups, 6) > 1;
        double rate = sqlite3_column_double(groups, 7);
        // A rate that is zero or null reads as 0 here and becomes 1, which keeps the division
        // below defined.
        rate = rate == 0 ? 1 : rate;
        // Only a currency above 1 is divided by the rate. A credit group of 3000 at rate 1500
        // gives balance -2 and local -3000; in currency 1 it gives -3000 and 0.
        const double balance = sign * (foreign ? sum / rate : sum);
        const double local = foreign ? sign * sum : 0;
        sqlite3_bind_text(find, 1, request.key.constData(), -1, SQLITE_STATIC);
        sqlite3_bind_value(find, 2, sqlite3_column_value(groups, 0));
        sqlite3_bind_value(find, 3, sqlite3_column_value(groups, 6));
        sqlite3_bind_value(find, 4, sqlite3_column_value(groups, 5));
        sqlite3_bind_value(find, 5, sqlite3_column_value(groups, 8));
        if (sqlite3_step(find) == SQLITE_ROW) {
            // Groups differ by rate too, so one row can receive several of them, each converted at
            // its own rate before it is added.
            sqlite3_bind_double(change, 1, sqlite3_column_double(find, 1) + balance);
            sqlite3_bind_double(change, 2, foreign ? sqlite3_column_double(find, 2) + local : 0);
            sqlite3_bind_int64(change, 3, sqlite3_column_int64(find, 0));
            check(sqlite3_step(change), db, "update");
            // A stepped statement takes no new bindings until it is reset.
            sqlite3_reset(change);
        } else {
            sqlite3_bind_text(insert, 1, request.key.constData(), -1, SQLITE_STATIC);
            sqlite3_bind_value(insert, 2, sqlite3_column_value(groups, 5));
            sqlite3_bind_value(insert, 3, sqlite3_column_value(groups, 0));
            sqlite3_bind_value(insert, 4, sqlite3_column_value(groups, 6));
            sqlite3_bind_value(insert, 5, sqlite3_column_value(groups, 2));
            sqlite3_bind_double(insert, 6, balance);
            sqlite3_bind_double(insert, 7, local);
            sqlite3_bind_value(insert, 8, sqlite3_column_value(groups, 8));
            check(sqlite3_step(insert), db, "opening insert");
            sqlite3_reset(insert);
        }
        sqlite3_reset(find);
    }
    for (sqlite3_stmt* st : {groups, find, change, insert})
        sqlite3_finalize(st);
}

// Builds the query of one side, D or H, with its columns in the order openingPass reads by number.
// byType only splits the groups further by TC; the pieces have the same lookup values and fold
// together again in openingPass.
QByteArray groupedQuery(const RawFillRequest& request, const char* side, bool byType)
{
    // Strictly before the start date: the movement query begins at that date itself, so no entry
    // counts in both.
    QByteArray sql = "SELECT c.CODIGO, c.DESCRIPCION, c.MEDIODEPAGO, a.[DEBE-HABER], SUM(a.IMPORTE), a.IDCAJAS, "
                     "a.MONEDA, a.COTIZACION, a.UNEGOCIO FROM MA_CUENTAS c INNER JOIN MV_ASIENTOS a ON c.CODIGO = "
                     "a.CUENTA WHERE a.FECHA < ? AND a.[DEBE-HABER] = '";
    sql += side;
    sql += "'";
    if (!request.desk.isEmpty())
        sql += " AND a.IDCAJAS = ?";
    if (!request.unit.isEmpty())
        sql += " AND a.UNEGOCIO = ?";
    sql += " GROUP BY c.CODIGO, c.DESCRIPCION, c.MEDIODEPAGO, a.[DEBE-HABER], a.IDCAJAS, a.MONEDA, a.COTIZACION, "
           "a.UNEGOCIO";
    if (byType)
        sql += ", a.TC";
    return sql + " HAVING c.MEDIODEPAGO IS NOT NULL AND c.MEDIODEPAGO <> ''";
}

} // namespace

void rawLedgerFill(sqlite3* db, const RawFillRequest& request)
{
    check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db, "begin");
    // Must precede the opening passes, which add to a row they find under the key: balances left
    // by an earlier fill would count twice.
    sqlite3_stmt* erase = prepare(db, "DELETE FROM AUX_MAYORES WHERE USUARIO = ?");
    sqlite3_bind_text(erase, 1, request.key.constData(), -1, SQLITE_STATIC);
    check(sqlite3_step(erase), db, "delete");
    sqlite3_finalize(erase);
    openingPass(db, groupedQuery(request, "D", true), request, 1);
    openingPass(db, groupedQuery(request, "H", false), request, -1);
    sqlite3_stmt* source =
        prepare(db,
                "SELECT c.MEDIODEPAGO, a.CUENTA, a.FECHA, a.VENCIMIENTO, a.TC, a.SUCURSAL, a.NUMERO, a.LETRA, "
                "a.[DEBE-HABER], a.IMPORTE, a.MONEDA, a.COTIZACION, a.NROCOMPROBANTEBANCARIO, a.TJ_NROCUPON, "
                "a.TJ_CUOTAS, a.DETALLE, a.IDCAJAS, a.UNEGOCIO FROM MV_ASIENTOS a INNER JOIN MA_CUENTAS c ON "
                "a.CUENTA = c.CODIGO WHERE c.MEDIODEPAGO IS NOT NULL AND c.MEDIODEPAGO <> '' AND a.IMPORTE > 0 AND "
                "a.FECHA >= ? AND a.FECHA <= ?");
    sqlite3_bind_text(source, 1, request.from.constData(), -1, SQLITE_STATIC);
    sqlite3_bind_text(source, 2, request.to.constData(), -1, SQLITE_STATIC);
    sqlite3_stmt* insert =
        prepare(db,
                "INSERT INTO AUX_MAYORES (USUARIO, IDCAJAS, CUENTA, MONEDA, COTIZACION, [IMPORTE-DEBE], "
                "[IMPORTE-HABER], FECHA, DETALLE, TC, SUCURSAL, NUMERO, LETRA, NROCOMPROBANTEBANCARIO, SALDO_PERIODO, "
                "ORDENDECOMPRA, TIPO_REG, CCOSTO, VENCIMIENTO, UNEGOCIO) "
                "VALUES (?,?,?,ifnull(?,''),?,?,?,?,ifnull(?,''),ifnull(?,''),ifnull(?,''),ifnull(?,''),ifnull(?,''),"
                "ifnull(?,'') || ifnull(?,''),ifnull(?,0),ifnull(?,''),?,'1',ifnull(?,'1900-01-01 00:00:00'),"
                "ifnull(?,''))");
    while (sqlite3_step(source) == SQLITE_ROW) {
        // The amount goes to one of the two columns and 0 to the other: D or d to debit, anything
        // else to credit.
        const bool debit = sqlite3_stricmp(reinterpret_cast<const char*>(sqlite3_column_text(source, 8)), "D") == 0;
        sqlite3_bind_text(insert, 1, request.key.constData(), -1, SQLITE_STATIC);
        sqlite3_bind_value(insert, 2, sqlite3_column_value(source, 16));
        sqlite3_bind_value(insert, 3, sqlite3_column_value(source, 1));
        sqlite3_bind_value(insert, 4, sqlite3_column_value(source, 10));
        sqlite3_bind_value(insert, 5, sqlite3_column_value(source, 11));
        sqlite3_bind_double(insert, 6, debit ? sqlite3_column_double(source, 9) : 0);
        sqlite3_bind_double(insert, 7, debit ? 0 : sqlite3_column_double(source, 9));
        sqlite3_bind_value(insert, 8, sqlite3_column_value(source, 2));
        sqlite3_bind_value(insert, 9, sqlite3_column_value(source, 15));
        // TC, SUCURSAL, NUMERO and LETRA lie side by side in both statements: source columns 4 to
        // 7 fill parameters 10 to 13.
        for (int i = 0; i < 4; ++i)
            sqlite3_bind_value(insert, 10 + i, sqlite3_column_value(source, 4 + i));
        // TJ_NROCUPON comes first in the joined text and NROCOMPROBANTEBANCARIO second: 12 and 345
        // give 12345. Each half has its own ifnull, because || with a null gives null.
        sqlite3_bind_value(insert, 14, sqlite3_column_value(source, 13));
        sqlite3_bind_value(insert, 15, sqlite3_column_value(source, 12));
        sqlite3_bind_value(insert, 16, sqlite3_column_value(source, 14));
        sqlite3_bind_value(insert, 17, sqlite3_column_value(source, 13));
        sqlite3_bind_value(insert, 18, sqlite3_column_value(source, 0));
        sqlite3_bind_value(insert, 19, sqlite3_column_value(source, 3));
        sqlite3_bind_value(insert, 20, sqlite3_column_value(source, 17));
        check(sqlite3_step(insert), db, "movement insert");
        sqlite3_reset(insert);
    }
    sqlite3_finalize(source);
    sqlite3_finalize(insert);
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
}

} // namespace bench
