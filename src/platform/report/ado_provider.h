#pragma once

#include "platform/report/data_table.h"

namespace ado {
class Connection;
}

namespace report {

// Runs the engine's queries on an open connection of the database layer, values bound.
class AdoProvider : public DataProvider {
public:
    explicit AdoProvider(ado::Connection& connection) : connection_(connection) {}
    DataTable query(const QString& sql, const std::vector<core::Variant>& parameters) override;

private:
    ado::Connection& connection_;
};

} // namespace report
