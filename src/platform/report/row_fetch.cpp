#include "platform/report/row_fetch.h"

#include "platform/report/report_error.h"
#include "platform/report/selection_pushdown.h"

namespace report {

namespace {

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
    return query(provider, wrapped(source.select, QStringLiteral("1 = 0")), {});
}

FetchedRows fetchRows(const DataSource& source, FormulaNode* selection, const FormulaSet& formulas,
                      DataProvider& provider, bool pushDown,
                      const std::vector<std::pair<QString, core::Variant>>& equalTo)
{
    QStringList where;
    std::vector<core::Variant> parameters;
    for (const auto& [column, value] : equalTo) {
        where << quotedColumn(column) + QStringLiteral(" = ?");
        parameters.push_back(value);
    }
    SplitSelection split;
    if (selection && pushDown) {
        const DataTable shape = resultShape(source, provider);
        split = splitSelection(selection, [&](const FormulaNode& field) -> std::optional<QString> {
            const int column = fieldColumn(field, source, shape);
            return column >= 0 ? std::optional<QString>(shape.columns[column]) : std::nullopt;
        });
        if (!split.where.isEmpty()) {
            where << split.where;
            parameters.insert(parameters.end(), split.parameters.begin(), split.parameters.end());
        }
    } else if (selection) {
        split.inMemory.push_back(selection);
    }

    FetchedRows out;
    out.table =
        query(provider, where.isEmpty() ? source.select : wrapped(source.select, where.join(u" AND ")), parameters);
    if (selection)
        bindFields(*selection, source, out.table);
    RunContext context(out.table, formulas);
    out.selected.reserve(out.table.rows.size());
    for (int row = 0; row < int(out.table.rows.size()); ++row) {
        context.setRow(row);
        bool keep = true;
        for (const FormulaNode* part : split.inMemory)
            if (!formulaSelects(part, context)) {
                keep = false;
                break;
            }
        if (keep)
            out.selected.push_back(row);
    }
    return out;
}

} // namespace report
