#include "session/suite_objects.h"

#include "db/db_dll.h"

namespace ModGlobal {

KorvaVinto2::Utilidades& gUtil()
{
    static KorvaVinto2::Utilidades util;
    return util;
}

KorvaVinto2::Entorno& gEntorno()
{
    static KorvaVinto2::Entorno entorno;
    return entorno;
}

KorvaVinto2::ArchivoIni& gIni()
{
    static KorvaVinto2::ArchivoIni ini;
    return ini;
}

DLL_Print& gImpresion()
{
    static DLL_Print impresion;
    // gDB()'s connection object is replaced when the database is chosen again: point at the present one.
    impresion.setConnection(&gDB().gCnn.get());
    return impresion;
}

} // namespace ModGlobal
