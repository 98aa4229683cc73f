#pragma once

#include "core/currency.h"

#include <QString>

namespace output {

// How a voucher was paid, as ModGlobal::ObtieneMediosPagoCpte gives it.
struct MediosPagoCpte {
    QString DescripcionEfectivo;
    core::Currency ImporteEfectivo;
    QString DescripcionTarjeta;
    core::Currency ImporteTarjeta;
    QString DescripcionOtros;
    core::Currency ImporteOtros;
    QString DescripcionCheque;
    core::Currency ImporteCheque;
};

// The footer formula of invoices: "PieDePagina = '" + "Su pago: " (dropped when every description is blank, or
// when a legend is set and the amounts add up to 0) + each description and amount + the legend + "'". Amounts
// are plain decimal text, 0 as nothing; a legend beside a paid amount is set off by an arrow.
QString FormulaPieDePagina(const MediosPagoCpte& medios, const QString& leyenda);

} // namespace output
