#pragma once

struct sqlite3;

namespace ado::detail {

// Registers on a SQLite connection what the program's SQL expects of the server: the collation
// that ignores case and trailing blanks, and getdate, len, datalength, charindex, scope_identity,
// year, month, day and Unicode upper/lower. Returns a SQLite result code.
int registerSqliteFunctions(sqlite3* db);

// Has SQLite register them on every connection it opens in this process, also the ones a SQLite
// ODBC driver opens.
void registerSqliteFunctionsForEveryConnection();

// Compares two UTF-8 texts ignoring case and trailing blanks.
int compareIgnoringCaseAndTrailingBlanks(const char* a, int aLength, const char* b, int bLength);

} // namespace ado::detail
