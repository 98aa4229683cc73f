/*
 * Turns a query on the open connection into a DataTable, copying the result row by row and
 * diverting binary cells into a separate table of blobs.
 */
#include "platform/report/ado_provider.h"

#include "platform/ado/connection.h"

namespace report {

DataTable AdoProvider::query(const QString& sql, const std::vector<core::Variant>& parameters)
{
    // Without a queryText_ function the SQL goes to the connection unchanged.
    ado::detail::ResultSet result = connection_.readRows(queryText_ ? queryText_(sql) : sql, parameters);
    DataTable table;
    for (const ado::detail::Column& column : result.columns)
        table.columns << column.name;
    const size_t count = result.columns.size();
    table.rows = RowStore(count);
    table.rows.reserve(result.rows.size());
    for (size_t r = 0; r < result.rows.size(); ++r) {
        const std::span<core::Variant> row = result.rows[r];
        for (size_t i = 0; i < count; ++i)
            // Pictures go to the blobs; formulas see a binary column as Null.
            if (row[i].isBytes()) {
                // Only the first binary cell makes this resize do anything, so a result without
                // binary cells leaves blobs empty.
                table.blobs.resize(result.rows.size(), std::vector<QByteArray>(count));
                table.blobs[r][i] = *row[i].get<QByteArray>();
                row[i] = core::Variant::null();
            }
        table.rows.append(row);
    }
    result.rows = {};
    ado::detail::releaseSpareBlocks();
    return table;
}

} // namespace report
