#pragma once

#include "cash_report_run.h"

#include <QString>

#include <sqlite3.h>

#include <climits>

class QIODevice;

// The raw anchor of the cash report's detail (RP_CobrVdor): the same query through sqlite3 and the same lines,
// method totals, grand total and pages drawn by hand with QPainter on QPdfWriter.
namespace bench {

// Reads the entries of the period, counts the pages and draws pages 1 to `lastPage`; the number of pages.
int writeRawDetailReport(sqlite3* db, const CashPeriod& period, const QString& parametros, QIODevice& out,
                         int lastPage = INT_MAX);

} // namespace bench
