#include "platform/report/data_table.h"

namespace report {

int DataTable::column(const QString& name) const
{
    const QString wanted = name.trimmed();
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int DataTable::qualifiedColumn(const QString& table, const QString& field) const
{
    int found = -1;
    for (int i = 0; i < columns.size(); ++i) {
        const qsizetype dot = columns[i].indexOf(u'.');
        if (dot < 0
            || QStringView(columns[i]).mid(dot + 1).trimmed().compare(field.trimmed(), Qt::CaseInsensitive) != 0)
            continue;
        if (table.isEmpty()) {
            if (found >= 0)
                return -1; // several tables have it: the field must say which
            found = i;
        } else if (QStringView(columns[i]).left(dot).trimmed().compare(table.trimmed(), Qt::CaseInsensitive) == 0) {
            return i;
        }
    }
    return found;
}

DataTable::DataTable(QStringList columns, ado::detail::RowTable rows, std::vector<std::vector<QByteArray>> blobs)
    : columns(std::move(columns)), rows(std::move(rows)), blobs(std::move(blobs))
{}

DataTable::DataTable(const DataTable& other) : columns(other.columns), rows(other.rows.width()), blobs(other.blobs)
{
    for (const auto row : other.rows)
        rows.append(row);
}

DataTable& DataTable::operator=(const DataTable& other)
{
    if (this != &other)
        *this = DataTable(other);
    return *this;
}

} // namespace report
