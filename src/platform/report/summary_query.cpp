/*
 * Works out whether a printout can be made from grouped rows, builds the query for them and
 * converts what it gives back. summaryColumns turns the definition into column indexes,
 * summarySelect wraps the report's own select with them, and readSums works on the resulting
 * table. They meet in those indexes, so the shape, the column list and the table must share one
 * column order.
 */
#include "platform/report/summary_query.h"

#include "platform/report/formula_reads.h"
#include "platform/report/selection_pushdown.h"

#include "core/vb_error.h"

#include <algorithm>

namespace report {

bool neverPrints(const Band* band, const FormulaSet& formulas)
{
    if (!band)
        return true;
    FormulaReads reads(formulas);
    reads.add(band->suppress);
    // This check comes before the evaluation because the context below has an empty table, with no
    // row for the suppression to read. A band without a suppression prints.
    if (!band->suppress || reads.rowDependent || reads.unknownFormula)
        return false;
    const DataTable none;
    RunContext context(none, formulas);
    try {
        return context.isTrue(band->suppress);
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

// The group levels that show, from the outermost: inner levels whose bands never print and whose change
// restarts no total shown keep nothing apart that the database must.
int shownGroupLevels(const Definition& definition, const FormulaSet& formulas, const QStringList& shownTotals)
{
    // Goes from the innermost level outwards and stops at the first one needed, so a hidden level
    // outside a shown one is kept. With three groups of which only the second has a printing
    // footer, the result is 2. Levels count from 1 here, as in TotalDef::group.
    int levels = int(definition.groups.size());
    for (; levels > 0; --levels) {
        const bool restartsTotal =
            std::any_of(definition.totals.begin(), definition.totals.end(), [&](const TotalDef& t) {
                return t.reset == TotalDef::Reset::Group && t.group == levels
                    && shownTotals.contains(t.name, Qt::CaseInsensitive);
            });
        if (restartsTotal || !neverPrints(definition.band(BandKind::GroupHeader, levels), formulas)
            || !neverPrints(definition.band(BandKind::GroupFooter, levels), formulas))
            break;
    }
    return levels;
}

} // namespace

std::optional<SummaryColumns> summaryColumns(const Definition& definition, const FormulaSet& formulas,
                                             const DataTable& shape)
{
    if (!neverPrints(definition.band(BandKind::Detail), formulas))
        return std::nullopt;
    FormulaReads reads(formulas);
    for (const Band& band : definition.bands) {
        if (band.kind == BandKind::Detail || neverPrints(&band, formulas))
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
    const int levels = shownGroupLevels(definition, formulas, reads.totals);
    // Without a level, summarySelect would have no key for its GROUP BY.
    if (levels == 0)
        return std::nullopt;
    SummaryColumns out;
    for (int level = 0; level < levels; ++level) {
        const int column = plainFieldColumn(definition.groups[size_t(level)].field, definition, shape);
        if (column < 0)
            return std::nullopt;
        out.groups.push_back(column);
    }
    const auto isGroup = [&](int column) {
        return std::find(out.groups.begin(), out.groups.end(), column) != out.groups.end();
    };
    for (const TotalDef& t : definition.totals) {
        const int column = plainFieldColumn(t.field, definition, shape);
        // Sums survive grouping: 2 + 3 and 4 still make 9, while a count would see two rows
        // instead of three. Totals that no band shows are checked too. A group column holds the
        // key in its one place, so it cannot carry a sum as well.
        if (t.op != TotalDef::Op::Sum || t.running || t.reset == TotalDef::Reset::Page || column < 0 || isGroup(column))
            return std::nullopt;
        if (std::find(out.sums.begin(), out.sums.end(), column) == out.sums.end())
            out.sums.push_back(column);
    }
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
            // Each value is rounded to a whole number before the summing, so the database adds
            // integers: 1.25 and 0.03 become 12500 and 300, together 12800.
            shown << QStringLiteral("SUM(CAST(ROUND(%1 * 10000, 0) AS BIGINT)) AS %1").arg(column);
        } else {
            shown << QStringLiteral("NULL AS ") + column;
        }
    }
    // The texts go in with a single arg call, so a "%2" inside the select or the condition is not
    // taken for a placeholder.
    return QStringLiteral("SELECT %1 FROM (%2) q%3 GROUP BY %4")
        .arg(shown.join(QStringLiteral(", ")), select, where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where,
             grouped.join(QStringLiteral(", ")));
}

void readSums(DataTable& table, const SummaryColumns& summary)
{
    for (size_t row = 0; row < table.rows.size(); ++row)
        for (const int column : summary.sums) {
            const core::Variant cell = table.rows.at(row, size_t(column));
            // A sum over nothing but Nulls stays Null; 12800 becomes 1.28. Run this once per
            // table, as it replaces the raw number in place.
            if (!cell.isNull())
                table.rows.set(row, size_t(column), core::Variant(core::Currency::fromRaw(cell.toInt64())));
        }
}

} // namespace report
