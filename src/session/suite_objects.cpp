#include "session/suite_objects.h"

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

} // namespace ModGlobal
