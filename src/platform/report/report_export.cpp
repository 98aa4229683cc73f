#include "platform/report/report_export.h"

#include "platform/report/pdf_export.h"
#include "platform/report/report_error.h"
#include "platform/report/saved_document.h"
#include "platform/report/spreadsheet_export.h"
#include "platform/report/text_exports.h"

#include <QFile>

namespace report {

namespace {

void writeBytes(const QByteArray& bytes, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() || !file.flush())
        throw reportError(ExportError, QStringLiteral("No se puede escribir %1: %2").arg(path, file.errorString()));
}

} // namespace

void writeDocument(const Document& doc, long type, const QString& path)
{
    switch (type) {
    case ExportPdf: writePdf(doc, path); return;
    case ExportHtml: writeBytes(htmlDocument(doc), path); return;
    case ExportRtf: writeBytes(rtfDocument(doc), path); return;
    case ExportSpreadsheet: writeSpreadsheet(doc, path); return;
    default: throw reportError(ExportError, QStringLiteral("Tipo de exportación %1 no soportado").arg(type));
    }
}

void exportReport(Report& report, DataProvider& provider, long type, const QString& path)
{
    if (type == ExportSavedDocument) {
        RecordingProvider recording(provider);
        report.run(recording);
        writeSavedDocument(report, recording.queries(), path);
        return;
    }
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
