#pragma once

#include "platform/report/data_table.h"

#include <map>

namespace report_test {

// Answers every query with fixed rows (by the table named after FROM when there are several), and
// keeps what was asked. For layout tests that run with the selection in memory.
class TableProvider : public report::DataProvider {
public:
    explicit TableProvider(report::DataTable table) { tables_[QString()] = std::move(table); }
    void add(const QString& from, report::DataTable table) { tables_[from.toUpper()] = std::move(table); }

    report::DataTable query(const QString& sql, const std::vector<core::Variant>& parameters) override
    {
        queries.push_back(sql);
        lastParameters = parameters;
        for (const auto& [from, table] : tables_)
            if (!from.isEmpty() && sql.toUpper().contains(QStringLiteral("FROM ") + from))
                return filtered(table, sql, parameters);
        return tables_.at(QString());
    }

    std::vector<QString> queries;
    std::vector<core::Variant> lastParameters;

private:
    // Sub-report links arrive as "WHERE [col] = ?": honour that one form.
    static report::DataTable filtered(const report::DataTable& table, const QString& sql,
                                      const std::vector<core::Variant>& parameters)
    {
        const qsizetype at = sql.lastIndexOf(QStringLiteral("WHERE ["));
        if (at < 0 || parameters.empty())
            return table;
        const QString column = sql.mid(at + 7, sql.indexOf(u']', at) - at - 7);
        report::DataTable out{table.columns, {}, {}};
        const int c = table.column(column);
        for (const auto row : table.rows)
            if (row[size_t(c)].toText() == parameters.front().toText())
                out.rows.append(row);
        return out;
    }

    std::map<QString, report::DataTable> tables_;
};

} // namespace report_test
