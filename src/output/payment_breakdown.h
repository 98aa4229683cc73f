#pragma once

#include "core/currency.h"

#include <QString>

namespace ModGlobal {

// How a voucher was paid, for its printed footer: the payment lines of the entry of the first collection
// receipt applied to it (type "CBFP" for an "FP" voucher, "CBCT" otherwise), summed per kind (cash, card,
// cheque, others; debit adds, any other side subtracts). A kind's description is the account description
// of its lines while its last line carries the same text as its first, else the generic word; a kind
// without lines stays 0 with an empty description. Database failures throw core::VbError.
void ObtieneMediosPagoCpte(const QString& TC, const QString& IdComprobante, core::Currency& ImporteEfectivo,
                           core::Currency& ImporteTarjeta, QString& DescripcionEfectivo, QString& DescripcionTarjeta,
                           QString& DescripcionOtros, core::Currency& ImporteOtros, QString& DescripcionCheque,
                           core::Currency& ImporteCheque);

} // namespace ModGlobal
