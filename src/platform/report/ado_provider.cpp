#include "platform/report/ado_provider.h"

#include "platform/ado/connection.h"

namespace report {

DataTable AdoProvider::query(const QString& sql, const std::vector<core::Variant>& parameters)
{
    ado::detail::ResultSet result = connection_.readRows(queryText_ ? queryText_(sql) : sql, parameters);
    DataTable table;
    for (const ado::detail::Column& column : result.columns)
        table.columns << column.name;
    table.rows = std::move(result.rows);
    const size_t count = result.columns.size();
    for (size_t r = 0; r < table.rows.size(); ++r)
        for (size_t i = 0; i < count; ++i) {
            core::Variant& value = table.rows[r][i];
            // Pictures go to the blobs; formulas see a binary column as Null.
            if (value.isBytes()) {
                table.blobs.resize(table.rows.size(), std::vector<QByteArray>(count));
                table.blobs[r][i] = *value.get<QByteArray>();
                value = core::Variant::null();
            }
        }
    return table;
}

} // namespace report
