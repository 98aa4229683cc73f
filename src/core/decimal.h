#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <optional>

namespace core {

// The runtime's 96-bit scaled decimal: an unsigned 96-bit integer, a sign and a scale of 0 to 28
// decimal places, so about 29 significant digits up to ±79228162514264337593543950335.
class Decimal {
public:
    static constexpr int MaxScale = 28;

    constexpr Decimal() = default;

    // Invariant text, whatever the machine's locale: optional sign, digits with an optional "." (at
    // least one digit), optional exponent "e"/"E" with optional sign and digits. Digits beyond what
    // fits are rounded half-to-even. Anything else gives no value; a value beyond the range throws
    // VbError 6 (overflow).
    static std::optional<Decimal> parse(QStringView text);

    // Invariant digits without exponent or trailing decimal zeros: "1.5", "-0.001", "0".
    QString toString() const;

    // Each value has one form (no trailing decimal zeros, zero unsigned), so equal values compare equal.
    bool operator==(const Decimal&) const = default;

private:
    std::array<std::uint32_t, 3> mantissa_{}; // least significant word first
    int scale_ = 0;
    bool negative_ = false;
};

} // namespace core
