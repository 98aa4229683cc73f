#pragma once

#include "platform/report/data_table.h"

#include <functional>

namespace ado {
class Connection;
}

namespace report {

// Runs the engine's queries on an open connection of the database layer, values bound.
class AdoProvider : public DataProvider {
public:
    // What a query's text becomes before the connection gets it (the session's restricted views).
    using QueryText = std::function<QString(const QString& sql)>;

    explicit AdoProvider(ado::Connection& connection, QueryText queryText = {})
        : connection_(connection), queryText_(std::move(queryText))
    {}
    DataTable query(const QString& sql, const std::vector<core::Variant>& parameters) override;

private:
    ado::Connection& connection_;
    QueryText queryText_;
};

} // namespace report
