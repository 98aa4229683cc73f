/*
 * Finds column indexes with a linear scan, either by the whole name or by the table and field
 * parts on each side of the first dot.
 */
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
        // "Ventas.Total" splits into table "Ventas" and field "Total"; a column without a dot
        // never matches here.
        const qsizetype dot = columns[i].indexOf(u'.');
        if (dot < 0
            || QStringView(columns[i]).mid(dot + 1).trimmed().compare(field.trimmed(), Qt::CaseInsensitive) != 0)
            continue;
        if (table.isEmpty()) {
            if (found >= 0)
                return -1; // several tables have it: the field must say which
            found = i;
        } else if (QStringView(columns[i]).left(dot).trimmed().compare(table.trimmed(), Qt::CaseInsensitive) == 0) {
            // With a table given, the first match wins and no duplicate is looked for.
            return i;
        }
    }
    return found;
}

} // namespace report
