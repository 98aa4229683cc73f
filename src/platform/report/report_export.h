#pragma once

#include "platform/report/report.h"

namespace report {

// Export types as the program numbers them.
enum ExportType : long {
    ExportSavedDocument = 7, // our saved document: reopens without a database
    ExportRtf = 15,
    ExportHtml = 22,
    ExportSpreadsheet = 25, // an XLSX workbook
    ExportPdf = 31,
};

// Writes laid-out pages as PDF, HTML, RTF or XLSX. Throws VbError ExportError for another type
// or a file that cannot be written.
void writeDocument(const Document& doc, long type, const QString& path);

// Runs the report and writes it in `type`, the saved document included.
void exportReport(Report& report, DataProvider& provider, long type, const QString& path);

// Reopens a saved document and writes it in `type`, with no database.
void exportSavedDocument(const QString& source, long type, const QString& path);

} // namespace report
