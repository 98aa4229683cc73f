/*
 * Holds process-wide settings as plain inline variables, so all source files that include this
 * header share one instance of each. Nothing here checks, locks or announces a change: a reader
 * gets whatever was assigned last, or the initial value if it runs before the load.
 */
#pragma once

#include "core/currency.h"

#include <QString>

#include <cstdint>

// The suite's shared settings that the settings load fills from TA_CONFIGURACION and the user's row;
// until then they hold False, empty text or 0.
namespace ModGlobal {

inline bool gMostrarStockEnConsultas = false;
// The text settings have no initializer and start as null strings, for which isEmpty() is true.
inline QString gTituloClientes;
inline QString gTituloProveedores;
inline QString gArchivoDocTareas;
inline bool gExigeClaveConsultaLikeArticulos = false;
inline bool gUsaConsultaLike = false;
// Kept as text despite being a quantity of decimals: arithmetic needs a conversion, which must
// cope with the empty text present before the load.
inline QString gCantidadDecimales;
inline bool gSSConfidencialidad = false;
inline bool gUsaMultilesMonedas = false;
inline bool gUsaFacturaProforma = false;
inline bool gUsaCCosto = false;
inline bool gUsaStkStockUdKg = false;
inline QString gClasePUsa;
inline QString gUnidadMedidaM3;
inline QString gUnidadMedidaBL;
inline QString gUnidadMedidaKG;
// Sixteen bits wide, so larger values must be checked against 32767 before they are assigned.
inline std::int16_t gPeriodo = 0;
inline bool gRazonSocialPorUneg = false;
inline bool gValidaCodigoBarra = false;
inline bool gMasUsadasCargadas = false;
inline bool gModuloOrdenDeTrabajo = false;
inline bool gVModificaCPrecio = false;
inline bool gCModificaCPrecio = false;
inline bool gMaderera = false;
inline QString gMadTiras;
inline QString gMadP2;
inline QString gMadML;
inline QString gMadM2;
inline QString gMadHojas;
inline QString gMadMLP2;
inline QString gMadM2P2;
inline QString gMadMLM2;
inline QString gCuentaCtroDist;
// These two rely on the default constructor of core::Currency for their starting value.
inline core::Currency gMaxDto;
inline core::Currency gMaxDtoProforma;
inline bool gPideClaveStockNeg = false;
inline bool gPideClaveMarkUpBase = false;
inline bool gPideClaveLimiteCredito = false;
inline bool gSSBloqueoActivo = false;
inline bool gUtilizarFechaDia = false;
inline bool gAsignacionAutomaticaDeLoteING = false;
inline bool gAsignacionAutomaticaDeLoteINGOP = false;
// The number and the text after it are separate variables: assigning one does not update the
// other.
inline std::int16_t gCondicionIva = 0;
inline QString gCondicionIvaTexto;
inline QString gTopDefault;

} // namespace ModGlobal
