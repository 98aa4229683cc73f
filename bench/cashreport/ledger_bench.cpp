// The ledger fill for one month over 50,000 generated entries (three desks, two units, two currencies),
// against a baseline that runs the same source queries in SQLite's own form and writes the same rows
// through prepared statements with bound values. Rounds alternate which side goes first; the figure is
// the median ratio of elapsed times. The ratio of CPU times is printed beside it: on a busy machine it
// moves less.
#include "cashreport/frm_quillon.h"

#include "db/db_dll.h"
#include "state/session_state.h"

#include "program_database.h"
#include "raw_sqlite.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace {

using bench::check;
using bench::prepare;

constexpr int Entries = 50000;
constexpr int Rounds = 3;
const QString Key = QStringLiteral("BENCH|USER|1");
// The baseline opens the file as the program's own connection does, without SQLite's locking.
constexpr int OpenFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;

// Elapsed and CPU time of one side of a round.
struct Spent {
    qint64 elapsed = 0; // ns
    qint64 cpu = 0;     // ns
};

qint64 cpuNow()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// The demo database with the generated entries: most in March 2026, a tenth before it.
QString generate(const QTemporaryDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("source.db"));
    bench::createDemoFile(path);
    sqlite3* db = bench::openRaw(path, OpenFlags);
    check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db, "begin");
    sqlite3_stmt* st =
        prepare(db,
                "INSERT INTO MV_ASIENTOS ([NUMERO ASIENTO], RENGLON, CUENTA, FECHA, VENCIMIENTO, TC, SUCURSAL, NUMERO, "
                "LETRA, [DEBE-HABER], IMPORTE, MONEDA, COTIZACION, NROCOMPROBANTEBANCARIO, TJ_NROCUPON, TJ_CUOTAS, "
                "DETALLE, IDCAJAS, UNEGOCIO) VALUES (?,?,?,?,NULL,?,'0001',?,'X',?,?,?,?,NULL,NULL,NULL,?,?,?)");
    const char* accounts[] = {"1.1.01", "1.1.02", "1.1.03", "1.1.04", "1.1.05"};
    const char* types[] = {"FC", "CB", "CBCT", "NC"};
    const char* desks[] = {"   1", "   2", "   3"};
    const char* units[] = {"   1", "   2"};
    for (int i = 0; i < Entries; ++i) {
        const bool before = i % 10 == 0;
        const QByteArray date = QStringLiteral("2026-%1-%2 00:00:00")
                                    .arg(before ? 2 : 3, 2, 10, QLatin1Char('0'))
                                    .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                                    .toUtf8();
        const QByteArray number = QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')).toUtf8();
        const QByteArray detail = QStringLiteral("Cobranza %1").arg(i).toUtf8();
        const bool foreign = i % 7 == 0;
        sqlite3_bind_int(st, 1, 100000 + i);
        sqlite3_bind_int(st, 2, 1);
        sqlite3_bind_text(st, 3, accounts[i % 5], -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 4, date.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 5, types[i % 4], -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 6, number.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 7, i % 3 == 0 ? "H" : "D", -1, SQLITE_STATIC);
        sqlite3_bind_int(st, 8, 1 + i % 5000);
        sqlite3_bind_text(st, 9, foreign ? "2" : "1", -1, SQLITE_STATIC);
        sqlite3_bind_int(st, 10, foreign ? 1000 + i % 3 : 1);
        sqlite3_bind_text(st, 11, detail.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 12, desks[i % 3], -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 13, units[i % 2], -1, SQLITE_STATIC);
        check(sqlite3_step(st), db, "entry");
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
    sqlite3_close_v2(db);
    return path;
}

QString copyOf(const QTemporaryDir& dir, const QString& source, const QString& name)
{
    const QString path = dir.filePath(name);
    QFile::remove(path);
    QFile::copy(source, path);
    return path;
}

Spent fillThroughWindow(FrmQuillon& window, const QString& path)
{
    bench::openProgramDatabase(path);
    QString desde = QStringLiteral("01/03/2026");
    QString hasta = QStringLiteral("31/03/2026");
    QElapsedTimer clock;
    clock.start();
    const qint64 cpu = cpuNow();
    if (!window.GeneraAuxiliarCuenta(desde, hasta)) {
        std::fprintf(stderr, "the fill did not complete\n");
        std::exit(1);
    }
    const Spent spent{clock.nsecsElapsed(), cpuNow() - cpu};
    ModGlobal::gDB().gCnn->Close();
    return spent;
}

