#pragma once

#include <QString>

#include <optional>

namespace session {

// The program's arguments (without the program's name) joined by blanks: the raw command line the
// start-up reads.
QString commandLine();

// Sets the command line for a scope (tests).
class ScopedCommandLine {
public:
    explicit ScopedCommandLine(const QString& line);
    ~ScopedCommandLine();
    ScopedCommandLine(const ScopedCommandLine&) = delete;
    ScopedCommandLine& operator=(const ScopedCommandLine&) = delete;

private:
    std::optional<QString> previous_;
};

// The session variables the command line sets (ModGlobal::gParametroAdicional, gMenu, gUsuarioLogeado,
// gPassword, gCaja).
struct CommandLineSession {
    QString parametroAdicional;
    QString menu;
    QString usuarioLogeado;
    // "* *" stands for the password stored for the user.
    QString password;
    QString caja;
};

// What the command line of the suite's programs gives: the connection of the line and the session.
struct CommandLineValues {
    QString server;
    QString database;
    QString user;
    QString password;
    CommandLineSession session;
    // session.password is the marker "* *" because the line asked for the stored password.
    bool storedPassword = false;
};

// Reads " ; @server=S; @dbname=D; @usuario=U; @Password=P; @ParametroAdicional=T; korva@ ;
// @UsuarioLogeado = U; @Caja=C;". Each name is found at its first occurrence in any case (also at the start of
// a longer name); its value runs to the first ";" after it, loses every "=" and is trimmed. An item without
// ";" keeps what `before` holds (empty for the line's fields), except "@ParametroAdicional", which takes the
// 19 characters after its name. A missing "@Caja" gives "1"; a blank logged user takes the line's user; a
// "@Password" equal to the database (any case) gives "* *" only when `storedPasswordAllowed`. An "ENC:"
// password is deciphered (VbError when it does not decipher with this installation's key).
CommandLineValues readCommandLine(const QString& line, const CommandLineSession& before, bool storedPasswordAllowed);

// A server that begins with "#" names an Oracle server: the "#" goes, and an empty `connString` becomes the
// Oracle provider's string for the line's database, user and password.
void applyOracleServer(CommandLineValues& line, QString& connString);

} // namespace session
