#pragma once

#include "platform/ado/connection.h"

#include <QString>

namespace ado {

// Runs a file of statements (UTF-8) on the connection. Raises VbError 53 when the file cannot
// be read, and the connection's errors when a statement fails.
void executeScriptFile(Connection& cnn, const QString& path);

// Creates the demo schema and loads the demo data (schema.sql and data.sql of `demoFolder`)
// into the open, empty database of `cnn`.
void createDemoDatabase(Connection& cnn, const QString& demoFolder);

} // namespace ado
