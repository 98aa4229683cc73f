/*
 * Does exact money arithmetic on a 64-bit count of ten-thousandths. The operators compute in 128
 * bits, round the discarded part half to even and narrow the result through checked(), which
 * throws instead of wrapping. Text input goes through parse, which returns nothing on bad or
 * oversized input, and fromDouble uses it for ordinary amounts. Text output is written by
 * writeFixed, after divideHalfEven has dropped the decimals not wanted.
 */
#include "core/currency.h"

#include "core/vb_error.h"

#include <cmath>
#include <cstdlib>
#include <iterator>

namespace core {

namespace {

[[noreturn]] void overflow()
{
    throw VbError(6, QStringLiteral("Overflow"));
}

std::int64_t checked(__int128 value)
{
    if (value > INT64_MAX || value < INT64_MIN)
        overflow();
    return static_cast<std::int64_t>(value);
}

} // namespace

std::int64_t divideHalfEven(std::int64_t a, std::int64_t b)
{
    // In 64 bits the lowest value divided by -1 would overflow in the division itself; widened, it
    // gives 2^63 and checked() throws.
    const __int128 num = a;
    const __int128 den = b;
    __int128 q = num / den;
    __int128 r = num % den;
    if (r != 0) {
        const __int128 twice = (r < 0 ? -r : r) * 2;
        const __int128 absDen = den < 0 ? -den : den;
        // The sign comes from the operands because q may be 0: -3 / 4 truncates to 0 with
        // remainder -3, and only the signs tell that it rounds to -1.
        const bool negative = (num < 0) != (den < 0);
        // Division truncates toward zero, so rounding moves q away from zero. On a tie only an odd
        // q moves: 5 / 2 stays 2, 7 / 2 goes from 3 to 4.
        if (twice > absDen || (twice == absDen && (q % 2 != 0)))
            q += negative ? -1 : 1;
    }
    return checked(q);
}

Currency Currency::fromInteger(std::int64_t units)
{
    return fromRaw(checked(static_cast<__int128>(units) * Scale));
}

Currency Currency::operator-() const
{
    // Widened before negating, since the lowest 64-bit value has no positive counterpart; it
    // throws.
    return fromRaw(checked(-static_cast<__int128>(raw_)));
}

Currency Currency::operator+(Currency o) const
{
    return fromRaw(checked(static_cast<__int128>(raw_) + o.raw_));
}

Currency Currency::operator-(Currency o) const
{
    return fromRaw(checked(static_cast<__int128>(raw_) - o.raw_));
}

Currency Currency::operator*(std::int64_t n) const
{
    return fromRaw(checked(static_cast<__int128>(raw_) * n));
}

Currency Currency::fromDouble(double value)
{
    const double scaled = value * Scale;
    const double nearest = std::nearbyint(scaled); // default rounding mode is to-nearest-even
    // Decide halves on the decimal text so that 2.345 (stored as 2.34499999...) keeps its meaning.
    const auto parsed = parse(QString::number(value, 'f', 10));
    // The decimal text decides below 9.0e14 ten-thousandths. Larger amounts take the scaled binary
    // value, and so does a value parse refused, such as NaN, which then fails the range test.
    if (parsed && std::abs(scaled) < 9.0e14)
        return *parsed;
    // 2^63 is exact as a double; anything at or beyond it (and NaN) does not fit.
    if (!(std::abs(nearest) < 9223372036854775808.0))
        overflow();
    return fromRaw(static_cast<std::int64_t>(nearest));
}

std::optional<Currency> Currency::parse(QStringView text)
{
    text = text.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    bool negative = false;
    qsizetype i = 0;
    if (text[0] == u'-' || text[0] == u'+') {
        negative = text[0] == u'-';
        ++i;
    }
    __int128 units = 0;
    int digits = 0;
    for (; i < text.size() && text[i].isDigit(); ++i, ++digits) {
        units = units * 10 + text[i].digitValue();
        // Testing at each digit keeps a very long number from overflowing even 128 bits. The limit
        // itself, 922337203685477, passes, as its decimals may still fit.
        if (units > static_cast<__int128>(INT64_MAX / Scale))
            return std::nullopt;
    }
    __int128 frac = 0;
    int fracDigits = 0;
    bool roundUp = false;
    bool exactHalf = false;
    if (i < text.size() && text[i] == u'.') {
        ++i;
        bool firstDropped = true;
        bool restZero = true;
        // Only the first dropped decimal and whether anything but zeros follows it matter for
        // rounding; -1 means that no decimal was dropped.
        int dropped = -1;
        for (; i < text.size() && text[i].isDigit(); ++i, ++digits) {
            const int d = text[i].digitValue();
            if (fracDigits < 4) {
                frac = frac * 10 + d;
                ++fracDigits;
            } else if (firstDropped) {
                dropped = d;
                firstDropped = false;
            } else if (d != 0) {
                restZero = false;
            }
        }
        if (dropped > 5 || (dropped == 5 && !restZero))
            roundUp = true;
        exactHalf = dropped == 5 && restZero;
    }
    // Digits on either side of the point are enough, so ".5" and "5." are accepted, while "-" and
    // "." are not. A character left over, such as a comma or an exponent, refuses the text.
    if (i != text.size() || digits == 0)
        return std::nullopt;
    // Pads to four places: "1.5" has frac 5, which becomes 5000 and makes raw 15000.
    for (; fracDigits < 4; ++fracDigits)
        frac *= 10;
    __int128 raw = units * Scale + frac;
    // 1.00005 is a tie on 10000, which is even and stays; 1.00015 goes from 10001 to 10002;
    // 1.000051 is past the half and gives 10001.
    if (roundUp || (exactHalf && raw % 2 != 0))
        ++raw;
    if (raw > INT64_MAX)
        return std::nullopt;
    return fromRaw(static_cast<std::int64_t>(negative ? -raw : raw));
}

namespace {

// The digits of a scaled amount with `decimals` of them after the point, written straight into one
// string: this runs for every amount of every statement text.
QString writeFixed(std::int64_t scaled, int decimals, bool dropTrailingZeros)
{
    const bool negative = scaled < 0;
    // Negating as unsigned is defined even for the lowest value, whose magnitude does not fit a
    // signed 64-bit integer.
    std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(scaled) : static_cast<std::uint64_t>(scaled);
    char16_t buffer[32];
    char16_t* const end = buffer + std::size(buffer);
    char16_t* p = end;
    // Digits are written from the back of the buffer, the last decimal first.
    for (int i = 0; i < decimals; ++i) {
        *--p = static_cast<char16_t>(u'0' + magnitude % 10);
        magnitude /= 10;
    }
    if (decimals > 0)
        *--p = u'.';
    // Runs at least once, so an amount below one keeps its leading zero: raw 5 gives "0.0005".
    do {
        *--p = static_cast<char16_t>(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (negative)
        *--p = u'-';
    const char16_t* last = end;
    // The point stops the stripping, so "100.0000" ends as "100". Without decimals there is no
    // point to stop at, and zeros of the whole number would go.
    if (dropTrailingZeros && decimals > 0) {
        while (last[-1] == u'0')
            --last;
        if (last[-1] == u'.')
            --last;
    }
    return QString(reinterpret_cast<const QChar*>(p), last - p);
}

} // namespace

QString Currency::toFixed(int decimals) const
{
    decimals = std::clamp(decimals, 0, 4);
    std::int64_t divisor = 1;
    for (int i = decimals; i < 4; ++i)
        divisor *= 10;
    // 2.345 to two decimals is 23450 / 100, a tie on 234, and gives "2.34". A small negative such
    // as raw -4 rounds to 0 and prints "0.00" without a sign.
    return writeFixed(divideHalfEven(raw_, divisor), decimals, false);
}

QString Currency::toString() const
{
    return writeFixed(raw_, 4, true);
}

Currency Currency::rounded(int decimals) const
{
    decimals = std::clamp(decimals, 0, 4);
    std::int64_t divisor = 1;
    for (int i = decimals; i < 4; ++i)
        divisor *= 10;
    // Multiplying back restores the scale, and rounding up near the limit can leave the range,
    // hence the second check.
    return fromRaw(checked(static_cast<__int128>(divideHalfEven(raw_, divisor)) * divisor));
}

Currency Currency::operator*(Currency o) const
{
    // The product carries the scale twice, so one is divided out: 0.0003 * 0.5 is 3 * 5000 =
    // 15000, a tie on 1, and gives 0.0002.
    const __int128 product = static_cast<__int128>(raw_) * o.raw_;
    __int128 q = product / Scale;
    const __int128 r = product % Scale;
    const __int128 twice = (r < 0 ? -r : r) * 2;
    if (twice > Scale || (twice == Scale && q % 2 != 0))
        q += product < 0 ? -1 : 1;
    return fromRaw(checked(q));
}

Currency Currency::operator/(Currency o) const
{
    if (o.raw_ == 0)
        throw VbError(11, QStringLiteral("Division by zero"));
    // Scaling the dividend first keeps four decimals in the quotient: 1 / 3 is 100000000 / 30000 =
    // 3333, or 0.3333.
    const __int128 num = static_cast<__int128>(raw_) * Scale;
    __int128 q = num / o.raw_;
    const __int128 r = num % o.raw_;
    const __int128 absDen = o.raw_ < 0 ? -static_cast<__int128>(o.raw_) : o.raw_;
    const __int128 twice = (r < 0 ? -r : r) * 2;
    if (twice > absDen || (twice == absDen && q % 2 != 0))
        q += ((num < 0) != (o.raw_ < 0)) ? -1 : 1;
    return fromRaw(checked(q));
}

Currency Currency::operator/(std::int64_t n) const
{
    if (n == 0)
        throw VbError(11, QStringLiteral("Division by zero"));
    // A plain integer divisor carries no scale, so the raw count is divided directly.
    return fromRaw(divideHalfEven(raw_, n));
}

} // namespace core
