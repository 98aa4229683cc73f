#pragma once

#include <QString>

namespace ModGlobal {

// The recipients of a voucher mail: the account's contacts flagged for payments and receipts that are
// flagged for the voucher's kind too (payments and receipts, work orders "OT", purchase orders "OC", any
// address for other types), else the account's own address in MA_CUENTASADIC; addresses joined by ";", none
// at the end, empty when none is known. Errors reach the caller.
QString ObtieneMailsCpte(const QString& TC, const QString& Cuenta);

} // namespace ModGlobal
