/*
 * Builds the print rows by walking two lists side by side, one applied document and one entry line
 * per turn. ArmaFilasRecibo drives: it clears the shared row, lets mitadIzquierda fill the left
 * columns, adds them to the totals, hands the current entry line to InsertaMediosDePago and saves
 * the row. The look-ups use the main connection, while the rows go out through the run's own
 * writer. Work is cut into small steps, so an ignored error skips the rest of that step alone and
 * the next ones go on with what is already there. Both lists must be counted beforehand.
 */
#include "receipts/receipt_steps.h"

#include "db/db_dll.h"
#include "db/oracle_dialect.h"
#include "session/suite_objects.h"

#include "core/text.h"

namespace receipts {

namespace {

const QString Columna1 = QStringLiteral("COLUMNA1");
const QString Columna2 = QStringLiteral("COLUMNA2");
const QString Columna3 = QStringLiteral("COLUMNA3");
const QString Columna9 = QStringLiteral("COLUMNA9");
const QString Columna11 = QStringLiteral("COLUMNA11");

// Raised by hand for a Null balance, so that it passes through the run's error policy like a
// failing statement.
constexpr long ErrUsoInvalidoDeNull = 94;

// One look-up on the main connection, values bound.
ado::Recordset consulta(const QString& sql, const std::vector<core::Variant>& valores)
{
    return ModGlobal::gDB().gCnn->Execute(sql, valores);
}

// The applied document of the current row, as the look-ups name it.
struct Documento {
    QString tipo; // the origin type in its stored code form
    QString sucursal, numero, letra;
    // Joined without separators: "0001", "00001234" and "A" give "000100001234A", the form
    // compared with IDCOMPROBANTE.
    QString numeroCompleto() const { return sucursal + numero + letra; }
};

// " AND CUENTA = ? " with its value when the run keeps to one account.
struct FiltroCuenta {
    QString texto;
    std::vector<core::Variant> valores;
};

FiltroCuenta filtroCuenta(const CorridaRecibo& c)
{
    // An account made only of blanks counts as no account; otherwise the trimmed text is what gets
    // bound.
    const QString cuenta = core::trim(c.Cuenta);
    if (cuenta.isEmpty())
        return {};
    return {QStringLiteral(" AND CUENTA = ? "), {cuenta}};
}

// The account clause stands at the end of each statement, so its value must come last among the
// bound ones. Without an account neither is added, and marks and values still match in number.
std::vector<core::Variant> con(std::vector<core::Variant> valores, const FiltroCuenta& filtro)
{
    valores.insert(valores.end(), filtro.valores.begin(), filtro.valores.end());
    return valores;
}

// The branch, number and letter of an entry joined, in the server's own way of joining texts.
QString numeroDeAsiento()
{
    // In Oracle a plus sign adds numbers and does not join texts, hence the two forms.
    return db::isOracleConnectionString(ModGlobal::gDB().gCnn->ConnectionString())
        ? QStringLiteral("SUCURSAL || NUMERO || LETRA")
        : QStringLiteral("SUCURSAL + NUMERO + LETRA");
}

QString fecha(const ado::Recordset& rs, const QString& campo)
{
    return TextoDe(ModGlobal::gUtil().ValorCampo(rs(campo).Value()));
}

QString importe(const ado::Recordset& rs, const QString& campo)
{
    return FormatoImporte(ModGlobal::gUtil().ValorCampo(rs(campo).Value()));
}

// Date and amount of the applied document when the applied documents drive: purchase vouchers from
// C_MV_CPTE, the others from V_MV_CPTE, else the voucher's entry.
void fechaEImporteDeDocumento(CorridaRecibo& c, const Documento& d, const FiltroCuenta& filtro)
{
    // Stays false when the look-up below fails and is ignored; the document is then searched in
    // V_MV_CPTE.
    bool compras = false;
    c.paso([&] {
        const QString sistema =
            ModGlobal::gDB()
                .DatosTabla(QStringLiteral("V_TA_CPTE"), c.aplicacion(QStringLiteral("TCO_ORIGEN")).toText(),
                            QStringLiteral("SISTEMA"))
                .toText();
        compras = MismoTexto(core::trim(sistema), QStringLiteral("COMPRAS"));
    });
    ado::Recordset rs;
    c.paso([&] {
        rs = consulta(QStringLiteral("SELECT FECHA,IMPORTE FROM ")
                          + (compras ? QStringLiteral("C_MV_CPTE") : QStringLiteral("V_MV_CPTE"))
                          + QStringLiteral(" WHERE TC = ? AND IDCOMPROBANTE = ? ") + filtro.texto,
                      con({d.tipo, d.numeroCompleto()}, filtro));
    });
    c.paso([&] {
        if (rs.Eof())
            rs = consulta(QStringLiteral("SELECT FECHA,IMPORTE FROM MV_ASIENTOS WHERE TC = ? AND ") + numeroDeAsiento()
                              + QStringLiteral(" = ? ") + filtro.texto,
                          con({d.tipo, d.numeroCompleto()}, filtro));
    });
    // Both columns share one step: if reading the date fails and the error is ignored, the amount
    // is not set either.
    c.paso([&] {
        c.Fila.pon(Columna1, fecha(rs, QStringLiteral("FECHA")));
        c.Fila.pon(Columna9, importe(rs, QStringLiteral("IMPORTE")));
    });
}

// The same when the entry lines drive: V_MV_CPTE, else the voucher's entry with its journal date and header
// amount.
void fechaEImporteConAsientos(CorridaRecibo& c, const Documento& d, const FiltroCuenta& filtro)
{
    ado::Recordset rs;
    bool delAsiento = false;
    c.paso([&] {
        rs = consulta(QStringLiteral("SELECT FECHA,IMPORTE FROM V_MV_CPTE WHERE TC = ? AND IDCOMPROBANTE = ? ")
                          + filtro.texto,
                      con({d.tipo, d.numeroCompleto()}, filtro));
    });
    c.paso([&] {
        if (!rs.Eof())
            return;
        rs = consulta(QStringLiteral("SELECT FECHA,CABIMPORTE, FECHASUBDIARIO FROM MV_ASIENTOS WHERE TC = ? AND "
                                     "SUCURSAL = ? AND NUMERO = ? AND LETRA = ? ")
                          + filtro.texto,
                      con({d.tipo, d.sucursal, d.numero, d.letra}, filtro));
        // Set only once the second look-up has succeeded, because from here on the last step reads
        // that query's column names.
        delAsiento = true;
    });
    c.paso([&] {
        // The flag is tested first because only the entry query returns FECHASUBDIARIO. A Null
        // journal date falls back to FECHA.
        const bool subdiario = delAsiento && !rs(QStringLiteral("FECHASUBDIARIO")).Value().isNull();
        c.Fila.pon(Columna1, fecha(rs, subdiario ? QStringLiteral("FECHASUBDIARIO") : QStringLiteral("FECHA")));
        c.Fila.pon(Columna9, importe(rs, delAsiento ? QStringLiteral("CABIMPORTE") : QStringLiteral("IMPORTE")));
    });
}

// The left half of the row: the applied document, its date, amount, outstanding balance and amount applied.
void mitadIzquierda(CorridaRecibo& c)
{
    Documento d;
    c.paso([&] {
        // The type is kept as stored for the printed column, while the look-ups use its code form
        // in d.tipo.
        const core::Variant tipo = c.Aplicaciones(QStringLiteral("TCO_ORIGEN")).Value();
        d.tipo = ModGlobal::gUtil().FormatoCodigo(tipo.toText(), 4);
        d.sucursal = c.aplicacion(QStringLiteral("SUCURSAL_ORIGEN")).toText();
        d.numero = c.aplicacion(QStringLiteral("NUMERO_ORIGEN")).toText();
        d.letra = c.aplicacion(QStringLiteral("LETRA_ORIGEN")).toText();
        // A Null in any of the four parts makes the whole printed column Null. The look-up keys
        // above read the same Null as empty text, so the searches still run.
        core::Variant columna2 = tipo;
        for (const char16_t* parte : {u"SUCURSAL_ORIGEN", u"NUMERO_ORIGEN", u"LETRA_ORIGEN"}) {
            const core::Variant valor = c.Aplicaciones(QString::fromUtf16(parte)).Value();
            if (valor.isNull())
                columna2 = core::Variant::null();
        }
        // Type "FA", branch "0001", number "00001234" and letter "A" print as "FA-000100001234A".
        c.Fila.pon(Columna2,
                   columna2.isNull() ? columna2
                                     : core::Variant(tipo.toText() + u'-' + d.sucursal + d.numero + d.letra));
    });
    const FiltroCuenta filtro = filtroCuenta(c);
    if (c.ManejanAsientos)
        fechaEImporteConAsientos(c, d, filtro);
    else
        fechaEImporteDeDocumento(c, d, filtro);
    c.paso([&] {
        ado::Recordset saldo =
            consulta(QStringLiteral("SELECT SALDO FROM VE_SALDOAPLICACION WHERE TCO_ORIGEN = ? AND "
                                    "SUCURSAL_ORIGEN = ? AND NUMERO_ORIGEN = ? AND LETRA_ORIGEN = ? ")
                         + filtro.texto,
                     con({d.tipo, d.sucursal, d.numero, d.letra}, filtro));
        // No balance row means nothing is outstanding. The text 0 is set as it is, without passing
        // through FormatoImporte.
        if (saldo.Eof()) {
            c.Fila.pon(Columna11, QStringLiteral("0"));
            return;
        }
        const core::Variant valor = saldo(QStringLiteral("SALDO")).Value();
        // A Null balance fails the step instead of printing as zero; if the error is ignored,
        // column 11 stays unset.
        if (valor.isNull())
            throw core::VbError(ErrUsoInvalidoDeNull, QStringLiteral("Invalid use of Null"));
        c.Fila.pon(Columna11, FormatoImporte(valor));
    });
    c.paso([&] { c.Fila.pon(Columna3, FormatoImporte(c.aplicacion(QStringLiteral("IMPORTE")))); });
}

} // namespace

bool ArmaFilasRecibo(CorridaRecibo& c)
{
    if (c.CantAplicaciones == 0 && c.CantAsientos == 0)
        return false;
    // On a tie the applied documents drive. With 3 documents and 3 lines the loop ends with the
    // documents; with 2 and 5 it goes on until both lists are used up.
    c.ManejanAsientos = c.CantAplicaciones < c.CantAsientos;
    KorvaVinto2::Utilidades& util = ModGlobal::gUtil();
    // When the entry lines drive, applied documents left after the last line still get their rows.
    while (c.hayAplicacion() || (c.ManejanAsientos && c.hayAsiento())) {
        // Without this, a turn with no applied document left would save the previous document's
        // columns again and add them to the totals a second time.
        c.Fila.limpia();
        if (c.hayAplicacion())
            mitadIzquierda(c);
        // The totals add up the formatted texts of the row and not the stored amounts, so they
        // agree with the printed columns even where formatting rounded an amount.
        c.paso([&] {
            c.Totales.TotalCpte += util.ValorMoneda(c.Fila.valor(Columna9));
            c.Totales.TotalAplicado += util.ValorMoneda(c.Fila.valor(Columna3));
            c.Totales.TotalSaldo += util.ValorMoneda(c.Fila.valor(Columna11));
        });
        // Must come before the save, since the payment columns belong to this same row.
        if (c.hayAsiento())
            c.paso([&] { InsertaMediosDePago(c); });
        c.guardaFila(QStringLiteral("1"));
        // The two lists move on in separate steps, so an ignored failure in one does not hold back
        // the other. The shorter list may already be at its end, where ADO treats a further move
        // as an error.
        c.paso([&] {
            if (c.hayAplicacion())
                c.Aplicaciones.MoveNext();
        });
        c.paso([&] {
            if (c.hayAsiento())
                c.Asientos.MoveNext();
        });
    }
    return true;
}

} // namespace receipts
