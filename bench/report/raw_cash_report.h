#pragma once

#include "platform/report/data_table.h"

class QIODevice;

// The benchmark's cash report drawn by hand with QPainter on QPdfWriter, as a program without the
// report engine would: the same lines, group and page totals, "Página X de Y" footers and fonts.
// The engine is measured against it.
void writeRawCashReport(const report::DataTable& table, QIODevice& out);
