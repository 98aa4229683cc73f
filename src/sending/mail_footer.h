#pragma once

#include <QString>

namespace ModGlobal {

// Writes the mail footer "PiePag.htm" (ten lines, Windows-1252, CR LF) with the company name into the
// program's private temporary folder, replacing an older one, and sets `archivo` to its path. Errors are
// reported ("GeneraArchivoPie"): Retry repeats the step, Ignore goes on, any other answer leaves with
// `archivo` unchanged.
void GeneraArchivoPie(QString& archivo);

} // namespace ModGlobal
