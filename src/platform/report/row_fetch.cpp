/*
 * Fetches a report's rows and decides how much of the selection the database evaluates. fetchRows
 * pushes what it can into a WHERE and tests the remaining parts in memory, row by row.
 * fetchSummary asks for grouped rows instead and returns nothing when that cannot work, which
 * tells the caller to use fetchRows. Both return a table together with the numbers of its selected
 * rows.
 */
#include "platform/report/row_fetch.h"

#include "platform/report/report_error.h"
#include "platform/report/selection_pushdown.h"
#include "platform/report/summary_query.h"

namespace report {

namespace {

// The report's select becomes a subquery, so conditions can name its result columns whatever joins
// or clauses it has inside.
QString wrapped(const QString& select, const QString& where)
{
    return QStringLiteral("SELECT * FROM (%1) q WHERE %2").arg(select, where);
}

DataTable query(DataProvider& provider, const QString& sql, const std::vector<core::Variant>& parameters)
{
    try {
        return provider.query(sql, parameters);
    } catch (const core::VbError& e) {
        throw reportError(DataError, QStringLiteral("La consulta del reporte falló: %1").arg(e.description()));
    }
}

} // namespace

DataTable resultShape(const DataSource& source, DataProvider& provider)
{
    // The condition is false for each row, so the result brings the columns without data.
    return query(provider, wrapped(source.select, QStringLiteral("1 = 0")), {});
}

namespace {

// The WHERE of a fetch: link conditions, then what of the selection SQL can run.
struct PushedWhere {
    QStringList where;
    std::vector<core::Variant> parameters;
    // Parts of the selection that SQL cannot take. A row is kept only if each of them selects it.
    std::vector<const FormulaNode*> inMemory;
};

PushedWhere pushedWhere(const DataSource& source, FormulaNode* selection, const DataTable* shape,
                        const std::vector<std::pair<QString, core::Variant>>& equalTo)
{
    PushedWhere out;
    // Placeholders are matched by position, so conditions and parameters must be added in the same
    // order: links first, then the selection.
    for (const auto& [column, value] : equalTo) {
        out.where << quotedColumn(column) + QStringLiteral(" = ?");
        out.parameters.push_back(value);
    }
    if (selection && shape) {
        SplitSelection split = splitSelection(selection, [&](const FormulaNode& field) -> std::optional<QString> {
            const int column = fieldColumn(field, source, *shape);
            // A field that is not a column of the source has no SQL name, and the empty result
            // tells splitSelection so.
            return column >= 0 ? std::optional<QString>(shape->columns[column]) : std::nullopt;
        });
        if (!split.where.isEmpty()) {
            out.where << split.where;
            out.parameters.insert(out.parameters.end(), split.parameters.begin(), split.parameters.end());
        }
        out.inMemory = std::move(split.inMemory);
    } else if (selection) {
        // Without a shape the fields cannot be matched to columns, so the whole selection is left
        // for memory.
        out.inMemory.push_back(selection);
    }
    return out;
}

} // namespace

FetchedRows fetchRows(const DataSource& source, FormulaNode* selection, const FormulaSet& formulas,
                      DataProvider& provider, bool pushDown,
                      const std::vector<std::pair<QString, core::Variant>>& equalTo)
{
    std::optional<DataTable> shape;
    // The shape costs an extra query, so it is fetched only when there is a selection to push
    // down.
    if (selection && pushDown)
        shape = resultShape(source, provider);
    const PushedWhere pushed = pushedWhere(source, selection, shape ? &*shape : nullptr, equalTo);

    FetchedRows out;
    out.table =
        query(provider, pushed.where.isEmpty() ? source.select : wrapped(source.select, pushed.where.join(u" AND ")),
              pushed.parameters);
    // The in-memory parts belong to the selection's tree, so binding the whole tree to the fetched
    // table prepares them as well.
    if (selection)
        bindFields(*selection, source, out.table);
    RunContext context(out.table, formulas);
    out.selected.reserve(out.table.rows.size());
    for (int row = 0; row < int(out.table.rows.size()); ++row) {
        context.setRow(row);
        bool keep = true;
        // With nothing left for memory the loop does not run and the row is kept.
        for (const FormulaNode* part : pushed.inMemory)
            if (!formulaSelects(part, context)) {
                keep = false;
                break;
            }
        if (keep)
            out.selected.push_back(row);
    }
    return out;
}

std::optional<FetchedRows> fetchSummary(const Definition& definition, FormulaNode* selection,
                                        const FormulaSet& formulas, DataProvider& provider,
                                        const std::vector<std::pair<QString, core::Variant>>& equalTo)
{
    // Grouped rows carry no detail, so they serve only a report that has groups and whose detail
    // band never prints.
    if (definition.groups.empty() || !neverPrints(definition.band(BandKind::Detail), formulas))
        return std::nullopt;
    const DataTable shape = resultShape(definition.data, provider);
    const std::optional<SummaryColumns> summary = summaryColumns(definition, formulas, shape);
    if (!summary)
        return std::nullopt;
    const PushedWhere pushed = pushedWhere(definition.data, selection, &shape, equalTo);
    // A condition left for memory must see the single rows, which a grouped result no longer has.
    if (!pushed.inMemory.empty())
        return std::nullopt;
    FetchedRows out;
    try {
        // Calls the provider directly, not through query(), because a refusal here means falling
        // back and not a DataError. A failure of the shape query above still reaches the caller.
        out.table =
            provider.query(summarySelect(definition.data.select, pushed.where.join(u" AND "), shape.columns, *summary),
                           pushed.parameters);
    } catch (const core::VbError&) {
        // A database without this SQL, or a saved document that kept every row: the rows themselves tell.
        return std::nullopt;
    }
    readSums(out.table, *summary);
    // The WHERE has already applied the links and the selection, so each summary row is selected,
    // in the order received.
    out.selected.resize(out.table.rows.size());
    for (int row = 0; row < int(out.selected.size()); ++row)
        out.selected[size_t(row)] = row;
    return out;
}

} // namespace report
