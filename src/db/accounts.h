#pragma once

#include "platform/ado/recordset.h"

#include <QString>

namespace ModGlobal {

// Whether the account exists in MA_CUENTAS, looked up by Codigo or, with `PorCodigoOpcional`, by
// CodigoOpcional, and then by the other column when the first misses. `Codigo` becomes the account's
// code when it was found by CodigoOpcional; `PorCodigoOpcional` becomes True when the look-up by Codigo
// missed and the one by CodigoOpcional found it. `Registro` is left open on the last query (on the
// account when found), read-only when `SoloLectura`. Errors reach the caller.
bool ExisteCuenta(QString& Codigo, ado::Recordset& Registro, bool SoloLectura, bool& PorCodigoOpcional);

} // namespace ModGlobal
