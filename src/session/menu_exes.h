#pragma once

#include <QString>

// Starting the suite's other programs with the current session on their command line, and opening
// addresses: the browser (and through it the web back office) and the suite's local web application.
namespace ModGlobal {

// Starts or opens `Destino` ("SHELL:" + a program of the program folder, a path with "\", "msedge ...",
// the local web application's address). `ParametroAdicional` holding a blank becomes the text after its
// first blank, for the caller too. `Resultado` gets the started program's id, 1 for an address handed
// on, and stays as it was when nothing started ("Opcion no Implementada!" follows unless the browser
// message did). Errors go to the error report ("MenuExes").
void MenuExes(const QString& Destino, QString& ParametroAdicional, long& Resultado);

// Opens the browser with the parameters after "msedge "; True when it started.
bool AbrirEnEdge(const QString& Comando);
// The browser program: [Navegador] Comando of Osmirel.INI, else msedge.exe under ProgramFiles,
// ProgramFiles(x86) or LocalAppData, else empty text.
QString RutaEdge();
// Opens an address or file with its associated program, telling the user when it cannot.
void AbrirUrl(const QString& Url);

} // namespace ModGlobal
