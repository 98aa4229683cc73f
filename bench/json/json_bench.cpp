/*
 * Times JSON::ParseText on a generated text of about ten megabytes and reports the throughput. The
 * text is built before the timed loop, and a run with parser errors is marked as failed.
 */
#include "json/json.h"

#include <benchmark/benchmark.h>

namespace {

// About `bytes` of records such as a back office sends: texts with escapes, numbers, Booleans,
// nulls, a nested object and a short array per record.
QString document(qsizetype bytes)
{
    QString text = QStringLiteral("[\n");
    for (int i = 0; text.size() < bytes; ++i) {
        // Record 5 gets codigo FC00000005, importe 185.05 and anulado false.
        text += QStringLiteral("{\"id\": %1, \"codigo\": \"FC%2\", \"cliente\": \"Cliente N\\u00ba %1 \\\"S.A.\\\"\", "
                               "\"importe\": %3.%4, \"cotizacion\": 1.5e2, \"anulado\": %5, \"observ\": null, "
                               "\"items\": [%1, %2, {\"art\": 'A-%2', \"cant\": -%4}], "
                               "\"unidad\": {\"codigo\": \"   1\", \"nombre\": \"Casa central\"}},\n")
                    .arg(i)
                    .arg(i % 9973, 8, 10, QChar(u'0'))
                    .arg(i * 37 % 100000)
                    .arg(i % 100, 2, 10, QChar(u'0'))
                    .arg(i % 7 == 0 ? QStringLiteral("true") : QStringLiteral("false"));
    }
    // Each record ends in a comma, so an empty object closes the array.
    text += QStringLiteral("{}]");
    return text;
}

void ReadTenMegabytes(benchmark::State& state)
{
    const QString text = document(10 * 1024 * 1024);
    // The throughput counts UTF-8 bytes; the conversion that measures them stays outside the
    // timing.
    const qsizetype bytes = text.toUtf8().size();
    for (auto _ : state) {
        JSON::Value value = JSON::ParseText(text);
        benchmark::DoNotOptimize(value);
        if (!JSON::ParserErrors().isEmpty())
            state.SkipWithError("the document did not read");
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}

BENCHMARK(ReadTenMegabytes)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
