#pragma once

#include "core/variant.h"

#include <QString>

#include <array>

namespace qr {

// The thirteen values of a voucher's fiscal QR, in the order the voucher print data hands them over:
// version, issue date (yyyy-MM-dd), issuer's tax number, point of sale, voucher type, voucher number, amount
// (15 digits: 13 integer, 2 decimal), currency, exchange rate (1, or 19 digits: 13 integer, 6 decimal),
// receiver's document type, receiver's document number, kind of authorization code, authorization code.
using FiscalValues = std::array<core::Variant, 13>;

// What the fiscal QR code carries: `baseUrl` + "?p=" + the base64 of the values as compact JSON under the tax
// agency's keys. Numeric values (and texts of digits) go as JSON numbers, the amount and the rate with their
// decimals restored; a value that could not be worked out goes as null.
QString fiscalQrContent(const FiscalValues& values, const QString& baseUrl);

} // namespace qr
