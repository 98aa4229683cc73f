/*
 * Prints the chosen pages of a document. The range, copies and collation set on the printer first
 * become a flat list of 0-based page indexes, which is then painted one sheet at a time, each with
 * its own paper size and scaled from twips to the printer's dots.
 */
#include "platform/report/printer_output.h"

#include "platform/report/page_painter.h"
#include "platform/report/report_error.h"

#include <QPainter>
#include <QPrinter>

namespace report {

namespace {

// The pages to print, in order, copies included.
std::vector<size_t> printOrder(const Document& doc, const QPrinter& printer)
{
    const int count = int(doc.pages.size());
    int first = 1, last = count;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        // With five pages, a range of 2 to 9 becomes 2 to 5, while 7 to 9 leaves first above last
        // and so an empty list.
        first = std::max(1, printer.fromPage());
        last = std::min(count, printer.toPage() > 0 ? printer.toPage() : count);
    }
    // A printer that makes the copies itself gets each page once.
    const int copies = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
    std::vector<size_t> order;
    // Two copies of pages 1 and 2 come out as 1 2 1 2 when collated, otherwise as 1 1 2 2.
    if (printer.collateCopies()) {
        for (int c = 0; c < copies; ++c)
            for (int p = first; p <= last; ++p)
                order.push_back(size_t(p - 1));
    } else {
        for (int p = first; p <= last; ++p)
            order.insert(order.end(), size_t(copies), size_t(p - 1));
    }
    return order;
}

} // namespace

void printDocument(const Document& doc, QPrinter& printer)
{
    const std::vector<size_t> order = printOrder(doc, printer);
    if (order.empty())
        throw reportError(ExportError, QStringLiteral("No hay páginas para imprimir en el rango elegido"));
    // Puts the origin at the paper's corner instead of the printable area's, as the items'
    // positions expect.
    printer.setFullPage(true);
    printer.setDocName(doc.name);
    printer.setPageSize(pageSizeOf(doc.setup, doc.pages[order.front()], QPageSize::FuzzyMatch));
    QPainter painter;
    if (!painter.begin(&printer))
        throw reportError(ExportError, QStringLiteral("No se puede imprimir en %1").arg(printer.printerName()));
    // At 600 dots per inch, 1440 twips become 600 dots.
    const double scale = printer.resolution() / 1440.0;
    for (size_t i = 0; i < order.size(); ++i) {
        const Page& page = doc.pages[order[i]];
        if (i > 0) {
            printer.setPageSize(pageSizeOf(doc.setup, page, QPageSize::FuzzyMatch));
            printer.newPage();
        }
        // Without the save and restore, each page's scale would multiply the one before.
        painter.save();
        painter.scale(scale, scale);
        paintPage(painter, page);
        painter.restore();
    }
    painter.end();
}

} // namespace report
