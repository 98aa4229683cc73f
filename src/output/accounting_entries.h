#pragma once

#include "core/variant.h"

#include <QString>

namespace ast {

// What printing one accounting entry hands to the printing object.
struct TrabajoAsiento {
    QString reporte;
    QString subreporte1;
    QString seleccion;
    int destino = 0;
};

// The report, first sub-report, selection formula and destination of one entry: by type, branch,
// number and letter when the period is 0 (or blank), and with the period, operating month and entry
// number otherwise. The cost-centre layout wins over the 80 mm one.
TrabajoAsiento ArmaTrabajoAsiento(const QString& TC, const QString& Sucursal, const QString& Numero,
                                  const QString& Letra, const QString& MesOperativo, const QString& NumeroAsiento,
                                  const core::Variant& Periodo, bool ConCentroCosto, bool APantalla, bool Formato80mm);

// Prints one entry through ModGlobal::gImpresion() with the company name and the entry options.
// Failures of the printing object throw core::VbError.
void ImprimeAsiento(const QString& TC, const QString& Sucursal, const QString& Numero, const QString& Letra,
                    const QString& MesOperativo, const QString& NumeroAsiento, const core::Variant& Periodo,
                    bool ConCentroCosto, bool APantalla, bool Formato80mm);

} // namespace ast

namespace ModGlobal {

// Shows on the screen every entry of the voucher dated `Fecha` (a day, dd/mm/yyyy), in the standard or
// the cost-centre layout. A blank date matches no entry and shows nothing; any other text that is not a
// date throws core::VbError 13.
void ImprimeAsientosCpte(const QString& TC, const QString& IdComprobante, const QString& Fecha, bool ConCentroCosto);

} // namespace ModGlobal
