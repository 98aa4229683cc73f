#pragma once

#include <QString>

namespace ModGlobal {

// Loads the settings the suite's windows consult most (general group of the configuration table), the
// session user's own columns, the focus colours (writing defaults back when the two are equal), the
// company's VAT condition and the default row limit into the session globals. `Carpeta` is the program's
// folder with its trailing backslash. Every failing step is passed over, leaving its global as it was.
void CfgMasUsadas(const QString& Carpeta);

} // namespace ModGlobal
