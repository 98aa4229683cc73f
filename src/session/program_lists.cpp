/*
 * Reads a comma-separated list from the installation settings, trims its entries and has the
 * utility object look for the running program's name among them.
 */
#include "session/program_lists.h"

#include "session/suite_objects.h"

#include "platform/suite/install_settings.h"

#include "core/program_name.h"
#include "core/text.h"

namespace session {

bool runningProgramIsListed(QStringView key)
{
    QStringList names = suite::installSettings().value(u"Programas", key).split(u',', Qt::SkipEmptyParts);
    for (QString& name : names)
        name = core::trim(name);
    return ModGlobal::gUtil().EstaEnLista(core::programName(), names);
}

} // namespace session
