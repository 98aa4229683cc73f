#pragma once

#include <QString>

#include <cstdint>

// The session of the program: set by the start-up, the login window and the settings load, read by
// every subsystem, kept to the end of the process. Everything runs on the user-interface thread.
namespace ModGlobal {

// Station key: upper-case computer name, "|", upper-case user name, at most 50 characters.
inline QString gPcUsuario;
// The application user of the session (a NOMBRE of TA_USUARIOS).
inline QString gUsuarioLogeado;
// The user's password; during the start-up "* *" stands for the password stored for the user.
inline QString gPassword;
inline bool gEsAdministrador = false;
// The cash desk.
inline QString gCaja;
// The additional parameter of the command line, interpreted by the program that was started.
inline QString gParametroAdicional;
inline QString gMenu;
// Session number: ID of the latest CONTROL_ACCESO entry row recorded by this process.
inline std::int32_t gIdControlAcceso = 0;
// Connection text handed to the report engine: "DSN=" database "; UID=" login "; PWD=" password.
inline QString gCadenaODBC;
// Command timeout of the main connection, in seconds.
inline std::int16_t gTimeOut = 0;
inline double gFlatToolbars = 0;
// Background and text colour of a focused text box (0x00BBGGRR).
inline std::int32_t gColorFondo = 0;
inline std::int32_t gColorLetra = 0;
// The user's business unit.
inline QString gUnidadNegocio;

} // namespace ModGlobal
