/*
 * Closes the run's totals and writes them as the text formulas the report reads.
 * LeeRetencionesCabecera first fills in withholdings and discounts from the voucher's header where
 * the entry gave none, then calls ArmaFormulasRecibo, which formats each total and stores it in
 * c.Formulas. The formulas are found by position as well as by name, so their order is fixed. Both
 * need the row steps to be over, because every amount printed here was added up by them.
 */
#include "receipts/receipt_steps.h"

#include "vouchers/importe_en_letras.h"

#include "db/db_dll.h"
#include "forms/formatting.h"
#include "session/suite_objects.h"

#include "platform/ado/constants.h"

#include "core/text.h"

namespace receipts {

namespace {

// F(x) of the formulas: two decimals, thousands grouped, in the user's symbols.
QString importe(core::Currency valor)
{
    std::int16_t ancho = 0;
    return ModGlobal::FmtMoneda(valor, 2, true, ancho);
}

// The first letter of every word in upper case, the others in lower case.
QString tipoTitulo(const QString& texto)
{
    // "CIEN PESOS" becomes "Cien Pesos". Only white space starts a new word, so a letter after a
    // hyphen stays in lower case.
    QString out = texto.toLower();
    bool inicio = true;
    for (QChar& ch : out) {
        if (inicio)
            ch = ch.toUpper();
        inicio = ch.isSpace();
    }
    return out;
}

// Opens the voucher's header row and, when there is one, hands it to `lee`.
void leeCabecera(CorridaRecibo& c, const std::function<void(const ado::Recordset&)>& lee)
{
    DB_Dll& db = ModGlobal::gDB();
    ado::Recordset cabecera;
    c.paso([&] {
        db.AbrirRecordset(QStringLiteral("SELECT * From V_MV_CPTE  WHERE TC = ") + db.SQLValue(c.TipoCodigo)
                              + QStringLiteral(" AND IDCOMPROBANTE = ") + db.SQLValue(c.Clave.IdComprobante),
                          cabecera, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly);
    });
    c.paso([&] {
        // If the opening failed and the user chose to ignore it, the recordset is not open; `lee`
        // is then skipped, as for a missing header, and the totals keep their values.
        if (cabecera.State() == ado::adStateOpen && !cabecera.Bof())
            lee(cabecera);
    });
    db.CierraRecordset(cabecera);
}

core::Currency campoImporte(const ado::Recordset& rs, const QString& campo)
{
    const KorvaVinto2::Utilidades& util = ModGlobal::gUtil();
    return util.ValorMoneda(util.ValorCampo(rs(campo).Value()));
}

} // namespace

void LeeRetencionesCabecera(CorridaRecibo& c)
{
    TotalesRecibo& t = c.Totales;
    // The header stands in only for a voucher without entry lines. Once lines exist, zero totals
    // are taken as the real result and not replaced.
    if (t.TotalRetGanancias + t.TotalRetIVA + t.TotalRetIBrutos + t.TotalDescuentos == core::Currency()
        && c.CantAsientos == 0)
        leeCabecera(c, [&](const ado::Recordset& rs) {
            t.TotalRetGanancias = campoImporte(rs, QStringLiteral("RetGan_Importe"));
            t.TotalRetIVA = campoImporte(rs, QStringLiteral("RetIVA_importe"));
            t.TotalRetIBrutos = campoImporte(rs, QStringLiteral("RETIBR_Importe"));
            t.TotalDescuentos = campoImporte(rs, QStringLiteral("ImpDescuento1"));
            t.TotalRetSUSS = campoImporte(rs, QStringLiteral("retsuss_importe"));
        });
    // SUSS has a wider rule: its header amount is read whenever the total is still zero, even when
    // the voucher has entry lines.
    if (t.TotalRetSUSS == core::Currency())
        leeCabecera(
            c, [&](const ado::Recordset& rs) { t.TotalRetSUSS = campoImporte(rs, QStringLiteral("retsuss_importe")); });
    // Runs after both header reads, so the formulas show the final totals.
    ArmaFormulasRecibo(c);
}

void ArmaFormulasRecibo(CorridaRecibo& c)
{
    const TotalesRecibo& t = c.Totales;
    qsizetype contador = 0;
    // Each entry takes the next index; the list keeps its element 0 and ends at the last entry.
    const auto entrada = [&](const std::function<QString()>& texto) {
        // Taking the index is a step apart from building the text, so retrying a failed text
        // writes to the same position instead of moving on. The first resize also cuts the list to
        // two elements, dropping entries left from an earlier use.
        c.paso([&] {
            ++contador;
            c.Formulas.resize(contador + 1);
        });
        c.paso([&] { c.Formulas[contador] = texto(); });
    };
    // The report takes the text between the outer quotes as it stands, so a value with an apostrophe
    // cannot end early and prints whole.
    const auto formula = [](const QString& nombre, const QString& valor) {
        return nombre + QStringLiteral(" = '") + valor + u'\'';
    };
    entrada([&] { return formula(QStringLiteral("Prm_ImporteCpte"), importe(t.TotalCpte)); });
    entrada(
        [&] { return formula(QStringLiteral("Prm_ImporteAplicado"), importe(t.TotalAplicado).replace(u',', u'.')); });
    entrada([&] { return formula(QStringLiteral("Prm_ImporteSaldo"), importe(t.TotalSaldo)); });
    // The words spell the total of the means of payment, the same amount as Prm_ImporteMP, not the
    // voucher's own total.
    entrada([&] {
        const QString letras = ModGlobal::ImporteEnLetras(TextoDe(core::Variant(t.TotalMediosDePago)), std::nullopt,
                                                          QStringLiteral(" Pesos "));
        return formula(QStringLiteral("Prm_ImporteEnLetras"), tipoTitulo(letras));
    });
    entrada([&] { return formula(QStringLiteral("Prm_ImporteMP"), importe(t.TotalMediosDePago)); });
    entrada([&] { return formula(QStringLiteral("Prm_RetGanancias"), importe(t.TotalRetGanancias)); });
    // Other withholdings have no formula of their own and print inside this one: 100 of VAT and 20
    // of others show as 120.
    entrada([&] { return formula(QStringLiteral("Prm_RetIVA"), importe(t.TotalRetIVA + t.TotalRetOtras)); });
    entrada([&] { return formula(QStringLiteral("Prm_RetIBrtos"), importe(t.TotalRetIBrutos)); });
    entrada([&] { return formula(QStringLiteral("Prm_RetSUSS"), importe(t.TotalRetSUSS)); });
    entrada([&] { return formula(QStringLiteral("Prm_DescuentosOtorgados"), importe(t.TotalDescuentos)); });
    entrada([&] { return formula(QStringLiteral("Prm_Concepto"), ModGlobal::gUtil().LimpiaTexto(c.ConceptoRecibo)); });
    // What was paid, discounted and withheld beyond the applied documents: 900 paid, 50 discounted
    // and 100 withheld against 1000 applied leave 50.
    const core::Currency diferencia = t.TotalMediosDePago + t.TotalDescuentos + t.TotalRetGanancias + t.TotalRetIBrutos
        + t.TotalRetIVA + t.TotalRetOtras + t.TotalRetSUSS - t.TotalAplicado;
    entrada([&] {
        // Types that start with "CB" print the difference with its sign. The others print it as an
        // advance only when it is positive; zero or a shortfall prints '0'.
        if (core::equalsNoCase(core::left(c.TC, 2), u"CB"))
            return QStringLiteral("TOTAL =  '") + importe(diferencia) + u'\'';
        if (diferencia > core::Currency())
            return QStringLiteral("Anticipo =  '") + importe(diferencia) + u'\'';
        return QStringLiteral("Anticipo =  '0'");
    });
}

} // namespace receipts
