#pragma once

#include <QString>

#include <cstddef>
#include <optional>

namespace ado::detail {

// The SELECT that runs in place of a stored procedure of the suite's database on a SQLite database,
// with one ? per input parameter in the procedure's order; none for a procedure it does not know.
std::optional<QString> sqliteProcedureSelect(const QString& name);

// The ODBC call of a procedure with `parameters` input parameters: "{call name(?, ?)}".
QString odbcProcedureCall(const QString& name, std::size_t parameters);

} // namespace ado::detail
