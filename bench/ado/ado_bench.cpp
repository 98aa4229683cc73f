// The ledger fill's load: 100,000 AUX_MAYORES rows inserted through Execute, one statement each,
// in one transaction, then read back into a recordset.
#include "platform/ado/connection.h"
#include "platform/ado/demo_database.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int Rows = 100000;

QString insertStatement(int i)
{
    return QStringLiteral("INSERT INTO AUX_MAYORES  (USUARIO, IDCAJAS, CUENTA, MONEDA, COTIZACION, [IMPORTE-DEBE], "
                          "[IMPORTE-HABER], FECHA, DETALLE, TC,SUCURSAL,NUMERO,LETRA,NROCOMPROBANTEBANCARIO,SALDO_PERIODO, "
                          "ORDENDECOMPRA,TIPO_REG, CCosto,VENCIMIENTO,UNEGOCIO)  VALUES ('PC1|ANA|7','   1','1.1.01','1',1,%1,0,"
                          "'%2/05/2024','Cobranza %3','CB','0001','%4','X','',0,'','EF','1','','   1')")
        .arg(i % 5000)
        .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
        .arg(i)
        .arg(i, 8, 10, QLatin1Char('0'));
}

void InsertAndReadLedger(benchmark::State& state)
{
    qint64 insertMs = 0;
    qint64 readMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        ado::Connection cnn;
        cnn.Open(QStringLiteral("Provider=SQLite;Data Source=%1;Create=Yes").arg(dir.filePath(QStringLiteral("b.db"))));
        ado::createDemoDatabase(cnn, QStringLiteral(BRENVAT_SOURCE_DIR "/demo"));
        std::vector<QString> statements;
        statements.reserve(Rows);
        for (int i = 0; i < Rows; ++i)
            statements.push_back(insertStatement(i));
        state.ResumeTiming();

        QElapsedTimer clock;
        clock.start();
        cnn.BeginTrans();
        for (const QString& sql : statements)
            cnn.Execute(sql);
        cnn.CommitTrans();
        insertMs += clock.restart();
        ado::Recordset rs;
        rs.Open(QStringLiteral("Select * From Aux_Mayores where usuario = 'PC1|ANA|7'"), cnn);
        double total = 0;
        for (; !rs.Eof(); rs.MoveNext())
            total += rs(QStringLiteral("IMPORTE-DEBE")).Value().toDouble();
        benchmark::DoNotOptimize(total);
        readMs += clock.elapsed();
        if (rs.RecordCount() != Rows)
            state.SkipWithError("rows lost");
    }
    state.SetItemsProcessed(state.iterations() * Rows);
    state.counters["insert_ms"] = benchmark::Counter(double(insertMs) / double(state.iterations()));
    state.counters["read_ms"] = benchmark::Counter(double(readMs) / double(state.iterations()));
}

} // namespace

BENCHMARK(InsertAndReadLedger)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
