#pragma once

#include <QString>

#include <cstdint>

// The session start of the program: command line, main and statistics connections, login check and the
// session's rows of CONTROL_ACCESO. Everything runs on the user-interface thread.
namespace ModGlobal {

// The program's help file.
inline QString gArchivoAyuda;

// Opens the session: reads `Linea` (the process's command line when empty; with `UltimoValor`, an empty line
// is taken from the station's section of Osmirel.INI), connects with `ConnString` when given (filled for an
// Oracle server when empty) and cursor location `lCursor`, checks the user with up to three rounds of the
// login window and records the entry row. Returns only with a logged-in session: every other outcome ends
// the program (sys::endProgram) after noting why in ZRERR.LOG.
void VerificaConexion(bool UltimoValor, const QString& Linea, QString& ConnString, std::int32_t lCursor);
inline void VerificaConexion(bool UltimoValor = false, const QString& Linea = {}, const QString& ConnString = {},
                             std::int32_t lCursor = 3)
{
    QString connString = ConnString;
    VerificaConexion(UltimoValor, Linea, connString, lCursor);
}

// Opens the statistics database (ModGlobal::gDBSecundaria) on the main server and sets gTimeOut from its
// "TimeOut" setting (45 seconds when it is missing, zero or the database does not open).
void VerificaConexionZR();

// The address part of "name/address:port": what follows the first "/", cut before the first ":".
QString ObtieneIP(const QString& Servidor);

// Whether the application user may log in with `Password` (a row of TA_USUARIOS for this suite, password
// compared in any case). Sets gUsuarioLogeado and the administrator flags on success. Traps nothing.
bool UsuarioValido(const QString& Usuario, const QString& Password);

// Records an entry row in CONTROL_ACCESO for `Formulario` (the running program when empty) and makes its ID
// the session number. Failing steps are passed over.
void RegistraIngresoTarea(const QString& Formulario);

// Stamps the exit time on the session's entry row while it has none; an error shows its description.
void RegistraEgresoAcceso();

// The station key: upper-case computer name, "|", upper-case user name, at most 50 characters.
QString ClaveEstacion();

} // namespace ModGlobal
