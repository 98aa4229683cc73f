#pragma once

#include <QString>

#include <vector>

// CONSULTASLEN.TRV: the column widths (twips) of each looked-up table, one record per line,
// "TABLE","w1|w2|...|" in Windows-1252 with CRLF line ends. Shared with the suite's other programs that use
// the same folder. Read from the data folder, else the program folder; written to the data folder.
namespace lookup {

inline constexpr char16_t ColumnWidthFileName[] = u"CONSULTASLEN.TRV";

// Whether there is a file to read widths from.
bool columnWidthFileExists();

// Applies every record of `table` (names compared without case) in file order, so the last one counts:
// entry i sets column i. A record with fewer entries than columns, or an entry that is not a number, ends
// the reading; the columns set so far keep their widths. A missing or unreadable file changes nothing.
void applySavedWidths(const QString& table, std::vector<double>& widths);

// Rewrites the file with the other tables' records unchanged and in order and this table's record last.
// The new file is complete before it replaces the old one, and the rewrite holds a lock file so two
// programs saving at once do not lose each other's records. Throws core::VbError when it cannot write.
void saveWidths(const QString& table, const std::vector<double>& widths);

} // namespace lookup
