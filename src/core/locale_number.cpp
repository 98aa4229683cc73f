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

} // namespace

std::optional<Currency> parseLocaleCurrency(QStringView text, const FormatLocale& locale)
{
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
