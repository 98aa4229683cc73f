#pragma once

#include <QString>

namespace bench {

// Points the program's database object, afresh, at the SQLite file at `path`: open, with an administrator's
// rights.
void openProgramDatabase(const QString& path);

} // namespace bench
