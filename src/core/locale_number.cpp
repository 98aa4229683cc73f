#include "core/locale_number.h"

#include <QRegularExpression>

namespace core {

std::optional<Currency> parseLocaleCurrency(QStringView text, const FormatLocale& locale)
{
    const QString group = QRegularExpression::escape(QString(locale.group));
    const QString decimal = QRegularExpression::escape(QString(locale.decimal));
    const QRegularExpression localeForm(
        QStringLiteral("^\\s*([+-]?)\\s*(\\d{1,3}(?:%1\\d{3})+|\\d*)(?:%2(\\d*))?\\s*$").arg(group, decimal));

    const QRegularExpressionMatch match = localeForm.match(text.toString());
    if (match.hasMatch() && (match.capturedLength(2) > 0 || match.capturedLength(3) > 0)) {
        QString invariant = match.captured(1) + match.captured(2).remove(locale.group);
        if (match.capturedLength(3) > 0)
            invariant += u'.' + match.captured(3);
        return Currency::parse(invariant);
    }
    return Currency::parse(text);
}

} // namespace core
