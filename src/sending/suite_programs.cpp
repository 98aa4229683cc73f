/*
 * Matches the running program's name against an [Envio] setting, ruling out a blank setting first
 * so that it never matches.
 */
#include "sending/suite_programs.h"

#include "platform/suite/install_settings.h"

#include "core/program_name.h"
#include "core/text.h"

namespace sending {

bool runningProgramIs(QStringView key)
{
    const QString name = core::trim(suite::installSettings().value(u"Envio", key));
    return !name.isEmpty() && core::equalsNoCase(name, core::programName());
}

} // namespace sending
