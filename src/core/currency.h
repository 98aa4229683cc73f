#pragma once

#include <QString>
#include <QStringView>

#include <compare>
#include <cstdint>
#include <optional>

namespace core {

// Fixed-point money: a 64-bit count of ten-thousandths, as the suite's databases and programs hold money.
// Every rounding step is half-to-even, as the suite's runtime rounds. A result out of range throws
// VbError 6 (overflow) instead of wrapping.
class Currency {
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromRaw(std::int64_t tenThousandths)
    {
        Currency c;
        c.raw_ = tenThousandths;
        return c;
    }
    static Currency fromInteger(std::int64_t units);
    // Rounds to four decimals, half-to-even; out of range throws VbError 6.
    static Currency fromDouble(double value);
    // Invariant text: optional sign, digits, optional "." and decimals (more than four are rounded
    // half-to-even). Blanks around are ignored. Nothing else is accepted.
    static std::optional<Currency> parse(QStringView text);

    constexpr std::int64_t raw() const { return raw_; }
    double toDouble() const { return static_cast<double>(raw_) / Scale; }
    // Invariant text without trailing zeros: "1234.5", "-0.01", "0".
    QString toString() const;
    // Invariant text with exactly `decimals` decimals (0..4), rounded half-to-even: "1234.50".
    QString toFixed(int decimals) const;

    // Rounds to `decimals` (0..4) half-to-even.
    Currency rounded(int decimals) const;

    Currency operator-() const;
    Currency operator+(Currency o) const;
    Currency operator-(Currency o) const;
    Currency operator*(Currency o) const;
    Currency operator*(std::int64_t n) const;
    // Division rounds the quotient half-to-even to four decimals; dividing by zero throws VbError 11.
    Currency operator/(Currency o) const;
    Currency operator/(std::int64_t n) const;
    Currency& operator+=(Currency o) { return *this = *this + o; }
    Currency& operator-=(Currency o) { return *this = *this - o; }

    constexpr auto operator<=>(const Currency&) const = default;
    constexpr bool operator==(const Currency&) const = default;

private:
    std::int64_t raw_ = 0;
};

// Integer division of a by b rounded half-to-even (b != 0).
std::int64_t divideHalfEven(std::int64_t a, std::int64_t b);

} // namespace core
