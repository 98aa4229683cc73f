#include "platform/report/printer_output.h"

#include "platform/report/page_painter.h"
#include "platform/report/report_error.h"

#include <QPainter>
#include <QPrinter>

namespace report {

void printDocument(const Document& doc, QPrinter& printer)
{
    printer.setFullPage(true);
    printer.setDocName(doc.name);
    if (!doc.pages.empty())
        printer.setPageSize(pageSizeOf(doc.setup, doc.pages.front(), QPageSize::FuzzyMatch));
    QPainter painter;
    if (!painter.begin(&printer))
        throw reportError(ExportError, QStringLiteral("No se puede imprimir en %1").arg(printer.printerName()));
    const double scale = printer.resolution() / 1440.0;
    for (size_t i = 0; i < doc.pages.size(); ++i) {
        if (i > 0) {
            printer.setPageSize(pageSizeOf(doc.setup, doc.pages[i], QPageSize::FuzzyMatch));
            printer.newPage();
        }
        painter.save();
        painter.scale(scale, scale);
        paintPage(painter, doc.pages[i]);
        painter.restore();
    }
    painter.end();
}

} // namespace report
