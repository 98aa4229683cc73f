/*
 * Turns a laid-out document into a PDF by painting its pages in turn on a PDF writer, each with
 * its own paper size. The path form writes to a replacement file and commits it only once the
 * whole PDF is painted, so an exception on the way skips the commit.
 */
#include "platform/report/pdf_export.h"

#include "platform/report/page_painter.h"
#include "platform/report/report_error.h"

#include "core/file_replacement.h"

#include <QPainter>
#include <QPdfWriter>

namespace report {

void writePdf(const Document& doc, QIODevice& device)
{
    QPdfWriter writer(&device);
    writer.setResolution(1440); // one device unit per twip
    writer.setCreator(QStringLiteral("Brenvat"));
    writer.setTitle(doc.name);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    // Beginning the painter opens the first page, so its size must be set before that. Later sizes
    // are likewise set before newPage.
    if (!doc.pages.empty())
        writer.setPageSize(pageSizeOf(doc.setup, doc.pages.front(), QPageSize::ExactMatch));
    QPainter painter;
    if (!painter.begin(&writer))
        throw reportError(ExportError, QStringLiteral("No se puede escribir el PDF del reporte %1").arg(doc.name));
    for (size_t i = 0; i < doc.pages.size(); ++i) {
        if (i > 0) {
            writer.setPageSize(pageSizeOf(doc.setup, doc.pages[i], QPageSize::ExactMatch));
            writer.newPage();
        }
        paintPage(painter, doc.pages[i]);
    }
    painter.end();
}

void writePdf(const Document& doc, const QString& path)
{
    core::FileReplacement file(path);
    if (!file.open())
        throw reportError(ExportError, QStringLiteral("No se puede crear %1").arg(file.errorString()));
    writePdf(doc, file.device());
    if (!file.commit())
        throw reportError(ExportError, QStringLiteral("No se puede escribir %1").arg(file.errorString()));
}

} // namespace report
