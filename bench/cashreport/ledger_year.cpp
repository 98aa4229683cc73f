/*
 * Creates a demo database and adds two generated years of ledger entries in one transaction. The
 * text of the insert is built for a given count, year and first entry number, and the values
 * follow from the entry's index.
 */
#include "ledger_year.h"

#include "raw_sqlite.h"

namespace bench {

namespace {

// Entries i = 0 .. count - 1 of one year, working day i * 313 / count.
QByteArray entries(int count, int year, int firstNumber)
{
    // The desk changes with each entry and the account after five, so 25 consecutive entries cover
    // each pair of the two: i = 7 gives desk 3 and account 1.1.02.
    return QStringLiteral(
               "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1 - 1), "
               "d(i, day) AS (SELECT i, i * 313 / %1 FROM n) "
               "INSERT INTO MV_ASIENTOS ([NUMERO ASIENTO], RENGLON, CUENTA, FECHA, VENCIMIENTO, TC, SUCURSAL, NUMERO, "
               "LETRA, [DEBE-HABER], IMPORTE, MONEDA, COTIZACION, TJ_NROCUPON, TJ_CUOTAS, DETALLE, IDCAJAS, UNEGOCIO) "
               "SELECT %3 + i, 1, '1.1.0' || (1 + (i / 5) % 5), "
               "date('%2-01-02', '+' || (day + day / 6) || ' days') || ' 00:00:00', NULL, "
               "CASE i % 4 WHEN 0 THEN 'CB' WHEN 1 THEN 'CBCT' WHEN 2 THEN 'FC' ELSE 'NC' END, '0001', "
               "printf('%08d', i), 'X', CASE WHEN i % 3 = 0 THEN 'H' ELSE 'D' END, 10 + (i * 37 % 100000) / 100.0, "
               "'1', 1, NULL, NULL, 'Cobranza ' || i, '   ' || (1 + i % 5), '   1' FROM d")
        .arg(count)
        .arg(year)
        .arg(firstNumber)
        .toUtf8();
}

} // namespace

void createLedgerYear(const QString& path, int movements)
{
    createDemoFile(path);
    sqlite3* db = openRaw(path);
    check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db, "begin");
    // At least one entry, since the query divides by the count. The first numbers keep the two
    // years' entry numbers apart up to ten million entries in 2025.
    check(sqlite3_exec(db, entries(std::max(1, movements / 10), 2025, 10000000).constData(), nullptr, nullptr, nullptr),
          db, "entries of 2025");
    check(sqlite3_exec(db, entries(movements, 2026, 20000000).constData(), nullptr, nullptr, nullptr), db,
          "entries of 2026");
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
    sqlite3_close_v2(db);
}

} // namespace bench
