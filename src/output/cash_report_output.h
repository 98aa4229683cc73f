#pragma once

#include <QString>

namespace output {

// Registers the report output with the cash report window for the rest of the process.
void registerCashReportOutput();

// The printer named when the computer has none: it writes each print into a PDF file of the data folder.
inline const QString PdfPrinterName = QStringLiteral("PDF");

// What the program does at start-up for the cash report window: registers its report output and gives the
// printing object the computer's printers, or the PDF printer when there are none. Once per process.
void installCashReportOutput();

} // namespace output
