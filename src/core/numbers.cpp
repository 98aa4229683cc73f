/*
 * Turns loosely written text and variants into numbers. val finds the longest number at the front
 * by its own scan and converts only that piece, so text after it cannot make the conversion fail.
 * cInt and cLng share one range check and differ only in the limits they pass; they throw VbError
 * 6 rather than wrap around.
 */
#include "core/numbers.h"

#include "core/decimal_digits.h"
#include "core/vb_error.h"

#include <cctype>
#include <cmath>
#include <limits>

namespace core {

namespace {

bool skipped(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

double radixValue(QStringView digits, int radix)
{
    bool ok = false;
    const qulonglong raw = digits.toULongLong(&ok, radix);
    if (!ok)
        return 0;
    // Six octal digits can exceed 16 bits, so the value is tested as well as the length. "&HFFFF"
    // is read as 16-bit and gives -1; "&H0FFFF" has five digits, is read as 32-bit and gives
    // 65535.
    const int bits = raw <= 0xFFFF && digits.size() <= (radix == 16 ? 4 : 6) ? 16 : 32;
    if (raw > 0xFFFFFFFFull)
        throw VbError(6, QStringLiteral("Overflow"));
    if (bits == 16)
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(raw));
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(raw));
}

std::int64_t roundedInRange(const Variant& value, std::int64_t low, std::int64_t high)
{
    if (value.isNull())
        throw VbError(94, QStringLiteral("Invalid use of Null"));
    const Variant::Type type = value.type();
    if (type == Variant::Type::String && value.toText().trimmed().isEmpty())
        throw VbError(13, QStringLiteral("Type mismatch"));
    if (type != Variant::Type::Integer && type != Variant::Type::Currency) {
        const double d = value.toDouble();
        // Checked as a double first, so NaN, infinities and huge values do not reach toInt64. The
        // half on each side lets through what may still round into range: for cInt, 32767.5 passes
        // here, rounds to 32768 and fails the test below.
        if (!std::isfinite(d) || d < double(low) - 0.5 || d > double(high) + 0.5)
            throw VbError(6, QStringLiteral("Overflow"));
    }
    const std::int64_t n = value.toInt64();
    if (n < low || n > high)
        throw VbError(6, QStringLiteral("Overflow"));
    return n;
}

} // namespace

double val(QStringView text)
{
    QString s;
    s.reserve(text.size());
    for (QChar c : text)
        if (!skipped(c))
            s.append(c);

    if (s.startsWith(u'&') && s.size() > 1) {
        const QChar kind = s[1].toUpper();
        const int radix = kind == u'H' ? 16 : kind == u'O' ? 8 : 0;
        if (radix == 0)
            return 0;
        const auto isDigit = [radix](QChar c) {
            return radix == 16 ? std::isxdigit(static_cast<unsigned char>(c.toLatin1())) != 0 : c >= u'0' && c <= u'7';
        };
        qsizetype end = 2;
        while (end < s.size() && isDigit(s[end]))
            ++end;
        return radixValue(QStringView(s).mid(2, end - 2), radix);
    }

    qsizetype i = 0;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-'))
        ++i;
    const qsizetype digitsStart = i;
    while (i < s.size() && s[i].isDigit())
        ++i;
    if (i < s.size() && s[i] == u'.') {
        ++i;
        while (i < s.size() && s[i].isDigit())
            ++i;
    }
    // No digit was read, only nothing or a lone point. ".5" gets past this test.
    if (i == digitsStart || (i == digitsStart + 1 && s[digitsStart] == u'.'))
        return 0;
    qsizetype end = i;
    if (i < s.size() && (s[i].toUpper() == u'E' || s[i].toUpper() == u'D')) {
        qsizetype j = i + 1;
        if (j < s.size() && (s[j] == u'+' || s[j] == u'-'))
            ++j;
        const qsizetype expDigits = j;
        while (j < s.size() && s[j].isDigit())
            ++j;
        // An exponent letter without digits after it is left out: "2E+" reads as 2.
        if (j > expDigits)
            end = j;
    }
    QString number = s.left(end);
    number.replace(QChar(u'D'), QChar(u'E'), Qt::CaseInsensitive);
    const double d = number.toDouble();
    if (!std::isfinite(d))
        throw VbError(6, QStringLiteral("Overflow"));
    return d;
}

std::int16_t cInt(const Variant& value)
{
    // The cast loses nothing, as the result already lies within the limits passed.
    return static_cast<std::int16_t>(
        roundedInRange(value, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

std::int32_t cLng(const Variant& value)
{
    return static_cast<std::int32_t>(
        roundedInRange(value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

double roundHalfEven(double value, int decimals)
{
    // Working on the decimal text makes 2.675 at two places a true tie, giving 2.68, though the
    // nearest double lies slightly below it.
    return roundDecimal(value, decimals, Rounding::HalfEven).toText().toDouble();
}

} // namespace core
