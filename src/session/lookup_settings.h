#pragma once

#include <QString>

namespace session {

// What the start-up sets for the lookup engine; the engine copies it when it is created.
struct LookupSettings {
    // The connection string of the engine's own queries.
    QString gConnString;
    // The engine takes its lookup definitions from the lookup-mask file.
    bool gUsarMascarasConsultas = false;
    // Full path of the lookup-mask file.
    QString gRutaMascaraConsultas;
};

LookupSettings& lookupSettings();

} // namespace session
