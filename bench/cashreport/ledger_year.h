#pragma once

#include <QString>

// A year of a business's accounting entries on the payment-method accounts, for the ledger benchmarks.
namespace bench {

// The demo database at `path` with `movements` entries over the 313 working days of 2026 (Sundays skipped) and a
// tenth as many in 2025, before any period of 2026 asked for: five cash desks of unit 1 in turn, the five
// payment-method accounts, debits and credits, local currency.
void createLedgerYear(const QString& path, int movements);

// The cashier of the benchmarks: unit 1, desk 1, as the window's combos hold them.
inline const QString CashierDesk = QStringLiteral("   1 CAJA PRINCIPAL");
inline const QString CashierUnit = QStringLiteral("   1 CASA CENTRAL");

// The periods measured, as typed in the date boxes.
struct Period {
    const char* name;
    QString from, to;
};
inline const Period Year{"year", QStringLiteral("01/01/2026"), QStringLiteral("31/12/2026")};
inline const Period Month{"month", QStringLiteral("01/03/2026"), QStringLiteral("31/03/2026")};

} // namespace bench
