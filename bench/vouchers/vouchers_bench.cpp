/*
 * Times two pieces of the voucher code: turning amounts into words, over a million texts, and
 * filling the auxiliary voucher table for one invoice of 500 lines. The input is generated from
 * counters, so runs are comparable, and it is prepared outside the timed loops. The second
 * benchmark works on a temporary SQLite file that it extends, opens as the program's database and
 * checks for the expected number of rows at the end.
 */
#include "vouchers/genera_auxiliar_comprobantes.h"
#include "vouchers/importe_en_letras.h"

#include "db/db_dll.h"
#include "state/most_used_settings.h"
#include "state/session_state.h"

#include "platform/ado/connection.h"

#include "core/format_locale.h"

#include "program_database.h"
#include "raw_sqlite.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int Amounts = 1'000'000;

// Voucher totals as callers write them under a decimal comma: whole amounts, cents, thousands and millions.
std::vector<QString> amounts()
{
    std::vector<QString> texts;
    texts.reserve(Amounts);
    for (int i = 0; i < Amounts; ++i) {
        // Widened before the product: 999,999 * 7919 is about 7.9 thousand million, more than an
        // int holds. The remainder keeps the amounts below 50 million. For i = 4 the text is
        // "31676"; for i = 7 it is "55433,07", the cents being i % 100 padded to two digits.
        const qint64 whole = static_cast<qint64>(i) * 7919 % 50'000'000;
        texts.push_back(i % 4 == 0 ? QString::number(whole)
                                   : QString::number(whole) + u',' + QString::number(i % 100).rightJustified(2, u'0'));
    }
    return texts;
}

void ImporteEnLetrasOfAMillionAmounts(benchmark::State& state)
{
    core::FormatLocale comma;
    comma.decimal = u',';
    comma.group = u'.';
    // Must stay in scope for the whole loop: the texts have a comma as decimal sign, and the
    // conversion is to read them under that setting.
    const core::ScopedFormatLocale scoped(comma);
    const std::vector<QString> texts = amounts();
    const QString pesos = QStringLiteral("Pesos");
    for (auto _ : state) {
        for (const QString& text : texts) {
            QString words = ModGlobal::ImporteEnLetras(text, {}, pesos);
            benchmark::DoNotOptimize(words);
        }
    }
    // One iteration converts the whole list, so the rate reported is amounts per second.
    state.SetItemsProcessed(state.iterations() * Amounts);
}

BENCHMARK(ImporteEnLetrasOfAMillionAmounts)->Unit(benchmark::kMillisecond);

constexpr int ItemLines = 500;

// The demo database with one more B invoice of 500 item lines: every third with lots kept by quantity, every
// tenth from an import dispatch, the rest plain.
QString demoWithLongInvoice(const QTemporaryDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("demo.db"));
    bench::createDemoFile(path);
    ado::Connection cnn;
    cnn.Open(QStringLiteral("Provider=SQLite;Data Source=%1").arg(path));
    // One transaction for the invoice and its lines; without it SQLite would commit after each
    // insert, which is far slower.
    cnn.BeginTrans();
    cnn.Execute(QStringLiteral(
        "INSERT INTO MV_CPTE (IDCOMPROBANTE, TC, SUCURSAL, NUMERO, LETRA, FECHA, CUENTA, TOTAL, UNEGOCIO, IDCAJA, "
        "IDCOMPLEMENTO, MONEDA, CONDICIONIVA) VALUES (900, 'FC', '0009', '00000001', 'B', '2024-07-30', '1.3.01', "
        "123456.78, '   1', '   1', 0, '   1', 'CF')"));
    const char* articles[] = {"A001", "A002", "B001"};
    for (int i = 1; i <= ItemLines; ++i) {
        const QString lot = i % 10 == 0 ? QStringLiteral("'D-100'")
            : i % 3 == 0                ? QStringLiteral("'|L%1|M%1|N%1'").arg(i)
                                        : QStringLiteral("NULL");
        // Has to match the choice above: only lines with lots carry quantities, three of them for
        // the three lots.
        const QString quantities = i % 3 == 0 && i % 10 != 0 ? QStringLiteral("'|1|0|2'") : QStringLiteral("NULL");
        cnn.Execute(
            QStringLiteral("INSERT INTO MV_CPTEINSUMOS (IDCOMPROBANTE, RENGLON, IDARTICULO, IDUNIDAD, CANTIDAD, "
                           "PRECIO, IMPORTE, IMPORTE_S_IVA, ALICIVA, NRO_LOTE, NRO_SERIE, CONTROLADOPOR) "
                           "VALUES (900, %1, '%2', 'UN', 2, 100, 200, %3, 21, %4, %5, 2)")
                .arg(i)
                .arg(QString::fromLatin1(articles[i % 3]))
                .arg(i % 2 == 0 ? 100 : 82.64)
                .arg(lot, quantities));
    }
    cnn.CommitTrans();
    // Closed here so that the benchmark opens the finished file through the program's own route.
    cnn.Close();
    return path;
}

void GeneraAuxiliarComprobantesOfOneInvoiceOf500Items(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = demoWithLongInvoice(dir);
    bench::openProgramDatabase(path);
    DB_Dll& db = ModGlobal::gDB();
    ModGlobal::gPcUsuario = QStringLiteral("BENCH|USER");
    ModGlobal::gCantidadDecimales = QStringLiteral("2");
    long rows = 0;
    for (auto _ : state) {
        // Set up anew in each pass, so that nothing a call may write into these variables reaches
        // the next one.
        QString tc = QStringLiteral("FC"), sucursal = QStringLiteral("0009"), numero = QStringLiteral("00000001"),
                letra = QStringLiteral("B"), complemento = QStringLiteral("0");
        QString sucursalHasta, numeroHasta, letraHasta, complementoHasta, listaId, listaIdComprobante, idTarea;
        std::int16_t filasTitulo = 3;
        bool conserva = false;
        ModGlobal::GeneraAuxiliarComprobantes(tc, sucursal, numero, letra, complemento, filasTitulo, sucursalHasta,
                                              numeroHasta, letraHasta, complementoHasta, listaId, listaIdComprobante,
                                              idTarea, conserva);
        // The count below is a check and not part of the work measured.
        state.PauseTiming();
        rows =
            static_cast<long>(db.gCnn->Execute(QStringLiteral("SELECT COUNT(*) FROM AUX_MV_CPTE WHERE TIPO = 'IN'"))(0L)
                                  .Value()
                                  .toInt64());
        state.ResumeTiming();
    }
    // Looks at the last pass only. The count covers the whole table, so it is 500 only if a run
    // replaces the rows of the one before. A wrong count ends the program with an error instead of
    // giving a time for other work.
    if (rows != ItemLines) {
        std::fprintf(stderr, "the run wrote %ld item rows instead of %d\n", rows, ItemLines);
        std::exit(1);
    }
    state.SetItemsProcessed(state.iterations() * ItemLines);
    // Closes the database before `dir` goes out of scope and deletes its file.
    db.gCnn->Close();
}

BENCHMARK(GeneraAuxiliarComprobantesOfOneInvoiceOf500Items)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // No window or painting is involved, so the core application object is enough.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
