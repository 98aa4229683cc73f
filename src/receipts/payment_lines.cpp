/*
 * Turns the lines of the voucher's accounting entry into the payment columns of a print row or
 * into withholding and discount totals. InsertaMediosDePago walks the entry from its current line
 * until one is settled; each line goes through an ordered chain of account tests, and the first
 * that holds decides. Withholdings and discounts only add to their totals, while cash, cheques,
 * cards and debits fill columns of the current row and add to TotalMediosDePago. The order of the
 * tests is part of the result, because some of them accept the same accounts.
 */
#include "receipts/account_classification.h"
#include "receipts/receipt_steps.h"

#include "db/db_dll.h"
#include "session/config_store.h"
#include "session/suite_objects.h"

#include "core/format.h"
#include "core/numbers.h"
#include "core/text.h"

#include <utility>

namespace receipts {

namespace {

constexpr long ErrDivisionPorCero = 11;
constexpr long ErrUsoInvalidoDeNull = 94;

// Raises the error on Null, so a line without an amount is reported instead of printing as zero.
const core::Variant& noNulo(const core::Variant& valor)
{
    if (valor.isNull())
        throw core::VbError(ErrUsoInvalidoDeNull, QStringLiteral("Invalid use of Null"));
    return valor;
}

bool esTipo(const CorridaRecibo& c, const QStringList& tipos)
{
    return ModGlobal::gUtil().EstaEnLista(core::trim(c.TC), tipos);
}

// Whether a payment line's stored amount prints with the opposite sign: payments on the debit side and
// receipts ("CB", "CBFP") on the credit side when the applied documents drive; only those receipts when
// the entry lines drive.
bool seNiega(const CorridaRecibo& c, const QString& lado)
{
    // A line of 150 on side "H" of a "CB" prints as -150. "CBCT" is not in the list, so its
    // amounts keep their stored sign.
    const bool reciboAlHaber =
        esTipo(c, {QStringLiteral("CB"), QStringLiteral("CBFP")}) && MismoTexto(lado, QStringLiteral("H"));
    if (c.ManejanAsientos)
        return reciboAlHaber;
    const bool pagoAlDebe = esTipo(c, {QStringLiteral("PG"), QStringLiteral("OPG"), QStringLiteral("PGFP")})
        && MismoTexto(lado, QStringLiteral("D"));
    return reciboAlHaber || pagoAlDebe;
}

// Tests 1 to 6 of the line's account, in order; true when one settled the line.
bool clasificaRetencionOEfectivo(CorridaRecibo& c, const QString& cuenta, bool efectivo, const QString& descripcion)
{
    // Withholding and discount lines add this amount with its stored sign, without the side test
    // of seNiega, and write no column.
    const core::Currency importe = ModGlobal::gUtil().ValorMoneda(c.asiento(QStringLiteral("Importe")));
    TotalesRecibo& t = c.Totales;
    // The look-up hands the code back only when the account has the kind, so equality with the
    // account itself is the test. The look-ups below work the same way.
    if (MismoTexto(cuenta, IMP_Recibos::CuentaRetOtra(cuenta))) {
        // The setting is kept per account: for account 2150, "CTA_RET_OTRA_2150" set to "SU" sends
        // the amount to TotalRetSUSS, and any other value to TotalRetOtras.
        const bool suss = MismoTexto(ModGlobal::Cfg(QStringLiteral("CTA_RET_OTRA_") + cuenta), QStringLiteral("SU"));
        (suss ? t.TotalRetSUSS : t.TotalRetOtras) += importe;
        return true;
    }
    const std::pair<QString (*)(const QString&), core::Currency*> retenciones[] = {
        {&IMP_Recibos::CuentaRetIVA, &t.TotalRetIVA},
        {&IMP_Recibos::CuentaRetIBrutos, &t.TotalRetIBrutos},
        {&IMP_Recibos::CuentaRetGanancias, &t.TotalRetGanancias},
    };
    for (const auto& [cuentaDeTipo, total] : retenciones)
        if (MismoTexto(cuenta, cuentaDeTipo(cuenta))) {
            *total += importe;
            return true;
        }
    if (MismoTexto(cuenta, c.CuentaDescuento)) {
        t.TotalDescuentos += importe;
        return true;
    }
    // `efectivo` also holds for withholding kinds, so this test has to follow the ones above:
    // placed earlier, a VAT withholding would print as a payment instead of reaching its total.
    if (efectivo && !c.EsCuentaDelTercero) {
        c.Fila.pon(QStringLiteral("COLUMNA4"), descripcion);
        ColumnasImportePago(c);
        return true;
    }
    return false;
}

// The stored amount of a cheque or card line, with its sign as stored, and the columns that follow it.
void importeComoGuardado(CorridaRecibo& c)
{
    const core::Currency importe = noNulo(c.asientoCrudo(QStringLiteral("Importe"))).toCurrency();
    c.Fila.pon(QStringLiteral("COLUMNA8"), core::format(core::Variant(importe), u"########0.00"));
    c.Totales.TotalMediosDePago += importe;
    // ColumnasImportePago puts the line's Moneda in this column; cheques and cards get this fixed
    // value whatever Moneda holds.
    c.Fila.pon(QStringLiteral("COLUMNA10"), QStringLiteral("   1"));
}

void lineaDeCheque(CorridaRecibo& c, const QString& descripcion)
{
    const KorvaVinto2::Utilidades& util = ModGlobal::gUtil();
    const core::Variant propio = c.asientoCrudo(QStringLiteral("ChPropio"));
    // Null is ruled out before the conversion and counts as not own.
    c.Fila.pon(QStringLiteral("COLUMNA4"),
               descripcion + (!propio.isNull() && propio.toBool() ? QStringLiteral("(Propio)") : QString()));
    QString numero = c.asiento(QStringLiteral("NROCOMPROBANTEBANCARIO")).toText().toUpper();
    const QString librador = core::trim(c.asiento(QStringLiteral("tj_observaciones")).toText());
    // A blank observation adds nothing, so no empty brackets print after the number.
    if (c.IncluirCuitLibrador && !librador.isEmpty())
        numero +=
            QStringLiteral(" (") + util.QuitaCaracteres(librador, QStringLiteral("-"), QStringLiteral("/")) + u')';
    c.Fila.pon(QStringLiteral("COLUMNA5"), numero);
    const QString banco = c.asiento(QStringLiteral("IdBanco")).toText();
    c.Fila.pon(QStringLiteral("COLUMNA6"),
               banco + u'-'
                   + ModGlobal::gDB()
                         .DatosTabla(QStringLiteral("V_TA_BANCOS"), banco, QStringLiteral("DESCRIPCION"),
                                     QStringLiteral("IDBANCO"))
                         .toText());
    c.Fila.pon(QStringLiteral("COLUMNA7"), TextoDe(c.asiento(QStringLiteral("vencimiento"))));
    importeComoGuardado(c);
}

void lineaDeTarjeta(CorridaRecibo& c, const QString& descripcion)
{
    c.Fila.pon(QStringLiteral("COLUMNA4"), descripcion + QStringLiteral("(Propio)"));
    c.Fila.pon(QStringLiteral("COLUMNA5"), c.asiento(QStringLiteral("TJ_NroCupon")).toText().toUpper());
    const core::Variant socio = c.asientoCrudo(QStringLiteral("TJ_NroSocio"));
    // A Null member number stays Null rather than printing the label "Socio: " with nothing after
    // it.
    c.Fila.pon(QStringLiteral("COLUMNA6"),
               socio.isNull() ? socio : core::Variant(QStringLiteral("Socio: ") + TextoDe(socio)));
    c.Fila.pon(QStringLiteral("COLUMNA7"),
               QStringLiteral(" Nº Cuotas ") + TextoDe(c.asiento(QStringLiteral("TJ_cuotas"))));
    importeComoGuardado(c);
}

// Tests 7 to 9 of the line's account: cheques, banks that take cheques and debits; cards; "DC". True when one
// settled the line.
bool clasificaMedioDePago(CorridaRecibo& c, const QString& cuenta, QString& descripcion)
{
    // All three look-ups run, whatever the first ones give; the codes they hand back are not kept.
    const bool cheque = ast::EsCuentaMedioCH({}, descripcion, cuenta);
    // The look-ups may overwrite the code with its trimmed form, so each one starts from a fresh
    // copy of the line's account.
    QString codigo = cuenta;
    const bool bancoConCheques = ast::EsCuentaBancoConCheques({}, codigo, {}, descripcion);
    codigo = cuenta;
    const bool debito = ast::EsCuentaMedioDB({}, codigo, {}, descripcion);
    // Only the debit test gives way when the account is the third party's own; cheques and banks
    // that take cheques settle the line even then.
    if (cheque || bancoConCheques || (debito && !c.EsCuentaDelTercero)) {
        lineaDeCheque(c, descripcion);
        return true;
    }
    if (ast::EsCuentaMedioTJ({}, descripcion, cuenta) && !c.EsCuentaDelTercero) {
        lineaDeTarjeta(c, descripcion);
        return true;
    }
    codigo = cuenta;
    if (ast::EsCuentaMedioDC({}, codigo, {}, descripcion) && !c.EsCuentaDelTercero) {
        c.Fila.pon(QStringLiteral("COLUMNA4"), descripcion);
        ColumnasImportePago(c);
        return true;
    }
    return false;
}

// Marks, reads the concept and classifies the current entry line; true when a test settled it.
bool clasificaLinea(CorridaRecibo& c)
{
    const QString cuenta = c.asiento(QStringLiteral("Cuenta")).toText();
    const bool conCuenta = !core::trim(c.Cuenta).isEmpty();
    // The line is on the third party's own account when the run has an account and both the entry
    // line and the current applied document carry it. Cash, debit, card and "DC" tests then do not
    // settle the line.
    c.EsCuentaDelTercero = conCuenta && c.hayAplicacion() && MismoTexto(c.Cuenta, cuenta)
        && MismoTexto(c.Cuenta, c.aplicacion(QStringLiteral("CUENTA")).toText());
    QString descripcion;
    const bool efectivo = ast::EsCuentaEfectivoORetencion({}, descripcion, cuenta);
    // A cash or withholding account equal to the run's account counts as well, even when the
    // applied document is on another account or there is none.
    if (!c.EsCuentaDelTercero)
        c.EsCuentaDelTercero = efectivo && MismoTexto(c.Cuenta, cuenta);
    // When the discount account is the run's own account, its lines must not count as discounts.
    // The account is cleared in the run itself, so the change also holds for the lines that
    // follow.
    if (!c.EsCuentaDelTercero && MismoTexto(c.CuentaDescuento, c.Cuenta))
        c.CuentaDescuento.clear();
    // The first line with a non-blank Detalle gives the concept. It is read before the tests, so a
    // line that none of them settles can still supply it.
    if (core::trim(c.ConceptoRecibo).isEmpty())
        c.ConceptoRecibo = core::trim(c.asiento(QStringLiteral("Detalle")).toText());
    return clasificaRetencionOEfectivo(c, cuenta, efectivo, descripcion)
        || clasificaMedioDePago(c, cuenta, descripcion);
}

} // namespace

// The entry must stand on a line when this is called, as the first one is read before any end
// test. On return it still stands on the line that was settled, or past the end when none was;
// moving beyond a settled line is left to the caller. A withholding or discount line counts as
// settled too, and leaves the row without payment columns.
void InsertaMediosDePago(CorridaRecibo& c)
{
    // A line that no test settles gets no row of its own: the next line fills this one.
    while (!clasificaLinea(c)) {
        c.Asientos.MoveNext();
        if (!c.hayAsiento())
            return;
    }
}

void ColumnasImportePago(CorridaRecibo& c)
{
    const core::Variant importe = noNulo(c.asientoCrudo(QStringLiteral("Importe")));
    const core::Variant moneda = c.asientoCrudo(QStringLiteral("Moneda"));
    const core::Variant cotizacion = c.asientoCrudo(QStringLiteral("Cotizacion"));
    core::Currency monto = importe.toCurrency();
    // Only COLUMNA8 and the total take the changed sign; COLUMNA13 below works from the stored
    // amount.
    if (seNiega(c, c.asientoCrudo(QStringLiteral("Debe-Haber")).toText()))
        monto = -monto;
    c.Fila.pon(QStringLiteral("COLUMNA8"), core::format(core::Variant(monto), u"########0.00"));
    c.Totales.TotalMediosDePago += monto;
    c.Fila.pon(QStringLiteral("COLUMNA10"), ColumnaDe(moneda));
    c.Fila.pon(QStringLiteral("COLUMNA12"), ColumnaDe(cotizacion));
    if (!c.ManejanAsientos)
        return;
    // A currency code up to 1 means the amount needs no conversion and is repeated as it stands. A
    // blank code reads as 0 and lands here too; a Null one raises the error.
    if (core::val(noNulo(moneda).toText()) <= 1) {
        c.Fila.pon(QStringLiteral("COLUMNA13"), ColumnaDe(importe));
        return;
    }
    // The foreign quantity is the amount divided by the rate: 10000 at a rate of 1000 gives 10. A
    // Null rate leaves it Null, while a zero rate raises the error, since dividing doubles by zero
    // would give an infinite quantity without any.
    core::Variant cantidad = core::Variant::null();
    if (!cotizacion.isNull()) {
        if (cotizacion.toDouble() == 0)
            throw core::VbError(ErrDivisionPorCero, QStringLiteral("Division by zero"));
        cantidad = core::Variant(importe.toDouble() / cotizacion.toDouble());
    }
    c.Fila.pon(QStringLiteral("COLUMNA13"), ColumnaDe(cantidad));
    c.Fila.pon(QStringLiteral("COLUMNA6"),
               QStringLiteral("Cotiz: ") + TextoDe(cotizacion) + QStringLiteral(" Cant: ") + TextoDe(cantidad));
}

} // namespace receipts
