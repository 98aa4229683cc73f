/*
 * Finds the collection receipt applied to a voucher and spreads the signed amounts of its payment
 * lines over four caller-owned amount and description pairs. Two queries run in sequence:
 * mv_aplicacion gives the branch, number and letter of the receipt, and these select its lines in
 * mv_asientos. A table of Kind entries links payment codes to the outputs, so the loop writes
 * straight into the caller's variables.
 */
#include "output/payment_breakdown.h"

#include "session/suite_objects.h"

#include "db/db_dll.h"

#include "platform/ado/recordset.h"

#include "core/text.h"
#include "core/vb_error.h"

#include <array>

namespace ModGlobal {
namespace {

// One payment kind and where its results go. The pointers refer to the caller's reference
// arguments, so an entry must not outlive the call that built it.
struct Kind {
    const char16_t* code; // MedioDePago; nullptr for every other code
    const char16_t* generic;
    core::Currency* amount;
    QString* description;
    // Description of the kind's first line; later lines are compared with it.
    QString first = {};
};

// A Null description or amount stops the breakdown, as the voucher printing that called it expects.
core::Variant notNull(const core::Variant& value)
{
    if (value.isNull())
        throw core::VbError(94, QStringLiteral("Uso no válido de Null"));
    return value;
}

} // namespace

void ObtieneMediosPagoCpte(const QString& TC, const QString& IdComprobante, core::Currency& ImporteEfectivo,
                           core::Currency& ImporteTarjeta, QString& DescripcionEfectivo, QString& DescripcionTarjeta,
                           QString& DescripcionOtros, core::Currency& ImporteOtros, QString& DescripcionCheque,
                           core::Currency& ImporteCheque)
{
    const QString receiptType = core::equalsNoCase(TC, u"FP") ? QStringLiteral("CBFP") : QStringLiteral("CBCT");
    std::array<Kind, 4> kinds{{
        {u"EF", u"EFECTIVO", &ImporteEfectivo, &DescripcionEfectivo},
        {u"TJ", u"TARJETA", &ImporteTarjeta, &DescripcionTarjeta},
        {u"CH", u"CHEQUE", &ImporteCheque, &DescripcionCheque},
        {nullptr, u"OTROS", &ImporteOtros, &DescripcionOtros},
    }};
    // Cleared before the first query, so a voucher without an applied receipt returns zeros and
    // empty texts, not what the caller held.
    for (Kind& kind : kinds) {
        *kind.amount = {};
        kind.description->clear();
    }

    DB_Dll& db = gDB();
    const KorvaVinto2::Utilidades& util = gUtil();
    ado::Recordset applications;
    // The identifier is cut by position: "000100000012A" gives branch "0001", number "00000012"
    // and letter "A".
    db.AbrirRecordset(QStringLiteral("select * from mv_aplicacion where (tc = %1 ) and sucursal_origen = %2 and "
                                     "numero_origen = %3 and letra_origen = %4")
                          .arg(db.SQLValue(receiptType), db.SQLValue(IdComprobante.mid(0, 4)),
                               db.SQLValue(IdComprobante.mid(4, 8)), db.SQLValue(IdComprobante.mid(12, 1))),
                      applications);
    if (applications.Eof())
        return;
    const QString branch = util.ValorCampo(applications(QStringLiteral("Sucursal")).Value()).toText();
    const QString number = util.ValorCampo(applications(QStringLiteral("Numero")).Value()).toText();
    const QString letter = util.ValorCampo(applications(QStringLiteral("Letra")).Value()).toText();
    db.CierraRecordset(applications);

    ado::Recordset lines;
    db.AbrirRecordset(QStringLiteral("Select cuenta,importe, mediodepago, [DEBE-HABER], DESCRIPCION  from mv_asientos "
                                     "INNER JOIN ma_cuentas on cuenta = codigo where tc = %1 and sucursal = %2 and "
                                     "numero = %3 and letra = %4  and not MedioDePago is null")
                          .arg(db.SQLValue(receiptType), db.SQLValue(branch), db.SQLValue(number), db.SQLValue(letter)),
                      lines);
    for (; !lines.Eof(); lines.MoveNext()) {
        const QString code = lines(QStringLiteral("MedioDePago")).Value().toText();
        // The last entry has no code and takes the lines that match none of the others, so it must
        // stay last in the array.
        Kind* kind = &kinds.back();
        for (Kind& k : kinds)
            if (k.code && core::equalsNoCase(code, k.code)) {
                kind = &k;
                break;
            }
        const QString description = notNull(lines(QStringLiteral("DESCRIPCION")).Value()).toText();
        // Card lines "VISA" and "MASTER" give first "VISA" and then "TARJETA"; a further "VISA"
        // line turns the text back to "VISA". An empty description leaves `first` open for the
        // next line's text.
        if (kind->first.isEmpty())
            kind->first = description;
        *kind->description =
            core::equalsNoCase(description, kind->first) ? description : QString::fromUtf16(kind->generic);
        const core::Currency amount = notNull(lines(QStringLiteral("importe")).Value()).toCurrency();
        if (core::equalsNoCase(lines(QStringLiteral("Debe-Haber")).Value().toText(), u"D"))
            *kind->amount += amount;
        else
            *kind->amount -= amount;
    }
    db.CierraRecordset(lines);
}

} // namespace ModGlobal
