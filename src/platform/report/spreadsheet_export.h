#pragma once

#include "platform/report/page_model.h"

namespace report {

// Writes an XLSX workbook: one row per printed row (the page header once, no page footers) on the
// report's column grid (column_grid.h), each column as wide as its widest text, the rows down to the
// page header frozen; numbers as numbers with their number format, dates as dates.
// Throws VbError ExportError when the file cannot be written.
void writeSpreadsheet(const Document& doc, const QString& path);

} // namespace report
