#pragma once

#include <QString>

#include <sqlite3.h>

#include <vector>

// What the benchmarks share for their baselines, which use SQLite directly beside the program's own path.
namespace bench {

// Creates the demo database (schema and data) as a new file at `path`.
void createDemoFile(const QString& path);

// Ends the benchmark with SQLite's message when `rc` is an error.
void check(int rc, sqlite3* db, const char* what);

// The database file opened by SQLite itself, with the program's SQL functions and collations (the views need
// them).
sqlite3* openRaw(const QString& path, int flags = SQLITE_OPEN_READWRITE);

sqlite3_stmt* prepare(sqlite3* db, const char* sql);

// The middle value of the rounds.
double median(std::vector<double> values);

} // namespace bench
