/*
 * Turns a field's value into display text, using the pattern only where the value's type allows
 * it. formatValue deals with missing values and empty patterns first, then sends dates to
 * formatDate and numbers to formatNumber; whatever is left shows as plain text.
 */
#include "platform/report/value_format.h"

namespace report {

namespace {

using Type = core::Variant::Type;

QString formatNumber(const core::Variant& value, const QString& pattern)
{
    const qsizetype dot = pattern.indexOf(u'.');
    // "0.00" gives 4 - 1 - 1 = 2 decimals. The cap of 4 matches the precision of Currency.
    const int decimals = dot < 0 ? 0 : int(std::min<qsizetype>(4, pattern.size() - dot - 1));
    QString text = value.toCurrency().toFixed(decimals);
    if (!pattern.contains(u','))
        return text;
    // The sign is set aside while grouping; otherwise "-123456" would become "-,123,456".
    const bool negative = text.startsWith(u'-');
    if (negative)
        text.remove(0, 1);
    qsizetype intEnd = text.indexOf(u'.');
    if (intEnd < 0)
        intEnd = text.size();
    // Working from right to left keeps the remaining positions valid after each insertion.
    for (qsizetype i = intEnd - 3; i > 0; i -= 3)
        text.insert(i, u',');
    return negative ? u'-' + text : text;
}

QString formatDate(const core::Variant& value, QString pattern)
{
    const QDateTime when = core::fromDateSerial(value.toDate());
    // Months must become "MM" before minutes take over "mm": "mm/yyyy nn" ends as "MM/yyyy mm". In
    // the reverse order minutes would turn into months.
    pattern.replace(QStringLiteral("mm"), QStringLiteral("MM")).replace(QStringLiteral("nn"), QStringLiteral("mm"));
    return when.toString(pattern);
}

} // namespace

QString formatValue(const core::Variant& value, const QString& pattern)
{
    if (value.isNull() || value.isEmpty())
        return QString();
    if (pattern.isEmpty())
        return value.toText();
    const Type t = value.type();
    if (t == Type::Date || (t == Type::String && pattern.contains(u'y', Qt::CaseInsensitive)))
        return formatDate(value, pattern);
    if (t == Type::Integer || t == Type::Double || t == Type::Currency || (t == Type::String && value.isNumeric()))
        return formatNumber(value, pattern);
    return value.toText();
}

} // namespace report
