#include "platform/report/ado_provider.h"

#include "platform/ado/connection.h"

namespace report {

DataTable AdoProvider::query(const QString& sql, const std::vector<core::Variant>& parameters)
{
    ado::Recordset rs = connection_.Execute(queryText_ ? queryText_(sql) : sql, parameters);
    DataTable table;
    const ado::FieldCollection fields = rs.Fields();
    const long count = fields.Count();
    for (long i = 0; i < count; ++i)
        table.columns << fields.Item(i).Name();
    for (; !rs.Eof(); rs.MoveNext()) {
        std::vector<core::Variant> row;
        row.reserve(size_t(count));
        for (long i = 0; i < count; ++i) {
            core::Variant value = rs.Fields(i).Value();
            // Pictures go to the blobs; formulas see a binary column as Null.
            if (value.isBytes()) {
                table.blobs.resize(table.rows.size() + 1, std::vector<QByteArray>(size_t(count)));
                table.blobs.back()[size_t(i)] = *value.get<QByteArray>();
                value = core::Variant::null();
            }
            row.push_back(std::move(value));
        }
        table.rows.push_back(std::move(row));
    }
    if (!table.blobs.empty())
        table.blobs.resize(table.rows.size(), std::vector<QByteArray>(size_t(count)));
    return table;
}

} // namespace report
