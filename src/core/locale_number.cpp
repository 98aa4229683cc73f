#include "core/locale_number.h"

#include <QRegularExpression>

namespace core {

namespace {

// Compiling the pattern costs far more than matching it, and the separators rarely change: keep the last one.
const QRegularExpression& localeForm(const FormatLocale& locale)
{
    struct Compiled {
        QChar group;
        QChar decimal;
        QRegularExpression pattern;
    };
    thread_local std::optional<Compiled> last;
    if (!last || last->group != locale.group || last->decimal != locale.decimal) {
        const QString group = QRegularExpression::escape(QString(locale.group));
        const QString decimal = QRegularExpression::escape(QString(locale.decimal));
        last = Compiled{
            locale.group, locale.decimal,
            QRegularExpression(
                QStringLiteral("^\\s*([+-]?)\\s*(\\d{1,3}(?:%1\\d{3})+|\\d*)(?:%2(\\d*))?\\s*$").arg(group, decimal))};
    }
    return last->pattern;
}

// The common case without the pattern: ASCII digits with at most one decimal separator, nothing else.
// The pattern reads such a text as its digits before and after the separator, as here. Anything
// else (a sign, blanks, group separators, other digits, a lone separator) goes the general way.
std::optional<std::optional<Currency>> parsePlainDigits(QStringView text, QChar decimal, QChar group)
{
    constexpr qsizetype Longest = 64;
    if (text.isEmpty() || text.size() > Longest || decimal == group || decimal.isDigit() || decimal.isSpace()
        || decimal == u'+' || decimal == u'-')
        return std::nullopt;
    char16_t invariant[Longest];
    bool seenDecimal = false;
    qsizetype digits = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= u'0' && c <= u'9') {
            invariant[i] = c;
            ++digits;
        } else if (c == decimal.unicode() && !seenDecimal) {
            invariant[i] = u'.';
            seenDecimal = true;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0)
        return std::nullopt;
    return Currency::parse(QStringView(invariant, text.size()));
}

} // namespace

std::optional<Currency> parseLocaleCurrency(QStringView text, const FormatLocale& locale)
{
    if (const auto plain = parsePlainDigits(text, locale.decimal, locale.group))
        return *plain;
    const QRegularExpressionMatch match = localeForm(locale).match(text.toString());
    if (match.hasMatch() && (match.capturedLength(2) > 0 || match.capturedLength(3) > 0)) {
        QString invariant = match.captured(1) + match.captured(2).remove(locale.group);
        if (match.capturedLength(3) > 0)
            invariant += u'.' + match.captured(3);
        return Currency::parse(invariant);
    }
    return Currency::parse(text);
}

} // namespace core
