#pragma once

#include <QString>

namespace session {

// The browser program that [Navegador] Comando of Osmirel.INI names (a path, or a program found on the
// search path), when it exists; empty text otherwise, for the desktop's default browser.
QString configuredBrowser();

} // namespace session
