#pragma once

#include "platform/suite/archivo_ini.h"
#include "platform/suite/dll_print.h"
#include "platform/suite/entorno.h"
#include "platform/suite/utilidades.h"

// The suite library's process-wide objects, each created on first use and kept to the end of the process.
namespace ModGlobal {

KorvaVinto2::Utilidades& gUtil();
KorvaVinto2::Entorno& gEntorno();
KorvaVinto2::ArchivoIni& gIni();
// Reports read through the main connection, the one gDB() holds at the time of the call.
DLL_Print& gImpresion();

} // namespace ModGlobal
