#pragma once

#include "platform/report/page_model.h"

namespace report {

// Writes an XLSX workbook: one row per printed line (the page header once, no page footers),
// one column per text position; numbers as numbers with their number format, dates as dates.
// Throws VbError ExportError when the file cannot be written.
void writeSpreadsheet(const Document& doc, const QString& path);

} // namespace report
