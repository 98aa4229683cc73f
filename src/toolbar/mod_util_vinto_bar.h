#pragma once

#include <QString>

// The toolbars' settings in the suite's settings file "osmirel.ini": the user and database of the
// context, the styles section and the style number. Every lookup reads the file again.
namespace ModUtilVintoBar {

// The path trimmed, with "\" added unless it already ends in "\" or "/"; an empty path stays empty.
QString AgregaBarraFinal(const QString& path);

// The user of the context: USERNAME, else "DEFAULT".
QString UsuarioEntorno();
// The database of the context: "@dbname" on the command line, else QTR_DBNAME, GDBNAME, DBNAME, else
// "DEFAULT".
QString BaseEntorno();

// The value of "name=value" on the program's command line, "" when absent.
QString ParametroLinea(const QString& name);
// The same on a given command line.
QString ParametroLinea(const QString& commandLine, const QString& name);

// A bare file name lies in the program folder; "" for a blank name.
QString RutaIni(const QString& fileName);
// The stored value, else the default (missing file, section or key, or an empty value).
QString LeeIni(const QString& file, const QString& section, const QString& key, const QString& defaultValue);

// The section's "Styles" number when it is 0..99, else -1.
int EstiloDeSeccion(const QString& file, const QString& section);
// The first section whose name ends in "Styles", else "".
QString PrimeraSeccionStyles(const QString& file);
// The styles section for a user and a database, or "".
QString SeccionEstilos(const QString& file, const QString& user, const QString& database);
// The bar style 1..5 for a user and a database (either may be blank: the context's then).
int ObtieneEstiloBarra(const QString& user, const QString& database);
// A stored style number 0..4 as the style 1..5; anything else 2.
int MapeaEstilo(int stored);

} // namespace ModUtilVintoBar
