#pragma once

#include "core/step_runner.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

namespace output {

// What the preparation of one voucher print leaves for the print run.
struct ComprobantePreparado {
    QString TC;
    QString IdComprobante;
    // The report key as the caller passed it, and the report file (or key) chosen for the voucher.
    QString ReporteLlamada;
    QString Reporte;
    // The files of the first to the fourth copy in elements 1 to 4; empty for types that look no report up.
    QStringList Copias{QString(), QString(), QString(), QString(), QString()};
    // "name = 'value'" texts handed to the printing object, always ending with one empty element.
    QStringList Formulas{QString()};
    QString NombreEmpresa;
    QString Cuit;
    QString InicioActividades;
    QString IngresosBrutos;
    QString CondicionIva;
    QString DireccionEmpresa;
    // The type's printer settings: "printer|port", the copies and the default destination text.
    QString Impresora;
    std::int16_t CantidadCopias = 0;
    QString DestinoDefault;
    bool Electronico = false;
    bool Stock = false;
};

// The caller's parameters that the print run reads and sets.
struct ParametrosCorrida {
    QStringList& CamposOrden;
    QString& Seleccion;
    std::int16_t& DestinoImpresion;
    const QString& Formulario;
};

// The print run that follows the preparation, run as its last step; a VbError it lets out goes to the
// procedure's error report. It is CorridaImpresion unless another is set; setting an empty one puts it back.
using CorridaComprobante = std::function<void(ComprobantePreparado&, ParametrosCorrida&)>;
void setCorridaComprobante(CorridaComprobante run);

// The procedure's error report ("ImprimirComprobante"): Retry and Ignore come back as they are, every other
// answer as 0, which ends the procedure. The print run hands its own failing steps to it as well.
int respuestaErrorImprimirComprobante(const core::VbError& error);

} // namespace output

namespace ModGlobal {

// Prints or exports one voucher through gImpresion(): the accounting entries only for accounting types
// (and "NCPE", "RN", or `SoloAsientos`), otherwise the company, tax and payment formulas, the selection, the
// sort field and the report files of the voucher type, then the print run. `Seleccion`, element 0 of
// `CamposOrden`, `DestinoImpresion` and `SoloAsientos` come back changed. Values written between quotes in the
// selection are formula literals; failures are reported ("ImprimirComprobante") and answered.
void ImprimirComprobante(const QString& TC, const QString& IdComprobante, const QString& IdComplemento, QString Reporte,
                         QStringList& CamposOrden, QString& Seleccion, QStringList& FormulasExtra,
                         std::int16_t& DestinoImpresion, bool& SinFiltroComprobante, QString& FechaAsiento,
                         QString& Formulario, bool& SoloAsientos, bool& UnaCopia);

} // namespace ModGlobal
