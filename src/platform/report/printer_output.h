#pragma once

#include "platform/report/page_model.h"

class QPrinter;

namespace report {

// Prints every page on the printer as it is set up (name, output file), each page at its own size.
// Throws VbError ExportError when the printer cannot start.
void printDocument(const Document& doc, QPrinter& printer);

} // namespace report
