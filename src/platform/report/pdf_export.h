#pragma once

#include "platform/report/page_model.h"

class QIODevice;

namespace report {

// Writes the pages as PDF with the report font embedded. The same document gives the same bytes
// apart from the creation date. Throws VbError ExportError when the file cannot be written.
void writePdf(const Document& doc, const QString& path);
void writePdf(const Document& doc, QIODevice& device);

} // namespace report
