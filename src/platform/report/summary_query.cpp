#include "platform/report/summary_query.h"

#include "platform/report/formula_reads.h"
#include "platform/report/selection_pushdown.h"

#include "core/vb_error.h"

#include <algorithm>

namespace report {

bool detailNeverPrints(const Definition& definition, const FormulaSet& formulas)
{
    const Band* detail = definition.band(BandKind::Detail);
    if (!detail)
        return true;
    FormulaReads reads(formulas);
    reads.add(detail->suppress);
    if (!detail->suppress || reads.rowDependent || reads.unknownFormula)
        return false;
    const DataTable none;
    RunContext context(none, formulas);
    try {
        return context.isTrue(detail->suppress);
    } catch (const core::VbError&) {
        return false; // the full run reports it
    }
}

namespace {

int plainFieldColumn(const Expression& e, const Definition& definition, const DataTable& shape)
{
    if (!e || e.node->kind != FormulaNode::Kind::Field)
        return -1;
    return fieldColumn(*e.node, definition.data, shape);
}

} // namespace

std::optional<SummaryColumns> summaryColumns(const Definition& definition, const FormulaSet& formulas,
                                             const DataTable& shape)
{
    if (definition.groups.empty() || !detailNeverPrints(definition, formulas))
        return std::nullopt;
    SummaryColumns out;
    for (const GroupDef& g : definition.groups) {
        const int column = plainFieldColumn(g.field, definition, shape);
        if (column < 0)
            return std::nullopt;
        out.groups.push_back(column);
    }
    const auto isGroup = [&](int column) {
        return std::find(out.groups.begin(), out.groups.end(), column) != out.groups.end();
    };
    for (const TotalDef& t : definition.totals) {
        const int column = plainFieldColumn(t.field, definition, shape);
        if (t.op != TotalDef::Op::Sum || t.running || t.reset == TotalDef::Reset::Page || column < 0 || isGroup(column))
            return std::nullopt;
        if (std::find(out.sums.begin(), out.sums.end(), column) == out.sums.end())
            out.sums.push_back(column);
    }
    FormulaReads reads(formulas);
    for (const Band& band : definition.bands) {
        if (band.kind == BandKind::Detail)
            continue;
        reads.add(band.suppress);
        for (const ReportObject& o : band.objects) {
            if (o.kind == ReportObject::Kind::Subreport || o.imageColumn)
                return std::nullopt;
            reads.add(o.value);
            reads.add(o.suppress);
        }
    }
    if (reads.unknownFormula)
        return std::nullopt;
    for (const FormulaNode* field : reads.fields)
        if (!isGroup(fieldColumn(*field, definition.data, shape)))
            return std::nullopt;
    return out;
}

QString summarySelect(const QString& select, const QString& where, const QStringList& columns,
                      const SummaryColumns& summary)
{
    QStringList shown, grouped;
    for (int i = 0; i < int(columns.size()); ++i) {
        const QString column = quotedColumn(columns[i]);
        if (std::find(summary.groups.begin(), summary.groups.end(), i) != summary.groups.end()) {
            shown << column;
            grouped << column;
        } else if (std::find(summary.sums.begin(), summary.sums.end(), i) != summary.sums.end()) {
            shown << QStringLiteral("SUM(CAST(ROUND(%1 * 10000, 0) AS BIGINT)) AS %1").arg(column);
        } else {
            shown << QStringLiteral("NULL AS ") + column;
        }
    }
    return QStringLiteral("SELECT %1 FROM (%2) q%3 GROUP BY %4")
        .arg(shown.join(QStringLiteral(", ")), select, where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where,
             grouped.join(QStringLiteral(", ")));
}

void readSums(DataTable& table, const SummaryColumns& summary)
{
    for (std::vector<core::Variant>& row : table.rows)
        for (const int column : summary.sums) {
            core::Variant& cell = row[size_t(column)];
            if (!cell.isNull())
                cell = core::Variant(core::Currency::fromRaw(cell.toInt64()));
        }
}

} // namespace report
