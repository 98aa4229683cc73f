/*
 * Adds generated cash entries to an existing database file, opened with SQLite directly. A
 * recursive query counts the entries and derives each column from the counter, so the same
 * `entries` gives the same rows.
 */
#include "cash_year.h"

#include "raw_sqlite.h"

namespace bench {

// `entries` must be at least 1, because the day is found by dividing by it. With 1000 entries the
// last one, i = 999, falls on day 999 * 313 / 1000 = 312; entry 100 has the amount 10 + 3700 /
// 100.0 = 47.00.
void addCashYear(const QString& path, int entries)
{
    sqlite3* db = openRaw(path);
    // One statement makes them all; entry i falls on working day i * 313 / entries.
    const QByteArray sql =
        QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1 - 1), "
            "d(i, day) AS (SELECT i, i * %2 / %1 FROM n) "
            "INSERT INTO MV_ASIENTOS ([NUMERO ASIENTO], RENGLON, CUENTA, FECHA, TC, SUCURSAL, NUMERO, LETRA, "
            "[DEBE-HABER], IMPORTE, DETALLE, IDCAJAS, UNEGOCIO) "
            "SELECT 100000 + i, 1, '1.1.0' || (1 + i % 5), "
            "date('2024-01-02', '+' || (day + day / 6) || ' days') || ' 00:00:00', "
            "CASE i % 4 WHEN 0 THEN 'CB' WHEN 1 THEN 'CBCT' WHEN 2 THEN 'FC' ELSE 'NC' END, '0001', "
            "printf('%08d', i), 'X', CASE WHEN i % 3 = 0 THEN 'H' ELSE 'D' END, 10 + (i * 37 % 100000) / 100.0, "
            "'Cobranza ' || i, '   ' || (1 + (i / 7) % 5), '   1' FROM d")
            .arg(entries)
            .arg(WorkingDays)
            .toUtf8();
    check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db, "begin");
    check(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), db, "cash year");
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
    sqlite3_close_v2(db);
}

} // namespace bench
