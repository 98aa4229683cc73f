/*
 * Gives the executable's base name, cutting only the last extension: "app.v2.exe" gives "app.v2".
 */
#include "core/program_name.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace core {

QString programName()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

} // namespace core
