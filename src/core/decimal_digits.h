#pragma once

#include <QString>
#include <QStringView>

namespace core {

enum class Rounding { HalfEven, HalfAwayFromZero };

// A number cut to a fixed count of decimals, as digit texts: what formatting and decimal rounding
// work on, so that 2.675 rounds as the 2.675 the user sees, not as the binary 2.67499999...
struct DecimalDigits {
    bool negative = false;
    QString integer;  // no leading zeros; "" for zero
    QString fraction; // exactly the requested count of digits

    bool isZero() const;
    // Invariant text: "-12.50", "0.5", "3".
    QString toText() const;
};

// Doubles are read at 15 significant digits, as the runtime shows them. A value that is not finite
// throws VbError 6.
DecimalDigits roundDecimal(double value, int decimals, Rounding rounding);
// `text` is a plain invariant decimal ("-123.4567", as Currency::toString writes).
DecimalDigits roundDecimal(QStringView text, int decimals, Rounding rounding);

} // namespace core
