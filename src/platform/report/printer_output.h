#pragma once

#include "platform/report/page_model.h"

class QPrinter;

namespace report {

// Prints on the printer as it is set up (name, output file, page range, copies, collation), each page
// at its own size. Copies the printer cannot make itself are printed here. Throws VbError ExportError
// when the printer cannot start or the range holds no page.
void printDocument(const Document& doc, QPrinter& printer);

} // namespace report
