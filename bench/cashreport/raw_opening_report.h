#pragma once

#include <QString>

#include <sqlite3.h>

class QIODevice;

// The cash report with opening balances drawn by hand with QPainter on QPdfWriter from the ledger rows of one
// session, desk and unit, as a program without the report engine would: the same query in SQLite's form, read
// twice as a stream (once to count the pages for "Página X de Y", once to draw), the same bands, positions,
// fonts and page breaks. The engine is measured against it.
namespace bench {

struct OpeningReportTexts {
    QString titulo, empresa, parametros;
};

void writeRawOpeningReport(sqlite3* db, const QByteArray& key, const OpeningReportTexts& texts, QIODevice& out);

} // namespace bench
