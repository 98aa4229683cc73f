// The ledger fill of a cashier (unit 1, desk 1) over a generated year of entries, for the year or for March,
// against a baseline that runs the same source queries in SQLite's own form and writes the same rows through
// prepared statements with bound values, in the same process. Rounds alternate which side goes first; the
// figure is the median ratio of elapsed times (CPU times beside it: on a busy machine they move less).
//
//     bench_ledger [movements=100000] [year|month] [rounds=5]
#include "cashreport/frm_quillon.h"

#include "db/db_dll.h"
#include "state/session_state.h"

#include "cashier_window.h"
#include "ledger_year.h"
#include "program_database.h"
#include "raw_ledger_fill.h"
#include "raw_sqlite.h"

#include <QApplication>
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
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

QString copyOf(const QTemporaryDir& dir, const QString& source, const QString& name)
{
    const QString path = dir.filePath(name);
    QFile::remove(path);
    QFile::copy(source, path);
    return path;
}

QByteArray iso(const QString& date)
{
    return QDate::fromString(date, u"dd/MM/yyyy").toString(u"yyyy-MM-dd 00:00:00").toUtf8();
}

Spent fillThroughWindow(FrmQuillon& window, const QString& path, const bench::Period& period)
{
    bench::openProgramDatabase(path);
    QString desde = period.from;
    QString hasta = period.to;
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

Spent fillRaw(const QString& path, const bench::Period& period)
{
    sqlite3* db = bench::openRaw(path, OpenFlags);
    QElapsedTimer clock;
    clock.start();
    const qint64 cpu = cpuNow();
    bench::rawLedgerFill(db, {Key.toUtf8(), iso(period.from), iso(period.to), "   1", "   1"});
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
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int movements = argc > 1 ? std::atoi(argv[1]) : 100000;
    const bench::Period& period = argc > 2 && QByteArray(argv[2]) == "month" ? bench::Month : bench::Year;
    const int rounds = argc > 3 ? std::atoi(argv[3]) : 5;
    ModGlobal::gPcUsuario = QStringLiteral("BENCH|USER");
    ModGlobal::gIdControlAcceso = 1;
    FrmQuillon window;
    bench::chooseCashier(window);

    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("source.db"));
    bench::createLedgerYear(source, movements);
    std::vector<double> ratios, cpuRatios, fills, raws;
    for (int round = 0; round < rounds; ++round) {
        const QString adoPath = copyOf(dir, source, QStringLiteral("fill.db"));
        const QString rawPath = copyOf(dir, source, QStringLiteral("raw.db"));
        Spent fill, raw;
        if (round % 2 == 0) {
            fill = fillThroughWindow(window, adoPath, period);
            raw = fillRaw(rawPath, period);
        } else {
            raw = fillRaw(rawPath, period);
            fill = fillThroughWindow(window, adoPath, period);
        }
        const long fillRows = ledgerRows(adoPath), rawRows = ledgerRows(rawPath);
        if (fillRows != rawRows) {
            std::fprintf(stderr, "rows differ: %ld by the fill, %ld raw\n", fillRows, rawRows);
            return 1;
        }
        fills.push_back(fill.elapsed / 1e6);
        raws.push_back(raw.elapsed / 1e6);
        ratios.push_back(double(fill.elapsed) / double(raw.elapsed));
        cpuRatios.push_back(double(fill.cpu) / double(raw.cpu));
        std::printf("round %d: %ld rows; fill %.0f ms, raw %.0f ms (%.2fx); CPU %.0f ms, %.0f ms (%.2fx)\n", round + 1,
                    fillRows, fill.elapsed / 1e6, raw.elapsed / 1e6, ratios.back(), fill.cpu / 1e6, raw.cpu / 1e6,
                    cpuRatios.back());
    }
    std::printf("%d movements, %s: ledger fill %.0f ms, raw prepared fill %.0f ms (medians of %d rounds); median "
                "ratio %.2fx (goal <= 2), CPU time %.2fx\n",
                movements, period.name, bench::median(fills), bench::median(raws), rounds, bench::median(ratios),
                bench::median(cpuRatios));
    return 0;
}
