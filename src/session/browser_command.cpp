/*
 * Turns the configured browser command into the path of an existing program, using the search path
 * for a bare name and a case-blind file lookup for a path.
 */
#include "session/browser_command.h"

#include "session/suite_objects.h"

#include "core/paths.h"
#include "core/text.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace session {

QString configuredBrowser()
{
    const QString command = core::trim(ModGlobal::gIni().LeeValor(
        QStringLiteral("Osmirel.INI"), QStringLiteral("Navegador"), QStringLiteral("Comando"), {}));
    if (command.isEmpty())
        return {};
    if (!command.contains(u'/') && !command.contains(u'\\'))
        return QStandardPaths::findExecutable(command);
    const std::optional<QString> found = core::findPathNoCase(core::normalizeSeparators(command));
    // A folder found under that name counts as no browser.
    return found && QFileInfo(*found).isFile() ? *found : QString();
}

} // namespace session
