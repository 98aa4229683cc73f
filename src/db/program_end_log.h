#pragma once

#include <QString>

namespace db {

// While the program runs, ending it (sys::endProgram) first appends a line to the database class's
// ZRERR.LOG and closes the connections of the process-wide DB_Dll instances, rolling back any open
// transaction. The line names the reason noted last, if any: the routine that met the failure, what
// happened and the user's answer (0 for none).
void noteProgramEndReason(const QString& routine, const QString& reason, int answer);

} // namespace db
