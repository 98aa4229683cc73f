#pragma once

#include "platform/report/row_store.h"

#include "core/variant.h"

#include <QByteArray>
#include <QStringList>

#include <vector>

namespace report {

// The rows a query gave, materialised: the engine sorts, groups and totals them in memory.
struct DataTable {
    QStringList columns;
    RowStore rows;
    // Binary cells (pictures) by row and column; empty when the source has none.
    std::vector<std::vector<QByteArray>> blobs;

    // Index of a column, letter case and surrounding blanks ignored; -1 when missing.
    int column(const QString& name) const;
    // Index of the column named "table.field" (a join's column named after its table), letter
    // case and blanks around either part ignored; -1 when missing. An empty table matches the
    // one such column of that field, when there is exactly one.
    int qualifiedColumn(const QString& table, const QString& field) const;
};

// Where the engine's queries go. The engine hands over the SELECT of the definition wrapped with
// its own WHERE; every value is a bound parameter.
class DataProvider {
public:
    virtual ~DataProvider() = default;
    virtual DataTable query(const QString& sql, const std::vector<core::Variant>& parameters) = 0;
};

} // namespace report
