#pragma once

#include "output/voucher_printing.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

namespace output {

// One report run of a voucher print, with the arguments the printing object receives.
struct CorridaReporte {
    QString Reporte;
    QStringList CamposOrden;
    QString Seleccion;
    // f1 to f5; a formula not given stays unset.
    std::array<std::optional<QString>, 5> Formulas;
    std::array<QString, 3> Subreportes;
};

// The second half of ImprimirComprobante: the destination (the caller's, or the type's configured one), the
// printer check with its Retry / Screen / Cancel box, then the order ticket, the configured copies (one form per
// copy, ORIGINAL / DUPLICADO / TRIPLICADO) or the single form the caller names, the category prints of an NP,
// and AjusteFinal 30 on the printing object. Failing steps go to the procedure's error report; Cancel in the
// printer box and any answer but Retry or Ignore end the run at once, without AjusteFinal.
void CorridaImpresion(ComprobantePreparado& prep, ParametrosCorrida& args);

// Where the runs go: the printing object gImpresion() unless a ScopedEjecutorReporte is in place.
using EjecutorReporte = std::function<void(const CorridaReporte&)>;

// Replaces where the report runs go for its lifetime (tests).
class ScopedEjecutorReporte {
public:
    explicit ScopedEjecutorReporte(EjecutorReporte run);
    ~ScopedEjecutorReporte();
    ScopedEjecutorReporte(const ScopedEjecutorReporte&) = delete;
    ScopedEjecutorReporte& operator=(const ScopedEjecutorReporte&) = delete;

private:
    EjecutorReporte previous_;
};

} // namespace output
