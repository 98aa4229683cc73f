#include "receipts/account_classification.h"
#include "receipts/receipt_steps.h"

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
    const core::Currency importe = ModGlobal::gUtil().ValorMoneda(c.asiento(QStringLiteral("Importe")));
    TotalesRecibo& t = c.Totales;
    if (MismoTexto(cuenta, IMP_Recibos::CuentaRetOtra(cuenta))) {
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
    if (efectivo && !c.EsCuentaDelTercero) {
        c.Fila.pon(QStringLiteral("COLUMNA4"), descripcion);
        ColumnasImportePago(c);
        return true;
    }
    return false;
}

} // namespace

void InsertaMediosDePago(CorridaRecibo& c)
{
    const QString cuenta = c.asiento(QStringLiteral("Cuenta")).toText();
    const bool conCuenta = !core::trim(c.Cuenta).isEmpty();
    c.EsCuentaDelTercero = conCuenta && c.hayAplicacion() && MismoTexto(c.Cuenta, cuenta)
        && MismoTexto(c.Cuenta, c.aplicacion(QStringLiteral("CUENTA")).toText());
    QString descripcion;
    const bool efectivo = ast::EsCuentaEfectivoORetencion({}, descripcion, cuenta);
    if (!c.EsCuentaDelTercero)
        c.EsCuentaDelTercero = efectivo && MismoTexto(c.Cuenta, cuenta);
    if (!c.EsCuentaDelTercero && MismoTexto(c.CuentaDescuento, c.Cuenta))
        c.CuentaDescuento.clear();
    if (core::trim(c.ConceptoRecibo).isEmpty())
        c.ConceptoRecibo = core::trim(c.asiento(QStringLiteral("Detalle")).toText());
    if (clasificaRetencionOEfectivo(c, cuenta, efectivo, descripcion))
        return;
    // A line of any other kind stays unclassified: it prints nothing and counts in no total.
}

void ColumnasImportePago(CorridaRecibo& c)
{
    const core::Variant importe = noNulo(c.asientoCrudo(QStringLiteral("Importe")));
    const core::Variant moneda = c.asientoCrudo(QStringLiteral("Moneda"));
    const core::Variant cotizacion = c.asientoCrudo(QStringLiteral("Cotizacion"));
    core::Currency monto = importe.toCurrency();
    if (seNiega(c, c.asientoCrudo(QStringLiteral("Debe-Haber")).toText()))
        monto = -monto;
    c.Fila.pon(QStringLiteral("COLUMNA8"), core::format(core::Variant(monto), u"########0.00"));
    c.Totales.TotalMediosDePago += monto;
    c.Fila.pon(QStringLiteral("COLUMNA10"), ColumnaDe(moneda));
    c.Fila.pon(QStringLiteral("COLUMNA12"), ColumnaDe(cotizacion));
    if (!c.ManejanAsientos)
        return;
    if (core::val(noNulo(moneda).toText()) <= 1) {
        c.Fila.pon(QStringLiteral("COLUMNA13"), ColumnaDe(importe));
        return;
    }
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
