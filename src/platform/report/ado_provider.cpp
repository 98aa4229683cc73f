#include "platform/report/ado_provider.h"

#include "platform/ado/connection.h"

namespace report {

DataTable AdoProvider::query(const QString& sql, const std::vector<core::Variant>& parameters)
{
    ado::Recordset rs = connection_.Execute(sql, parameters);
    DataTable table;
    const ado::FieldCollection fields = rs.Fields();
    const long count = fields.Count();
    for (long i = 0; i < count; ++i)
        table.columns << fields.Item(i).Name();
    for (; !rs.Eof(); rs.MoveNext()) {
        std::vector<core::Variant> row;
        row.reserve(size_t(count));
        for (long i = 0; i < count; ++i)
            row.push_back(rs.Fields(i).Value());
        table.rows.push_back(std::move(row));
    }
    return table;
}

} // namespace report
