/*
 * Turns a number written as text into fixed-width digits by splitting it at the decimal mark,
 * formatting the whole part as a number and treating the decimals as text.
 */
#include "vouchers/fmt_nro_as400.h"

#include "core/format.h"
#include "core/format_locale.h"
#include "core/numbers.h"
#include "core/text.h"

namespace FmtNroAS400 {

namespace {

QString parteEntera(const QString& texto, std::int16_t Enteros)
{
    // The mask has no decimal places and at least one zero, so an Enteros of 0 or less still gives
    // a digit.
    return core::format(core::Variant(core::val(texto)), QString(std::max<int>(Enteros, 1), u'0'));
}

// Sees the decimals after the cut: with "," as the mark, "-0,004" at two decimals leaves "00", so
// no minus sign is put back.
bool tieneCifraSignificativa(const QString& texto)
{
    for (const QChar ch : texto)
        if (ch.isDigit() && ch != u'0')
            return true;
    return false;
}

} // namespace

QString FormatoNumero(const QString& Numero, std::int16_t Enteros, std::int16_t Decimales)
{
    const QChar marca = core::formatLocale().decimal == u',' ? u',' : u'.';
    const qsizetype p = Numero.indexOf(marca);
    QString entera;
    QString decimal;
    if (p >= 0) {
        entera = parteEntera(Numero.left(p), Enteros);
        decimal = Numero.mid(p + 1);
        const qsizetype largo = core::trim(decimal).size();
        if (largo < Decimales)
            decimal += QString(Decimales - largo, u'0');
        else
            decimal = decimal.left(Decimales);
        // "-0,5": the integer part reads as zero, but the number is negative.
        if (!entera.startsWith(u'-') && core::trim(Numero.left(p)).startsWith(u'-') && tieneCifraSignificativa(decimal))
            entera.prepend(u'-');
    } else {
        entera = parteEntera(Numero, Enteros);
        if (Decimales > 0)
            decimal = QString(Decimales, u'0');
    }
    return entera + core::trim(decimal);
}

} // namespace FmtNroAS400
