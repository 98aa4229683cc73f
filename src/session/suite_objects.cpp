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
    // Read through gDB() at each run: its connection object is replaced when the database is chosen again.
    [[maybe_unused]] static const bool wired = [] {
        impresion.setReportData([] { return std::make_unique<report::AdoProvider>(gDB().reportData()); });
        return true;
    }();
    return impresion;
}

} // namespace ModGlobal
