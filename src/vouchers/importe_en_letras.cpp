/*
 * Cuts the amount text at the locale's decimal separator, has NumeroEnLetras word the part before
 * it, and adds the currency word and the cents fraction itself.
 */
#include "vouchers/importe_en_letras.h"

#include "vouchers/numero_en_letras.h"

#include "core/format_locale.h"
#include "core/numbers.h"
#include "core/text.h"
#include "core/vb_error.h"

using namespace Qt::StringLiterals;

namespace ModGlobal {

QString ImporteEnLetras(const QString& Importe, std::optional<int> Largo, const std::optional<QString>& Moneda,
                        const std::optional<QString>&)
{
    const QString moneda = Moneda ? u' ' + core::trim(*Moneda) + u' ' : u" "_s;
    // The separator of the locale the callers wrote the amount with.
    const QChar separator = core::formatLocale().decimal == u',' ? u',' : u'.';
    const int largo = Largo.value_or(0);
    if (largo < 0)
        throw core::VbError(5, u"Invalid procedure call or argument"_s);
    const auto fit = [largo](const QString& phrase) {
        return largo == 0 ? phrase : phrase.leftJustified(largo, u' ', true);
    };

    QString amount = Importe;
    amount.remove(u' ');
    const qsizetype at = amount.indexOf(separator);
    // The suffix goes on after the fitting, so with `Largo` 20 this branch returns 20 + 11 = 31
    // characters.
    if (at < 0)
        return fit(core::trimRight(NumeroEnLetras(amount) + moneda)) + u" con 00/100"_s;

    // The zeros guarantee two digits to take: "5" becomes "5000" and gives 50, an empty tail gives
    // 00, and "567" gives 56.
    const QString cents = (amount.sliced(at + 1) + u"000"_s).first(2);
    QString phrase = NumeroEnLetras(amount.first(at)) + moneda;
    if (core::val(cents) >= 1)
        phrase += u"con "_s + cents + u"/100"_s;
    return fit(core::trimRight(phrase));
}

} // namespace ModGlobal
