#pragma once

#include "platform/report/definition.h"

namespace report {

// The newest definition format this engine reads (root element <report version="1">).
constexpr int DefinitionVersion = 1;

// Reads a definition file. Throws VbError DefinitionError for a missing file, a binary file of
// another engine, a newer version or a malformed file, and FormulaError for a formula that does
// not compile.
Definition readDefinitionFile(const QString& path);
Definition readDefinition(const QByteArray& xml, const QString& origin, const QString& folder);

} // namespace report
