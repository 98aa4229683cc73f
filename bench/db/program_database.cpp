/*
 * Assigns a fresh DB_Dll before opening the file, so fields set by an earlier call do not linger.
 */
#include "program_database.h"

#include "db/db_dll.h"

namespace bench {

void openProgramDatabase(const QString& path)
{
    DB_Dll& db = ModGlobal::gDB();
    db = DB_Dll();
    db.gConnString = QStringLiteral("Provider=SQLite;Data Source=%1").arg(path);
    db.gCnn->Open(db.gConnString);
    db.gOpenFlag = true;
    db.gEsAdmin = true;
}

} // namespace bench
