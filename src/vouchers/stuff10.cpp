/*
 * Translates voucher and document types into numeric codes by comparing trimmed, upper-cased text.
 */
#include "vouchers/stuff10.h"

#include "core/text.h"

namespace Stuff10 {

std::int16_t TipoCpteQR(const QString& TC, const QString& Letra, bool EsFCE)
{
    const QString tipo = core::trim(TC).toUpper();
    const QString letra = core::trim(Letra).toUpper();
    int primeraDeLetra = 0;
    if (letra == u"A")
        primeraDeLetra = 1;
    else if (letra == u"B")
        primeraDeLetra = 6;
    else if (letra == u"C")
        primeraDeLetra = 11;
    // Starts at -1 because 0 is a real offset, that of an invoice.
    int orden = -1;
    if (tipo == u"FC" || tipo == u"FCE")
        orden = 0;
    else if (tipo == u"ND")
        orden = 1;
    else if (tipo == u"NC")
        orden = 2;
    if (primeraDeLetra == 0 || orden < 0)
        return 0;
    const bool credito = EsFCE || tipo == u"FCE";
    // Letter base plus kind offset: a credit note of letter B gives 6 + 2 = 8, and 208 when it
    // counts as credit.
    return static_cast<std::int16_t>((credito ? 200 : 0) + primeraDeLetra + orden);
}

std::int16_t TipoDocQR(const QString& DocumentoTipo)
{
    const QString tipo = core::trim(DocumentoTipo).toUpper();
    if (tipo == u"80" || tipo == u"CUIT")
        return 80;
    if (tipo == u"86" || tipo == u"CUIL")
        return 86;
    if (tipo == u"96" || tipo == u"DNI")
        return 96;
    return 99;
}

} // namespace Stuff10
