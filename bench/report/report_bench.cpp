/*
 * Times the report engine on a fixed set of 10,000 rows held in memory: layout alone, PDF writing
 * alone, and both together. A hand-drawn report over the same rows gives the figure to compare
 * with, and the last benchmark runs both sides in one loop and reports their ratio. The definition
 * is parsed and the rows are built before the timed loops, so neither counts. PDFs go to memory
 * buffers, which keeps the disk out of the times.
 */
#include "platform/report/definition_reader.h"
#include "platform/report/pdf_export.h"
#include "platform/report/report.h"
#include "raw_cash_report.h"

#include <QBuffer>
#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace {

using core::Variant;

// 10,000 cash entries over five payment methods and a month, grouped by method and day, with
// page headers and footers ("page X of Y" makes the layout run twice), totals per group and page.
const char* const Definition = R"(<report version="1" name="Caja">
  <data tables="V">SELECT MedioDePago, fecha, importe, tc FROM V</data>
  <formula name="empresa">'Empresa de prueba'</formula>
  <group field="{V.MedioDePago}" repeat-header="true"/>
  <group field="{V.fecha}" by="day"/>
  <total name="PorMedio" field="{V.importe}" reset="group" group="1"/>
  <total name="PorDia" field="{V.importe}" reset="group" group="2"/>
  <total name="Pagina" field="{V.importe}" reset="page"/>
  <total name="Total" field="{V.importe}"/>
  <band kind="report-header" height="600"><field x="0" y="0" w="6000" h="400" size="14" bold="true">{@empresa}</field></band>
  <band kind="page-header" height="400"><text x="0" y="0" w="2000" h="240">Fecha</text><text x="2000" y="0" w="2000" h="240">Tipo</text><text x="6000" y="0" w="2000" h="240" align="right">Importe</text></band>
  <band kind="group-header" group="1" height="300"><field x="0" y="0" w="4000" h="240" bold="true">'Medio: ' &amp; {V.MedioDePago}</field></band>
  <band kind="detail" height="240"><field x="0" y="0" w="2000" h="240" format="dd/mm/yyyy">{V.fecha}</field><field x="2000" y="0" w="2000" h="240">{V.tc}</field><field x="6000" y="0" w="2000" h="240" format="#,##0.00" align="right">{V.importe}</field></band>
  <band kind="group-footer" group="2" height="240"><field x="6000" y="0" w="2000" h="240" format="#,##0.00" align="right">{#PorDia}</field></band>
  <band kind="group-footer" group="1" height="300"><field x="6000" y="0" w="2000" h="240" format="#,##0.00" align="right">{#PorMedio}</field></band>
  <band kind="page-footer" height="300"><field x="0" y="0" w="4000" h="240">'Página ' &amp; PageNumber &amp; ' de ' &amp; TotalPageCount</field><field x="6000" y="0" w="2000" h="240" format="#,##0.00" align="right">{#Pagina}</field></band>
  <band kind="report-footer" height="400"><field x="6000" y="0" w="2000" h="240" format="#,##0.00" align="right">{#Total}</field></band>
</report>)";

// Stands in for a database: the rows are made once in the constructor and handed out on request,
// so no SQL is run in these measurements.
class MemoryProvider : public report::DataProvider {
public:
    // The column names must match the fields the definition uses, and the values of a row follow
    // the same order.
    explicit MemoryProvider(int rows)
    {
        table_.columns = {QStringLiteral("MedioDePago"), QStringLiteral("fecha"), QStringLiteral("importe"),
                          QStringLiteral("tc")};
        const QString methods[] = {QStringLiteral("EF"), QStringLiteral("TJ"), QStringLiteral("CH"),
                                   QStringLiteral("DC"), QStringLiteral("DB")};
        // The values depend on `i` alone, so runs are comparable. Row 10 gets method 10 % 5 = 0,
        // "EF", day 1 + (10 / 7) % 31 = 2, raw amount 12345 + 970 = 13315 and type "CB", as 10 % 3
        // is 1. The day stays within 1 to 31, valid throughout March. Neighbouring rows differ in
        // method, so the table does not come in group order.
        for (int i = 0; i < rows; ++i)
            table_.rows.append({Variant(methods[i % 5]), Variant(QDate(2026, 3, 1 + (i / 7) % 31)),
                                Variant(core::Currency::fromRaw(12345 + 97 * i)), Variant(i % 3 ? u"CB" : u"CBFP")});
    }
    // Ignores the SQL text and the parameters and returns the whole table by value, so a caller
    // works on its own result and the next run starts from the same rows.
    report::DataTable query(const QString&, const std::vector<Variant>&) override { return table_; }
    const report::DataTable& table() const { return table_; }

private:
    report::DataTable table_;
};

// Times the layout only; no PDF is written. The library may call this function several times while
// it looks for an iteration count, and the setup above the loop is then repeated untimed.
void LayOutTenThousandLines(benchmark::State& state)
{
    report::Report r(report::readDefinition(QByteArray(Definition), QStringLiteral("bench"), QString()));
    MemoryProvider data(10000);
    size_t pages = 0;
    for (auto _ : state) {
        const report::Document doc = r.run(data);
        // Kept outside the loop's scope for the counter; handing it to DoNotOptimize keeps the
        // compiler from treating the result as unused.
        pages = doc.pages.size();
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = double(pages);
}
BENCHMARK(LayOutTenThousandLines)->Unit(benchmark::kMillisecond);

// Lays out once before the loop, so the time is that of writePdf alone on one finished document.
void RenderTenThousandLinesToPdf(benchmark::State& state)
{
    report::Report r(report::readDefinition(QByteArray(Definition), QStringLiteral("bench"), QString()));
    MemoryProvider data(10000);
    const report::Document doc = r.run(data);
    qint64 bytes = 0;
    for (auto _ : state) {
        // A new buffer for each pass: the size read below is then that of one PDF, and no pass
        // gains from memory an earlier one allocated in it.
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        report::writePdf(doc, out);
        bytes = out.size();
    }
    state.counters["pages"] = double(doc.pages.size());
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(RenderTenThousandLinesToPdf)->Unit(benchmark::kMillisecond);

// Layout and PDF in one timed step, with the document as a temporary, so building and freeing it
// count too.
void RunAndRenderTenThousandLinesToPdf(benchmark::State& state)
{
    report::Report r(report::readDefinition(QByteArray(Definition), QStringLiteral("bench"), QString()));
    MemoryProvider data(10000);
    for (auto _ : state) {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        report::writePdf(r.run(data), out);
    }
}
BENCHMARK(RunAndRenderTenThousandLinesToPdf)->Unit(benchmark::kMillisecond);

// The table is fetched inside the loop, so handing out the rows is part of the raw side's time as
// well.
void RawBaselineTenThousandLinesToPdf(benchmark::State& state)
{
    MemoryProvider data(10000);
    qint64 bytes = 0;
    for (auto _ : state) {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        writeRawCashReport(data.query(QString(), {}), out);
        bytes = out.size();
    }
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(RawBaselineTenThousandLinesToPdf)->Unit(benchmark::kMillisecond);

// The goal: the engine end to end (query, layout, PDF) within 1.2 times the hand-written program.
// Both run in turns in this process; the ratio is that of their medians.
void EngineOverRawBaseline(benchmark::State& state)
{
    // Both sides share this provider and so work on identical rows.
    report::Report r(report::readDefinition(QByteArray(Definition), QStringLiteral("bench"), QString()));
    MemoryProvider data(10000);
    std::vector<double> engine, raw;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        // Three clock readings split one pass into a raw and an engine part. Google Benchmark's
        // own time for this entry is the sum of both, so the counters hold the figures to read.
        const auto start = Clock::now();
        {
            // The inner blocks destroy each buffer before the next clock reading, which charges
            // its release to the side that filled it.
            QBuffer out;
            out.open(QIODevice::WriteOnly);
            writeRawCashReport(data.query(QString(), {}), out);
        }
        const auto middle = Clock::now();
        {
            QBuffer out;
            out.open(QIODevice::WriteOnly);
            report::writePdf(r.run(data), out);
        }
        const auto end = Clock::now();
        raw.push_back(std::chrono::duration<double, std::milli>(middle - start).count());
        engine.push_back(std::chrono::duration<double, std::milli>(end - middle).count());
    }
    // Takes the vector by value because nth_element reorders it; the callers' samples stay as they
    // were and can be used again for the ratio. It needs at least one value. For an even count it
    // would give the upper of the two middle ones.
    auto median = [](std::vector<double> v) {
        std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    state.counters["raw_ms"] = median(raw);
    state.counters["engine_ms"] = median(engine);
    // Above 1 the engine is slower: 115 ms against 100 ms gives 1.15, within the goal.
    state.counters["ratio"] = median(engine) / median(raw);
}
// A fixed count instead of the library's own choice: 15 samples a side, so the median is the one
// at index 7, with seven on either side.
BENCHMARK(EngineOverRawBaseline)->Unit(benchmark::kMillisecond)->Iterations(15);

} // namespace

int main(int argc, char** argv)
{
    // Has to exist before fonts and painting are used, and takes Qt's own options out of the
    // arguments before the benchmark library reads the rest.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
