#pragma once

#include <QString>

namespace ModGlobal {

// The company data of business unit `Unidad`: from the unit's row and its per-unit settings when the unit
// has a tax number, else from the company-wide settings; the point of sale always from the unit's row.
// Sets gCondicionIvaTexto, then gCondicionIva (VbError when the VAT condition is not a 16-bit number).
void ObtieneDatosEmpresa(const QString& Unidad, QString& RazonSocial, QString& Cuit, QString& InicioActividades,
                         QString& IngresosBrutos, QString& CondicionIva, QString& PuntoVenta, QString& Domicilio);

} // namespace ModGlobal
