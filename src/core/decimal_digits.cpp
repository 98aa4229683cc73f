/*
 * Rounds numbers to a fixed count of decimals by working on their decimal digits as text. Both
 * roundDecimal() overloads split their input into a sign, integer digits and fraction digits, and
 * round() then cuts, pads and carries in one place for both.
 */
#include "core/decimal_digits.h"

#include "core/vb_error.h"

#include <cmath>

namespace core {

namespace {

DecimalDigits round(bool negative, QString integer, QString fraction, int decimals, Rounding rounding)
{
    decimals = std::max(decimals, 0);
    // Zero must end up as an empty integer part, which isZero() tests for.
    while (integer.startsWith(u'0'))
        integer.remove(0, 1);
    DecimalDigits out{negative, integer, fraction.left(decimals)};
    out.fraction = out.fraction.leftJustified(decimals, u'0');
    const QStringView dropped = QStringView(fraction).mid(std::min<qsizetype>(decimals, fraction.size()));
    if (dropped.isEmpty() || dropped[0] < u'5')
        return out;
    // A tie is a 5 followed by nothing but zeros. Under HalfEven 2.665 at two decimals stays 2.66,
    // while 2.675 goes up to 2.68.
    const bool tie = dropped[0] == u'5' && dropped.mid(1).count(u'0') == dropped.size() - 1;
    const QChar last = decimals > 0 ? out.fraction.back() : (out.integer.isEmpty() ? u'0' : out.integer.back());
    if (tie && rounding == Rounding::HalfEven && last.digitValue() % 2 == 0)
        return out;
    // Add one unit in the last kept place.
    QString digits = out.integer + out.fraction;
    // The carry runs over integer and fraction as one string: 9.96 at one decimal is "99", turns
    // into "100" and is split again as "10" and "0".
    qsizetype i = digits.size() - 1;
    for (; i >= 0 && digits[i] == u'9'; --i)
        digits[i] = u'0';
    if (i >= 0)
        digits[i] = QChar(digits[i].unicode() + 1);
    else
        digits.prepend(u'1');
    out.integer = digits.left(digits.size() - decimals);
    out.fraction = digits.right(decimals);
    return out;
}

} // namespace

bool DecimalDigits::isZero() const
{
    return integer.isEmpty() && fraction.count(u'0') == fraction.size();
}

QString DecimalDigits::toText() const
{
    QString text =
        (negative && !isZero() ? QStringLiteral("-") : QString()) + (integer.isEmpty() ? QStringLiteral("0") : integer);
    if (!fraction.isEmpty())
        text += u'.' + fraction;
    return text;
}

DecimalDigits roundDecimal(double value, int decimals, Rounding rounding)
{
    if (!std::isfinite(value))
        throw VbError(6, QStringLiteral("Overflow"));
    // Also takes negative zero, so the sign is dropped here.
    if (value == 0)
        return round(false, {}, {}, decimals, rounding);
    // "d.dddddddddddddde+XX": 15 significant digits and the power of ten of the first.
    const QString e = QString::number(std::abs(value), 'e', 14);
    const qsizetype ePos = e.indexOf(u'e');
    const QString digits = e.left(ePos).remove(u'.');
    // 1234.5 is written with exponent 3 and so has 4 integer digits. For 0.00123 the result is -2,
    // which puts two zeros before its digits in the fraction; 1e20 has 21 and gets six zeros after
    // its 15 digits.
    const int integerDigits = e.mid(ePos + 1).toInt() + 1;
    QString integer, fraction;
    if (integerDigits <= 0) {
        fraction = QString(-integerDigits, u'0') + digits;
    } else if (integerDigits >= digits.size()) {
        integer = digits + QString(integerDigits - digits.size(), u'0');
    } else {
        integer = digits.left(integerDigits);
        fraction = digits.mid(integerDigits);
    }
    return round(value < 0, integer, fraction, decimals, rounding);
}

DecimalDigits roundDecimal(QStringView text, int decimals, Rounding rounding)
{
    text = text.trimmed();
    const bool negative = text.startsWith(u'-');
    if (negative || text.startsWith(u'+'))
        text = text.mid(1);
    // The text is not checked, and an exponent would be taken for digits. Either side of the point
    // may be empty.
    const qsizetype point = text.indexOf(u'.');
    const QString integer = (point < 0 ? text : text.left(point)).toString();
    const QString fraction = point < 0 ? QString() : text.mid(point + 1).toString();
    return round(negative, integer, fraction, decimals, rounding);
}

} // namespace core
