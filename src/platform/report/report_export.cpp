/*
 * Writes reports to files in the format chosen by a numeric type. Page formats need only the
 * laid-out document, whereas the saved document needs the queries of a run, so exportReport
 * records them on the way. Reopening a saved document replays those queries through the same
 * export path in place of a database.
 */
#include "platform/report/report_export.h"

#include "platform/report/pdf_export.h"
#include "platform/report/report_error.h"
#include "platform/report/saved_document.h"
#include "platform/report/spreadsheet_export.h"
#include "platform/report/text_exports.h"

#include "core/file_replacement.h"

namespace report {

namespace {

void writeBytes(const QByteArray& bytes, const QString& path)
{
    if (QString error; !core::replaceFile(path, bytes, &error))
        throw reportError(ExportError, QStringLiteral("No se puede escribir %1").arg(error));
}

} // namespace

void writeDocument(const Document& doc, long type, const QString& path)
{
    switch (type) {
    case ExportPdf: writePdf(doc, path); return;
    case ExportHtml: writeBytes(htmlDocument(doc), path); return;
    case ExportRtf: writeBytes(rtfDocument(doc), path); return;
    case ExportSpreadsheet: writeSpreadsheet(doc, path); return;
    // The saved document type ends here too, since it cannot be made from pages alone.
    default: throw reportError(ExportError, QStringLiteral("Tipo de exportación %1 no soportado").arg(type));
    }
}

void exportReport(Report& report, DataProvider& provider, long type, const QString& path)
{
    if (type == ExportSavedDocument) {
        RecordingProvider recording(provider);
        // Run for its queries: the pages are discarded, and the recorder holds what gets saved.
        report.run(recording);
        writeSavedDocument(report, recording.queries(), path);
        return;
    }
    // Checked before the run, so an unsupported type fails without querying the data source.
    if (type != ExportPdf && type != ExportHtml && type != ExportRtf && type != ExportSpreadsheet)
        throw reportError(ExportError, QStringLiteral("Tipo de exportación %1 no soportado").arg(type));
    writeDocument(report.run(provider), type, path);
}

void exportSavedDocument(const QString& source, long type, const QString& path)
{
    SavedDocument saved = readSavedDocument(source);
    ReplayProvider replay(std::move(saved.queries));
    exportReport(saved.report, replay, type, path);
}

} // namespace report
