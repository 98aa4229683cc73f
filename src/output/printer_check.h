#pragma once

#include <QString>

namespace ModGlobal {

// The printer name without its redirection suffix (the last parenthesised part when it holds "redir" in any
// case), trimmed. "Caja 1 (redirected 2)" gives "Caja 1"; "Caja (Copia 1)" stays as it is.
QString QuitaRedirImpresora(const QString& Impresora);

// True when a printer of that name is installed (any printer, for a blank name). The name matches a printer's
// name first as it is (trimmed, any case), then with the redirection suffix removed from both; only that second
// match sets `Dispositivo` and `Puerto` to the installed printer's name and port. Otherwise `Dispositivo` is
// the name as given and `Puerto` keeps the caller's value.
bool ImpresoraDisponible(const QString& Impresora, QString& Dispositivo, QString& Puerto);

} // namespace ModGlobal