// The opening rows of one pass: each group adds to (or takes from) its row, else inserts one.
void openingPass(sqlite3* db, const char* query, int sign)
{
    sqlite3_stmt* groups = prepare(db, query);
    sqlite3_stmt* find = prepare(db,
                                 "SELECT ID, SALDO_ANTERIOR, ADICIONAL1 FROM AUX_MAYORES WHERE USUARIO = ? AND "
                                 "CUENTA = ? AND MONEDA = ? AND IDCAJAS IS ? AND UNEGOCIO = ?");
    sqlite3_stmt* change = prepare(db, "UPDATE AUX_MAYORES SET SALDO_ANTERIOR = ?, ADICIONAL1 = ? WHERE ID = ?");
    sqlite3_stmt* insert =
        prepare(db,
                "INSERT INTO AUX_MAYORES (USUARIO, IDCAJAS, CUENTA, MONEDA, COTIZACION, DETALLE, TIPO_REG, "
                "CCOSTO, SALDO_ANTERIOR, ADICIONAL1, UNEGOCIO) VALUES (?,?,?,?,1,'Saldo Anterior',?,'0',?,?,?)");
    const QByteArray key = Key.toUtf8();
    while (sqlite3_step(groups) == SQLITE_ROW) {
        const double sum = sqlite3_column_double(groups, 4);
        const bool foreign = sqlite3_column_int(groups, 6) > 1;
        double rate = sqlite3_column_double(groups, 7);
        rate = rate == 0 ? 1 : rate;
        const double balance = sign * (foreign ? sum / rate : sum);
        const double local = foreign ? sign * sum : 0;
        sqlite3_bind_text(find, 1, key.constData(), -1, SQLITE_STATIC);
        sqlite3_bind_value(find, 2, sqlite3_column_value(groups, 0));
        sqlite3_bind_value(find, 3, sqlite3_column_value(groups, 6));
        sqlite3_bind_value(find, 4, sqlite3_column_value(groups, 5));
        sqlite3_bind_value(find, 5, sqlite3_column_value(groups, 8));
        if (sqlite3_step(find) == SQLITE_ROW) {
            sqlite3_bind_double(change, 1, sqlite3_column_double(find, 1) + balance);
            sqlite3_bind_double(change, 2, foreign ? sqlite3_column_double(find, 2) + local : 0);
            sqlite3_bind_int64(change, 3, sqlite3_column_int64(find, 0));
            check(sqlite3_step(change), db, "update");
            sqlite3_reset(change);
        } else {
            sqlite3_bind_text(insert, 1, key.constData(), -1, SQLITE_STATIC);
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

Spent fillRaw(const QString& path)
{
    sqlite3* db = bench::openRaw(path, OpenFlags);
    QElapsedTimer clock;
    clock.start();
    const qint64 cpu = cpuNow();
    check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db, "begin");
    sqlite3_stmt* erase = prepare(db, "DELETE FROM AUX_MAYORES WHERE USUARIO = ?");
    const QByteArray key = Key.toUtf8();
    sqlite3_bind_text(erase, 1, key.constData(), -1, SQLITE_STATIC);
    check(sqlite3_step(erase), db, "delete");
    sqlite3_finalize(erase);
    const char* grouped =
        "SELECT c.CODIGO, c.DESCRIPCION, c.MEDIODEPAGO, a.[DEBE-HABER], SUM(a.IMPORTE), a.IDCAJAS, a.MONEDA, "
        "a.COTIZACION, a.UNEGOCIO FROM MA_CUENTAS c INNER JOIN MV_ASIENTOS a ON c.CODIGO = a.CUENTA "
        "WHERE a.FECHA < '2026-03-01' GROUP BY c.CODIGO, c.DESCRIPCION, c.MEDIODEPAGO, a.[DEBE-HABER], a.IDCAJAS, "
        "a.MONEDA, a.COTIZACION, a.UNEGOCIO";
    openingPass(db,
                (QByteArray(grouped)
                 + ", a.TC HAVING c.MEDIODEPAGO IS NOT NULL AND c.MEDIODEPAGO <> '' AND "
                   "a.[DEBE-HABER] = 'D'")
                    .constData(),
                1);
    openingPass(db,
                (QByteArray(grouped)
                 + " HAVING c.MEDIODEPAGO IS NOT NULL AND c.MEDIODEPAGO <> '' AND "
                   "a.[DEBE-HABER] = 'H'")
                    .constData(),
                -1);
    sqlite3_stmt* source =
        prepare(db,
                "SELECT c.MEDIODEPAGO, a.CUENTA, a.FECHA, a.VENCIMIENTO, a.TC, a.SUCURSAL, a.NUMERO, a.LETRA, "
                "a.[DEBE-HABER], a.IMPORTE, a.MONEDA, a.COTIZACION, a.NROCOMPROBANTEBANCARIO, a.TJ_NROCUPON, "
                "a.TJ_CUOTAS, a.DETALLE, a.IDCAJAS, a.UNEGOCIO FROM MV_ASIENTOS a INNER JOIN MA_CUENTAS c ON "
                "a.CUENTA = c.CODIGO WHERE c.MEDIODEPAGO IS NOT NULL AND c.MEDIODEPAGO <> '' AND a.IMPORTE > 0 AND "
                "a.FECHA >= '2026-03-01' AND a.FECHA <= '2026-03-31'");
    sqlite3_stmt* insert =
        prepare(db,
                "INSERT INTO AUX_MAYORES (USUARIO, IDCAJAS, CUENTA, MONEDA, COTIZACION, [IMPORTE-DEBE], "
                "[IMPORTE-HABER], FECHA, DETALLE, TC, SUCURSAL, NUMERO, LETRA, NROCOMPROBANTEBANCARIO, SALDO_PERIODO, "
                "ORDENDECOMPRA, TIPO_REG, CCOSTO, VENCIMIENTO, UNEGOCIO) "
                "VALUES (?,?,?,ifnull(?,''),?,?,?,?,ifnull(?,''),ifnull(?,''),ifnull(?,''),ifnull(?,''),ifnull(?,''),"
                "ifnull(?,'') || ifnull(?,''),ifnull(?,0),ifnull(?,''),?,'1',ifnull(?,''),ifnull(?,''))");
    while (sqlite3_step(source) == SQLITE_ROW) {
        const bool debit = sqlite3_stricmp(reinterpret_cast<const char*>(sqlite3_column_text(source, 8)), "D") == 0;
        sqlite3_bind_text(insert, 1, key.constData(), -1, SQLITE_STATIC);
        sqlite3_bind_value(insert, 2, sqlite3_column_value(source, 16));
        sqlite3_bind_value(insert, 3, sqlite3_column_value(source, 1));
        sqlite3_bind_value(insert, 4, sqlite3_column_value(source, 10));
        sqlite3_bind_value(insert, 5, sqlite3_column_value(source, 11));
        sqlite3_bind_double(insert, 6, debit ? sqlite3_column_double(source, 9) : 0);
        sqlite3_bind_double(insert, 7, debit ? 0 : sqlite3_column_double(source, 9));
        sqlite3_bind_value(insert, 8, sqlite3_column_value(source, 2));
        sqlite3_bind_value(insert, 9, sqlite3_column_value(source, 15));
        for (int i = 0; i < 4; ++i)
            sqlite3_bind_value(insert, 10 + i, sqlite3_column_value(source, 4 + i));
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
    const Spent spent{clock.nsecsElapsed(), cpuNow() - cpu};
    sqlite3_close_v2(db);
    return spent;
}

long ledgerRows(const QString& path)
{
    sqlite3* db = bench::openRaw(path, OpenFlags);
    sqlite3_stmt* st = prepare(db, "SELECT COUNT(*) FROM AUX_MAYORES WHERE USUARIO = 'BENCH|USER|1'");
    sqlite3_step(st);
    const long count = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    sqlite3_close_v2(db);
    return count;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ModGlobal::gPcUsuario = QStringLiteral("BENCH|USER");
    ModGlobal::gIdControlAcceso = 1;
    FrmQuillon window;
    // Every desk and unit, no voucher-type option: the whole month is written.
    window.cboCaja->clear();
    window.cboUnegocio->clear();
    for (QCheckBox* option : {window.ChkSoloCobranzas, window.ChkSinProforma, window.ChkSoloProformas})
        option->setChecked(false);

    QTemporaryDir dir;
    const QString source = generate(dir);
    std::vector<double> ratios, cpuRatios;
    for (int round = 0; round < Rounds; ++round) {
        const QString adoPath = copyOf(dir, source, QStringLiteral("fill.db"));
        const QString rawPath = copyOf(dir, source, QStringLiteral("raw.db"));
        Spent fill, raw;
        if (round % 2 == 0) {
            fill = fillThroughWindow(window, adoPath);
            raw = fillRaw(rawPath);
        } else {
            raw = fillRaw(rawPath);
            fill = fillThroughWindow(window, adoPath);
        }
        const long fillRows = ledgerRows(adoPath), rawRows = ledgerRows(rawPath);
        if (fillRows != rawRows) {
            std::fprintf(stderr, "rows differ: %ld by the fill, %ld raw\n", fillRows, rawRows);
            return 1;
        }
        ratios.push_back(double(fill.elapsed) / double(raw.elapsed));
        cpuRatios.push_back(double(fill.cpu) / double(raw.cpu));
        std::printf("round %d: %ld rows; fill %.0f ms, raw %.0f ms (%.2fx); CPU %.0f ms, %.0f ms (%.2fx)\n", round + 1,
                    fillRows, fill.elapsed / 1e6, raw.elapsed / 1e6, ratios.back(), fill.cpu / 1e6, raw.cpu / 1e6,
                    cpuRatios.back());
    }
    std::printf("median of %d rounds: ledger fill %.2fx raw prepared statements (goal <= 2); CPU time %.2fx\n", Rounds,
                bench::median(ratios), bench::median(cpuRatios));
    return 0;
}
