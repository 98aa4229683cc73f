/*
 * Gives the benchmarks their demo files, raw SQLite handles and medians. A failing SQLite call
 * ends the process through check(), so callers get usable handles and statements, which they close
 * and finalize themselves.
 */
#include "raw_sqlite.h"

#include "platform/ado/connection.h"
#include "platform/ado/demo_database.h"
#include "platform/ado/sqlite_functions.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace bench {

void createDemoFile(const QString& path)
{
    ado::Connection cnn;
    cnn.Open(QStringLiteral("Provider=SQLite;Data Source=%1;Create=Yes").arg(path));
    ado::createDemoDatabase(cnn, QStringLiteral(BRENVAT_SOURCE_DIR "/demo"));
    cnn.Close();
}

void check(int rc, sqlite3* db, const char* what)
{
    // DONE and ROW are sqlite3_step's successes, so its result can be passed here directly.
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "%s: %s\n", what, sqlite3_errmsg(db));
        std::exit(1);
    }
}

sqlite3* openRaw(const QString& path, int flags)
{
    sqlite3* db = nullptr;
    check(sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr), db, qPrintable(path));
    ado::detail::registerSqliteFunctions(db);
    return db;
}

sqlite3_stmt* prepare(sqlite3* db, const char* sql)
{
    sqlite3_stmt* st = nullptr;
    check(sqlite3_prepare_v2(db, sql, -1, &st, nullptr), db, sql);
    return st;
}

double median(std::vector<double> values)
{
    // Works on its own copy, which it reorders. The list must not be empty; an even count gives
    // the upper middle, so 1, 2, 3, 4 gives 3.
    std::nth_element(values.begin(), values.begin() + std::ptrdiff_t(values.size() / 2), values.end());
    return values[values.size() / 2];
}

} // namespace bench
