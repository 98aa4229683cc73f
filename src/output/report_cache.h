#pragma once

#include <QString>

namespace output {

// The local copy of a report file in the folder "QTR_RPT_CACHE" under the program's temporary folder, so a
// report on a shared folder opens from the local disk. The copy is refreshed when it is missing, differs in
// size or is older than the file. Copies sit in a subfolder named after the file's folder, so two files of
// one name in different folders never stand in for each other. Returns the copy's path when a copy exists
// afterwards (even one that could not be refreshed, or whose file has gone), else `file`; with a blank TEMP
// variable the cache is not used at all and `file` comes back unchanged.
QString cachedReportFile(const QString& file);

} // namespace output
