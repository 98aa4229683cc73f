// Any text through the formula parser and evaluator, with fields, formulas and totals that
// answer with a value of each kind.
#include "platform/report/formula_evaluator.h"
#include "platform/report/formula_parser.h"

#include "core/vb_error.h"

#include <QString>

#include <cstddef>
#include <cstdint>

namespace {

class AnyRow : public report::FormulaContext {
public:
    core::Variant field(const report::FormulaNode& n) override
    {
        switch (n.name.size() % 5) {
        case 0: return core::Variant::null();
        case 1: return core::Variant(QStringLiteral("  Texto "));
        case 2: return core::Variant(core::Currency::fromRaw(INT64_MAX - 1));
        case 3: return core::Variant(QDate(2026, 3, 1));
        default: return core::Variant(static_cast<long long>(-7));
        }
    }
    core::Variant formula(const QString& name) override { return core::Variant(name); }
    core::Variant total(const QString&) override { return core::Variant(core::Currency::fromRaw(INT64_MIN + 1)); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        const report::FormulaPtr formula = report::parseFormula(text);
        if (!formula)
            return 0;
        AnyRow row;
        (void)report::evaluateFormula(*formula, row);
    } catch (const core::VbError&) {
        // Refusing a formula or a value (syntax, overflow, bad date) is the expected answer.
    }
    return 0;
}
