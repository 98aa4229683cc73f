#pragma once

#include <QString>

namespace Def_QConsulta {

// The columns a lookup of `Tabla` shows, returns and sorts by, from the suite's naming rules; a name no
// rule covers leaves the three as the caller gave them. With `Ejecutar` it also runs a list lookup of
// "select <shown>,<key> from <Tabla> <Complemento>" and `CampoDevuelto` receives the chosen key, "" when
// nothing was chosen. `Complemento` is SQL the caller writes: values in it must be quoted by the caller.
void DefineConsultaTabla(const QString& Tabla, QString& CampoMuestra, QString& CampoDevuelto, QString& CampoOrden,
                         bool Ejecutar, const QString& Complemento);

} // namespace Def_QConsulta
