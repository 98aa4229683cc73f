/*
 * Converts invariant number text to a 96-bit scaled decimal and back. parse() gathers the digits
 * and a power of ten, then has scaled() build the mantissa at the largest useful scale, going down
 * one place at a time until it fits. The helpers work on three 32-bit words, least significant
 * first. Malformed text gives no value, while a number too large throws VbError 6.
 */
#include "core/decimal.h"

#include "core/vb_error.h"

#include <algorithm>
#include <string>

namespace core {

namespace {

using Words = std::array<std::uint32_t, 3>;

constexpr int MaxDigits = 29; // 79228162514264337593543950335 has 29 digits

// mantissa = mantissa * 10 + digit; false when the result needs more than 96 bits.
bool multiplyAdd(Words& mantissa, std::uint32_t digit)
{
    std::uint64_t carry = digit;
    for (std::uint32_t& word : mantissa) {
        // The sum is at most (2^32 - 1) * 10 + 9, which fits 64 bits; its upper half carries into
        // the next word. When a carry is left at the end, the words have already changed and must
        // be dropped.
        const std::uint64_t t = std::uint64_t{word} * 10 + carry;
        word = static_cast<std::uint32_t>(t);
        carry = t >> 32;
    }
    return carry == 0;
}

bool addOne(Words& mantissa)
{
    for (std::uint32_t& word : mantissa) {
        // A word that wraps to 0 passes the one on; falling out of the loop means all 96 bits were
        // set.
        if (++word != 0)
            return true;
    }
    return false;
}

std::uint32_t divideByTen(Words& mantissa)
{
    std::uint64_t rest = 0;
    // Long division from the most significant word down: the rest stays below 10, so each quotient
    // fits its word.
    for (auto it = mantissa.rbegin(); it != mantissa.rend(); ++it) {
        const std::uint64_t current = (rest << 32) | *it;
        *it = static_cast<std::uint32_t>(current / 10);
        rest = current % 10;
    }
    return static_cast<std::uint32_t>(rest);
}

bool isZero(const Words& mantissa)
{
    return std::all_of(mantissa.begin(), mantissa.end(), [](std::uint32_t w) { return w == 0; });
}

VbError overflow()
{
    return VbError(6, QStringLiteral("Overflow"));
}

// The significant digits of `digits` × 10^exponent at `scale` decimals: keeps the digits that reach
// that scale, rounds half-to-even on the first one dropped (`digits` has no trailing zeros, so any
// digit after it is non-zero) and pads with zeros. Empty when 96 bits do not hold the result.
std::optional<Words> scaled(const std::string& digits, std::int64_t exponent, int scale)
{
    const std::int64_t shift = exponent + scale;
    const auto count = static_cast<std::int64_t>(digits.size());
    // Digits 12345 with exponent -3 at scale 2 give shift -1, so 1234 is kept; the dropped 5 is a
    // tie and 4 is even, which leaves 12.34. A negative count means less than a tenth of the last
    // place, and the result is zero.
    const std::int64_t kept = shift < 0 ? count + shift : count;
    Words mantissa{};
    for (std::int64_t i = 0; i < kept; ++i) {
        if (!multiplyAdd(mantissa, digits[i] - '0'))
            return std::nullopt;
    }
    if (kept >= 0 && kept < count) {
        const int first = digits[kept] - '0';
        const bool odd = (mantissa[0] & 1) != 0;
        if (first > 5 || (first == 5 && (kept + 1 < count || odd))) {
            if (!addOne(mantissa))
                return std::nullopt;
        }
    }
    for (std::int64_t i = 0; i < shift; ++i) {
        if (!multiplyAdd(mantissa, 0))
            return std::nullopt;
    }
    return mantissa;
}

} // namespace

std::optional<Decimal> Decimal::parse(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    const auto isDigit = [&](qsizetype at) { return at < n && text[at] >= u'0' && text[at] <= u'9'; };

    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';

    std::string digits;
    std::int64_t exponent = 0;
    bool anyDigit = false;
    for (; isDigit(i); ++i, anyDigit = true)
        digits += static_cast<char>(text[i].unicode());
    if (i < n && text[i] == u'.') {
        for (++i; isDigit(i); ++i, anyDigit = true) {
            digits += static_cast<char>(text[i].unicode());
            --exponent;
        }
    }
    if (!anyDigit)
        return std::nullopt;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (text[i] == u'+' || text[i] == u'-'))
            negativeExponent = text[i++] == u'-';
        if (!isDigit(i))
            return std::nullopt;
        std::int64_t written = 0;
        for (; isDigit(i); ++i) // saturates far beyond any exponent that still matters
            written = std::min<std::int64_t>(written * 10 + (text[i].unicode() - u'0'), 1'000'000'000'000);
        exponent += negativeExponent ? -written : written;
    }
    if (i != n)
        return std::nullopt;

    std::size_t first = 0;
    while (first < digits.size() && digits[first] == '0')
        ++first;
    std::size_t last = digits.size();
    while (last > first && digits[last - 1] == '0') {
        --last;
        ++exponent;
    }
    Decimal result;
    // Zero leaves before the range check, so "0e99" is 0 and not an overflow.
    if (first == last)
        return result;
    digits = digits.substr(first, last - first);
    // The sum is the count of integer digits. Besides rejecting values from 10^29 up, this bounds
    // the zeros that scaled() has to append.
    if (std::int64_t(digits.size()) + exponent > MaxDigits)
        throw overflow();

    // Each try rounds the original digits again, so no rounding builds on an earlier one.
    // 7.9228162514264337593543950336 needs 2^96 at 28 places, one too many, and becomes
    // 7.922816251426433759354395034 at 27.
    for (int scale = static_cast<int>(std::clamp<std::int64_t>(-exponent, 0, MaxScale)); scale >= 0; --scale) {
        if (auto mantissa = scaled(digits, exponent, scale)) {
            result.mantissa_ = *mantissa;
            result.scale_ = scale;
            break;
        }
        if (scale == 0)
            throw overflow();
    }
    // A value rounded away, such as -1e-30, loses its sign and scale too, since zero has a single
    // form.
    if (isZero(result.mantissa_))
        return Decimal{};
    // Rounding may leave trailing zeros (0.96 at one decimal is 1.0): keep one form per value.
    while (result.scale_ > 0) {
        Words reduced = result.mantissa_;
        if (divideByTen(reduced) != 0)
            break;
        result.mantissa_ = reduced;
        --result.scale_;
    }
    result.negative_ = negative;
    return result;
}

QString Decimal::toString() const
{
    Words rest = mantissa_;
    QString digits;
    while (!isZero(rest))
        digits.prepend(QChar(u'0' + divideByTen(rest)));
    // Leaves at least one digit before the point: mantissa 1 at scale 3 is padded to "0001" and
    // becomes "0.001". Zero has no digits yet and gets its "0" here.
    if (digits.size() <= scale_)
        digits.prepend(QString(scale_ - digits.size() + 1, u'0'));
    if (scale_ > 0)
        digits.insert(digits.size() - scale_, u'.');
    if (negative_)
        digits.prepend(u'-');
    return digits;
}

} // namespace core
