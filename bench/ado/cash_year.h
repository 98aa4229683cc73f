#pragma once

#include <QString>

// A year of a business's cash entries, for the benchmarks that measure reports at scale.
namespace bench {

// Adds `entries` cash entries to the database file at `path`: 313 working days of 2024 (Sundays skipped), five
// cash desks of unit 1 in turn, the five payment-method accounts, debit and credit alternating, amounts in cents.
// The entries of a day are consecutive, so a month holds about a twelfth of them.
void addCashYear(const QString& path, int entries);

// The day of the year's entries: January 2nd to December 31st without Sundays.
inline constexpr int WorkingDays = 313;

} // namespace bench
