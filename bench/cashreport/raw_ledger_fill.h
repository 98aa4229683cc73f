#pragma once

#include <QByteArray>

#include <sqlite3.h>

// The ledger rows a fill writes, written as a program without the database layer would: the same grouped
// opening queries and the same movement query in SQLite's own form, one transaction, prepared statements with
// bound values. The program's fill is measured against it.
namespace bench {

struct RawFillRequest {
    QByteArray key;        // the session key of the rows
    QByteArray from, to;   // ISO dates of the period, "2026-03-01"
    QByteArray desk, unit; // the opening groups read; empty: every desk or unit
};

void rawLedgerFill(sqlite3* db, const RawFillRequest& request);

} // namespace bench
