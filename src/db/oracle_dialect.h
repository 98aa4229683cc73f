#pragma once

#include <QString>

namespace db {

// The connection goes to an Oracle server: its provider (or ODBC driver) names Oracle. A server,
// data source or database that merely has "oracle" in its name does not count.
bool isOracleConnectionString(const QString& connectionString);

// One statement written for SQL Server, rewritten for Oracle: row limits, LEN, brackets, quoted
// dates, CHARINDEX, CONVERT, comparisons with empty text, style 103, SUBSTRING and ISNULL.
// String literals are left as they are, except that a date literal becomes TO_DATE(...).
// Throws VbError 5 for a TOP without a count and a blank after it, or an unpaired quote.
QString translateToOracle(const QString& sql);

// Empties `sql` when it has no Oracle meaning (SET NOCOUNT, IF NOT EXISTS) and returns it.
QString discardOracleStatement(QString& sql);

// The smaller translator of the session's entry-row read-back: a one-word LEN, and a SELECT of
// TOP n and a star from one table. Throws VbError 5 when TOP is not followed by a star.
QString adaptSqlForOracle(const QString& sql);

} // namespace db
