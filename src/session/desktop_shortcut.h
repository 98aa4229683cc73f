#pragma once

#include <QString>

namespace session {

// Puts on the user's desktop a shortcut named `title` that starts `executable` with `arguments` as one
// argument (a .desktop entry on Linux, a .lnk on Windows). False, writing nothing, when one of that name
// exists already. Throws VbError when it cannot be written.
bool crearAccesoDirecto(const QString& title, const QString& executable, const QString& arguments);

// The desktop entry's Exec value for the program and its single argument, quoted by the Desktop Entry rules.
QString desktopExec(const QString& executable, const QString& argument);

// The shortcut file that crearAccesoDirecto writes for this title.
QString accesoDirectoPath(const QString& title);

} // namespace session
