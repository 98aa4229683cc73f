// The shipped cash report RP_CobrVdor over 10,000 generated cash entries of one month in the demo database: the
// engine end to end (query, layout, PDF) against a raw baseline in the same process, which runs the same query
// through sqlite3 and draws the same lines, method totals, grand total and pages by hand with QPainter on
// QPdfWriter. Rounds alternate which side goes first; the figure is the ratio of the medians.
#include "platform/ado/connection.h"
#include "platform/report/ado_provider.h"
#include "platform/report/pdf_export.h"
#include "platform/report/report.h"

#include "cash_report_run.h"
#include "raw_detail_report.h"
#include "raw_sqlite.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int Entries = 10000;
constexpr int Rounds = 15;

const QString Parametros = QStringLiteral("Fecha: 01/05/2024 - 31/05/2024 Unidad de Negocio:  Caja:  Medios de Pago: "
                                          "Todos Comprobantes: ");

// The demo database with the generated entries on the five payment-method accounts, all in May 2024.
QString generate(const QTemporaryDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("caja.db"));
    bench::createDemoFile(path);
    sqlite3* db = bench::openRaw(path);
    // One statement makes them all: accounts, types and sides turn over, days run through the month.
    char* error = nullptr;
    if (sqlite3_exec(
            db,
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 9999) "
            "INSERT INTO MV_ASIENTOS ([NUMERO ASIENTO], RENGLON, CUENTA, FECHA, TC, SUCURSAL, NUMERO, LETRA, "
            "[DEBE-HABER], IMPORTE, DETALLE, IDCAJAS, UNEGOCIO) "
            "SELECT 100000 + i, 1, '1.1.0' || (1 + i % 5), printf('2024-05-%02d 00:00:00', 1 + i % 31), "
            "CASE i % 4 WHEN 0 THEN 'CB' WHEN 1 THEN 'CBCT' WHEN 2 THEN 'FC' ELSE 'NC' END, '0001', "
            "printf('%08d', i), 'X', CASE WHEN i % 3 = 0 THEN 'H' ELSE 'D' END, 10 + (i * 37 % 100000) / 100.0, "
            "'Cobranza ' || i, '   1', '   1' FROM n",
            nullptr, nullptr, &error)
        != SQLITE_OK) {
        std::fprintf(stderr, "entries: %s\n", error);
        std::exit(1);
    }
    sqlite3_close_v2(db);
    return path;
}

qint64 runEngine(ado::Connection& cnn)
{
    return bench::runCashReport(cnn,
                                QStringLiteral("{V_COBRANZASPORUSUARIO.fecha} >= Date(2024,5,1) AND "
                                               "{V_COBRANZASPORUSUARIO.fecha} < Date(2024,6,1)"),
                                Parametros, false);
}

qint64 runRaw(sqlite3* db)
{
    QElapsedTimer clock;
    clock.start();
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    bench::writeRawDetailReport(db, {"2024-05-01", "2024-06-01", false}, Parametros, out);
    return clock.nsecsElapsed();
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = generate(dir);
    ado::Connection cnn;
    cnn.Open(QStringLiteral("Provider=SQLite;Data Source=%1").arg(path));
    sqlite3* db = bench::openRaw(path);
    runEngine(cnn); // warm both up: fonts, statement caches
    runRaw(db);
    std::vector<double> engine, raw;
    for (int round = 0; round < Rounds; ++round) {
        if (round % 2 == 0) {
            engine.push_back(double(runEngine(cnn)) / 1e6);
            raw.push_back(double(runRaw(db)) / 1e6);
        } else {
            raw.push_back(double(runRaw(db)) / 1e6);
            engine.push_back(double(runEngine(cnn)) / 1e6);
        }
    }
    sqlite3_close_v2(db);
    std::printf("RP_CobrVdor over %d entries (query, layout, PDF): engine %.1f ms, raw sqlite3 + QPainter %.1f ms, "
                "ratio %.2f\n",
                Entries, bench::median(engine), bench::median(raw), bench::median(engine) / bench::median(raw));
    return 0;
}
