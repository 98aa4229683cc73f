/*
 * Builds the text of one report formula from the payment descriptions, amounts and legend of a
 * voucher; blank parts still leave their separating blanks.
 */
#include "output/voucher_footer.h"

#include "core/text.h"

using namespace Qt::StringLiterals;

namespace output {

namespace {

QString amountText(core::Currency amount)
{
    return amount == core::Currency() ? QString() : amount.toString();
}

} // namespace

QString FormulaPieDePagina(const MediosPagoCpte& m, const QString& leyenda)
{
    QString label = u"Su pago: "_s;
    // Blanks are trimmed for this test only; the descriptions go into the formula as they come.
    if ((core::trim(m.DescripcionEfectivo) + core::trim(m.DescripcionTarjeta) + core::trim(m.DescripcionOtros)
         + core::trim(m.DescripcionCheque))
            .isEmpty())
        label.clear();
    QString legend = core::trim(leyenda);
    if (!legend.isEmpty()) {
        // The sum decides, not each amount: 100 and -100 cancel out, so the label goes and the
        // legend stands without its arrow.
        if (m.ImporteEfectivo + m.ImporteTarjeta + m.ImporteOtros + m.ImporteCheque == core::Currency())
            label.clear();
        else
            legend = QString(22, u' ') + u"-> ("_s + legend + u')';
    }
    // No blank between the others' amount and the cheque's description.
    return u"PieDePagina = '"_s + label + m.DescripcionEfectivo + u' ' + amountText(m.ImporteEfectivo) + u' '
        + m.DescripcionTarjeta + u' ' + amountText(m.ImporteTarjeta) + u' ' + m.DescripcionOtros + u' '
        + amountText(m.ImporteOtros) + m.DescripcionCheque + u' ' + amountText(m.ImporteCheque) + legend + u'\'';
}

} // namespace output
