/*
 * Orders two values for report formulas, picking the rule from their types. compareValues tries
 * dates first, then two numbers, then a number against readable text, and falls back to
 * compareText when none of these applies. Results are negative, zero or positive, and an empty
 * optional means that no answer exists. The helpers turn failed conversions into empty optionals,
 * so a conversion error does not escape from them.
 */
#include "platform/report/value_compare.h"

#include "core/text.h"
#include "core/vb_error.h"

namespace report {

namespace {

using Type = core::Variant::Type;

bool isNumber(Type t)
{
    return t == Type::Boolean || t == Type::Integer || t == Type::Double || t == Type::Currency;
}

int sign(double d)
{
    return d < 0 ? -1 : (d > 0 ? 1 : 0);
}

int compareNumbers(const core::Variant& a, const core::Variant& b)
{
    // One Double is enough to compare both sides as Double. Otherwise both go through Currency,
    // where the comparison needs no subtraction.
    if (a.type() == Type::Double || b.type() == Type::Double)
        return sign(a.toDouble() - b.toDouble());
    const auto ca = a.toCurrency();
    const auto cb = b.toCurrency();
    return ca < cb ? -1 : (cb < ca ? 1 : 0);
}

std::optional<core::DateSerial> readDate(const core::Variant& v)
{
    try {
        return v.toDate();
    } catch (const core::VbError&) {
        return std::nullopt;
    }
}

std::optional<double> readNumber(const QString& text)
{
    bool ok = false;
    const double d = text.trimmed().toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

// Sorting compares texts many times: no copies.
QStringView withoutTrailingBlanks(QStringView text)
{
    qsizetype size = text.size();
    while (size > 0 && text[size - 1] == u' ')
        --size;
    return text.left(size);
}

} // namespace

int compareText(const QString& a, const QString& b)
{
    return core::compareNoCase(withoutTrailingBlanks(a), withoutTrailingBlanks(b));
}

std::optional<int> compareValues(const core::Variant& a, const core::Variant& b)
{
    if (a.isNull() || b.isNull())
        return std::nullopt;
    const Type ta = a.type();
    const Type tb = b.type();
    // Dates come before numbers, so a number facing a date is read as a date too.
    if (ta == Type::Date || tb == Type::Date) {
        const auto da = readDate(a);
        const auto db = readDate(b);
        if (!da || !db)
            return std::nullopt;
        return sign(da->value - db->value);
    }
    if (isNumber(ta) && isNumber(tb))
        return compareNumbers(a, b);
    if (isNumber(ta) || isNumber(tb)) {
        // Text that does not read as a number falls through to the text comparison: 12 against "
        // 12 " gives 0, while 5 against "abc" compares "5" with "abc".
        const core::Variant& text = isNumber(ta) ? b : a;
        if (const auto n = readNumber(text.toText())) {
            const core::Variant asNumber(*n);
            // The operands keep their order here; swapping them would reverse the sign of the
            // result.
            return isNumber(ta) ? compareNumbers(a, asNumber) : compareNumbers(asNumber, b);
        }
    }
    return compareText(a.toText(), b.toText());
}

} // namespace report
