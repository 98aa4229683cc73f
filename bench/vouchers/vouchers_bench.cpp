#include "vouchers/importe_en_letras.h"

#include "core/format_locale.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int Amounts = 1'000'000;

// Voucher totals as callers write them under a decimal comma: whole amounts, cents, thousands and millions.
std::vector<QString> amounts()
{
    std::vector<QString> texts;
    texts.reserve(Amounts);
    for (int i = 0; i < Amounts; ++i) {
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
    const core::ScopedFormatLocale scoped(comma);
    const std::vector<QString> texts = amounts();
    const QString pesos = QStringLiteral("Pesos");
    for (auto _ : state) {
        for (const QString& text : texts) {
            QString words = ModGlobal::ImporteEnLetras(text, {}, pesos);
            benchmark::DoNotOptimize(words);
        }
    }
    state.SetItemsProcessed(state.iterations() * Amounts);
}

BENCHMARK(ImporteEnLetrasOfAMillionAmounts)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
