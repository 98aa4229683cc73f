/*
 * Builds the SQL and the row values that fill AUX_MAYORES with a period's movements and the
 * balances carried into it. Movements go from movementsQueries through MovementFields, which finds
 * the column positions, to movementValues, whose list is bound to MovementInsert. Balances go from
 * the grouped sums of openingQuery to openingLookup; changeOpening then works out the balance of a
 * row that was found, while newOpening and openingValues prepare a new one for OpeningInsert. The
 * code here runs no statement itself. Amounts travel in LedgerFill, so they must be computed
 * before the values that read them.
 */
#include "cashreport/ledger_fill.h"

#include "db/db_dll.h"
#include "session/suite_objects.h"

#include "core/numbers.h"
#include "core/text.h"
#include "core/vb_error.h"

#include <QDate>

#include <string>

using ModGlobal::gDB;
using ModGlobal::gUtil;

namespace ledger {

namespace {

core::Variant field(const ado::Recordset& rows, const char16_t* name)
{
    // The literal's own characters, not a copy: this runs for every field of every row.
    const auto size = static_cast<qsizetype>(std::char_traits<char16_t>::length(name));
    // fromRawData keeps the pointer without owning the characters, so `name` must outlive the
    // QString, as a string literal does.
    return rows(QString::fromRawData(reinterpret_cast<const QChar*>(name), size)).Value();
}

// A field read through ValorCampo: never Null.
core::Variant campo(const ado::Recordset& rows, const char16_t* name)
{
    return gUtil().ValorCampo(field(rows, name));
}

core::Variant field(const ado::Recordset& rows, long index)
{
    return rows(index).Value();
}

// Movement rows are read this way, with positions taken from MovementFields; the opening groups
// are read by name.
core::Variant campo(const ado::Recordset& rows, long index)
{
    return gUtil().ValorCampo(field(rows, index));
}

long indexOf(const ado::Recordset& rows, const char16_t* name)
{
    // This one does copy the name, which costs little because it runs once for a column, not once
    // for a row.
    return rows.Fields().indexOf(QString::fromUtf16(name));
}

// The amount of a field, which a Null one does not have. A number is taken as it is: its text would read as
// thousands under a decimal comma ("1.125").
core::Currency moneyOf(const core::Variant& value)
{
    // A Null amount stops with error 94 instead of slipping in as 0; number() below is the reading
    // that turns Null into 0.
    if (value.isNull())
        throw core::VbError(94, QStringLiteral("Invalid use of Null"));
    return gUtil().ValorMoneda(value);
}

QString literal(const core::Variant& value)
{
    // Meant for statements built as text; the two inserts bind their values through text(),
    // number() and date() instead.
    return gDB().SQLValue(value);
}

// Bound values, as the statement's literals would give them: a text (Null stays Null), an amount (empty is 0),
// a date (an empty one is what the server reads from an empty date literal).
core::Variant text(const core::Variant& value)
{
    return value.isNull() ? value : core::Variant(value.toText());
}

core::Variant number(const core::Variant& value)
{
    return core::Variant(gUtil().ValorMoneda(value.isNull() ? core::Variant(0) : value));
}

core::Variant date(const core::Variant& value)
{
    // A real Date passes without a look at its text, and any text that is not blank is handed on
    // unparsed. What is left, a blank, becomes 1 January 1900.
    if (value.type() == core::Variant::Type::Date || !core::trim(value.toText()).isEmpty())
        return value;
    return core::Variant(QDate(1900, 1, 1));
}

// A condition on a grouped code column, when the combo holds a code.
QString codeCondition(const char16_t* prefix, const QString& comboText)
{
    // Only the first four characters of the combo text count as the code: "0012 Norte" hands
    // "0012" to FormatoCodigo. A blank result adds no condition, so the query then covers every
    // desk or unit.
    const QString code = gUtil().FormatoCodigo(core::trim(core::left(comboText, 4)), 4);
    if (core::trim(code).isEmpty())
        return {};
    return QString::fromUtf16(prefix) + literal(code);
}

// The group's rate; 0 takes the sum as it stands.
core::Currency rateOf(const ado::Recordset& group)
{
    const core::Currency rate = moneyOf(field(group, u"Cotizacion"));
    // The callers divide by this rate, so a stored 0 must become 1; a Null rate raises error 94 in
    // moneyOf.
    return rate == core::Currency() ? core::Currency::fromInteger(1) : rate;
}

// A new row's currency test: the code's leading number, a text without one counting as 0.
bool foreignByVal(const ado::Recordset& group)
{
    // "2" counts as foreign, while "1", an empty text and a text without a leading number do not.
    return core::val(campo(group, u"Moneda").toText()) > 1;
}

const char16_t* sumField(Side side)
{
    // These are the aliases openingQuery gives its two sums; a change to one must be made in the
    // other.
    return side == Side::Debit ? u"ImporteD" : u"Importeh";
}

} // namespace

// Each part starts with AND, so the result can be appended to an existing condition, and the parts
// narrow one another. With soloCobranzas and sinProforma both set, CB and CBCT remain; with
// soloCobranzas and soloProformas, only CBFP does. No flag set gives an empty text.
QString voucherTypeCondition(bool soloCobranzas, bool sinProforma, bool soloProformas)
{
    QString condicion;
    if (soloCobranzas)
        condicion = QStringLiteral(" and mv_asientos.tc IN ('CB','CBCT','CBFP')");
    if (sinProforma)
        condicion += QStringLiteral(" AND (mv_asientos.tc <> 'CBFP' AND mv_asientos.tc <> 'PGFP')");
    if (soloProformas)
        condicion += QStringLiteral(" AND (mv_asientos.tc = 'CBFP' OR mv_asientos.tc = 'PGFP')");
    return condicion;
}

namespace {

// The entries from `fhd` on, up to `to` included (`before` false) or up to `to` left out.
QString movementsQuery(const QString& fhd, const QString& to, bool before, const QString& condicion)
{
    // The dates as typed, quoted so that a stray apostrophe cannot end the literal.
    return QStringLiteral("SELECT MA_CUENTAS.MEDIODEPAGO,MV_ASIENTOS.CUENTA, MV_ASIENTOS.MES_OPERATIVO, "
                          "MV_ASIENTOS.[NUMERO ASIENTO], MV_ASIENTOS.FECHA, MV_ASIENTOS.VENCIMIENTO,"
                          "MV_ASIENTOS.TC, MV_ASIENTOS.SUCURSAL, MV_ASIENTOS.NUMERO, MV_ASIENTOS.LETRA, "
                          "MV_ASIENTOS.SUCURSAL + MV_ASIENTOS.NUMERO + MV_ASIENTOS.Letra  AS NroComprobante, "
                          "MV_ASIENTOS.[DEBE-HABER], "
                          "MV_ASIENTOS.IMPORTE, MV_ASIENTOS.IdVendedor, MA_CUENTAS.MedioDePago, "
                          "MV_ASIENTOS.USUARIO_LOGEADO, "
                          "MV_ASIENTOS.MONEDA, MV_ASIENTOS.COTIZACION,MV_ASIENTOS.IdBanco, "
                          "MV_ASIENTOS.Clearing,  MV_ASIENTOS.NroComprobanteBancario, MV_ASIENTOS.ChPropio, "
                          "MV_ASIENTOS.TJ_NroSocio, MV_ASIENTOS.TJ_NroCupon, MV_ASIENTOS.TJ_Cuotas, "
                          "MV_ASIENTOS.TJ_Autorizo, MV_ASIENTOS.TJ_Observaciones, MV_ASIENTOS.Detalle , "
                          "MV_ASIENTOS.IdCajas, MV_ASIENTOS.UNEGOCIO "
                          "FROM MV_ASIENTOS INNER JOIN "
                          "MA_CUENTAS ON MV_ASIENTOS.CUENTA = MA_CUENTAS.CODIGO "
                          "WHERE (NOT (MA_CUENTAS.MedioDePago IS NULL)) AND  "
                          "(MA_CUENTAS.MedioDePago <> '') AND  (MV_ASIENTOS.IMPORTE > 0)  "
                          " AND (FECHA  > = ")
        + literal(fhd) + (before ? QStringLiteral(" AND FECHA < ") : QStringLiteral(" AND FECHA <= ")) + literal(to)
        + QStringLiteral(") ") + condicion;
}

} // namespace

// Cuts the period into seven-day queries. From 01/03/2024 to 20/03/2024 it gives 01 to before 08,
// 08 to before 15, and 15 to 20 included. If either date does not parse as dd/MM/yyyy, or the
// period is too short to cut, a single query covers it all.
QStringList movementsQueries(const QString& fhd, const QString& FHH, const QString& condicion)
{
    const QString pattern = QStringLiteral("dd/MM/yyyy");
    const QDate from = QDate::fromString(fhd, pattern);
    const QDate to = QDate::fromString(FHH, pattern);
    QStringList queries;
    QString start = fhd;
    if (from.isValid() && to.isValid())
        for (QDate next = from.addDays(SliceDays); next <= to; next = next.addDays(SliceDays)) {
            // The same text closes one slice, which leaves that day out, and opens the next, which
            // includes it; so no day is read twice or skipped.
            const QString slice = next.toString(pattern);
            queries << movementsQuery(start, slice, true, condicion);
            start = slice;
        }
    // The last slice must include its end, or the entries of the period's final day would be lost.
    // When the period is exactly seven days long, this slice holds that one day.
    return queries << movementsQuery(start, FHH, false, condicion);
}

// Sums one side's entries dated before `fhd`. The movement queries start at `fhd` itself, so an
// entry counts either in the opening balance or as a movement, not in both.
QString openingQuery(Side side, const QString& fhd, const QString& condicion, const QString& caja,
                     const QString& unegocio)
{
    const bool debit = side == Side::Debit;
    QString sql = QStringLiteral("SELECT MA_CUENTAS.CODIGO, MA_CUENTAS.DESCRIPCION,  "
                                 "MA_CUENTAS.MedioDePago, MV_ASIENTOS.[DEBE-HABER], ");
    sql += debit ? QStringLiteral("SUM(MV_ASIENTOS.IMPORTE) AS ImporteD, "
                                  "MV_ASIENTOS.IdCajas, MV_ASIENTOS.MONEDA, MV_ASIENTOS.COTIZACION , "
                                  "MV_ASIENTOS.UNEGOCIO ")
                 : QStringLiteral("SUM(MV_ASIENTOS.IMPORTE) AS Importeh, "
                                  "MV_ASIENTOS.IdCajas , MV_ASIENTOS.MONEDA, MV_ASIENTOS.COTIZACION,"
                                  "MV_ASIENTOS.UNEGOCIO ");
    // The side, desk and unit are grouped columns: filtering the entries on them before grouping gives the
    // same groups as filtering the groups, without grouping every desk's and unit's entries first.
    sql += QStringLiteral("FROM MA_CUENTAS INNER JOIN "
                          "MV_ASIENTOS ON "
                          "MA_CUENTAS.CODIGO = MV_ASIENTOS.Cuenta "
                          " WHERE  (FECHA < ")
        + literal(fhd) + QStringLiteral(") ") + condicion
        + (debit ? QStringLiteral(" AND (MV_ASIENTOS.[DEBE-HABER] = N'D')")
                 : QStringLiteral(" AND (MV_ASIENTOS.[DEBE-HABER] = N'H')"))
        + codeCondition(u" AND MV_ASIENTOS.IDCajas = ", caja) + codeCondition(u" AND MV_ASIENTOS.unegocio = ", unegocio)
        + QStringLiteral(" GROUP BY MA_CUENTAS.CODIGO, MA_CUENTAS.DESCRIPCION, "
                         "MA_CUENTAS.MedioDePago, MV_ASIENTOS.[DEBE-HABER],  ");
    // The debit side also groups by TC, because its HAVING clause names that column through
    // `condicion`. One account can therefore come back in several debit groups, one for each
    // voucher type, besides the split by rate that both sides have.
    sql += debit ? QStringLiteral("MV_ASIENTOS.IdCajas, MV_ASIENTOS.MONEDA,  MV_ASIENTOS.COTIZACION, "
                                  "MV_ASIENTOS.UNEGOCIO, MV_ASIENTOS.TC ")
                 : QStringLiteral("MV_ASIENTOS.IdCajas, MV_ASIENTOS.MONEDA, MV_ASIENTOS.COTIZACION, "
                                  "MV_ASIENTOS.UNEGOCIO  ");
    sql += QStringLiteral("HAVING (NOT (MA_CUENTAS.MedioDePago IS NULL) AND "
                          "MA_CUENTAS.MedioDePago <> N'')");
    // `condicion` is empty or starts with AND, so it continues the HAVING clause directly.
    return debit ? sql + condicion : sql;
}

// The extern declaration in the header is what makes this const object visible to other source
// files. The column list, the twenty placeholders and the list in movementValues must stay in
// step.
const QString MovementInsert = QStringLiteral(
    "INSERT INTO AUX_MAYORES (USUARIO, IDCAJAS, CUENTA, MONEDA, COTIZACION, [IMPORTE-DEBE], [IMPORTE-HABER], FECHA, "
    "DETALLE, TC, SUCURSAL, NUMERO, LETRA, NROCOMPROBANTEBANCARIO, SALDO_PERIODO, ORDENDECOMPRA, TIPO_REG, CCosto, "
    "VENCIMIENTO, UNEGOCIO) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");

// The positions hold for rows with this select list, whose columns are the same in every slice of
// movementsQueries.
MovementFields::MovementFields(const ado::Recordset& entry)
    : importe(indexOf(entry, u"Importe")), debeHaber(indexOf(entry, u"Debe-Haber")),
      idcajas(indexOf(entry, u"idcajas")), cuenta(indexOf(entry, u"Cuenta")), moneda(indexOf(entry, u"Moneda")),
      cotizacion(indexOf(entry, u"Cotizacion")), fecha(indexOf(entry, u"fecha")), detalle(indexOf(entry, u"Detalle")),
      tc(indexOf(entry, u"TC")), sucursal(indexOf(entry, u"Sucursal")), numero(indexOf(entry, u"Numero")),
      letra(indexOf(entry, u"Letra")), cupon(indexOf(entry, u"TJ_NroCupon")),
      comprobanteBancario(indexOf(entry, u"NROCOMPROBANTEBANCARIO")), cuotas(indexOf(entry, u"TJ_cuotas")),
      medioDePago(indexOf(entry, u"MedioDePago")), vencimiento(indexOf(entry, u"vencimiento")),
      unegocio(indexOf(entry, u"UNegocio"))
{}

std::vector<core::Variant> movementValues(const ado::Recordset& entry, const MovementFields& at, LedgerFill& fill)
{
    fill.importe = moneyOf(field(entry, at.importe));
    // Both sides are cleared first, since `fill` still holds the amounts of the previous entry.
    fill.debe = {};
    fill.haber = {};
    // Every mark other than D, an empty one included, goes to the credit side.
    if (core::equalsNoCase(field(entry, at.debeHaber).toText(), u"D"))
        fill.debe = fill.importe;
    else
        fill.haber = fill.importe;
    const core::Variant cupon = campo(entry, at.cupon);
    // Values are bound by position, and some columns hold something other than their name says:
    // the instalments go to SALDO_PERIODO, the coupon to ORDENDECOMPRA and the payment means to
    // TIPO_REG. CCosto is "1" here and "0" in opening rows. The desk is read with field(), so a
    // missing one is stored as Null.
    return {
        core::Variant(fill.sessionKey),
        text(field(entry, at.idcajas)),
        text(field(entry, at.cuenta)),
        text(campo(entry, at.moneda)),
        core::Variant(moneyOf(field(entry, at.cotizacion))),
        core::Variant(fill.debe),
        core::Variant(fill.haber),
        date(campo(entry, at.fecha)),
        text(campo(entry, at.detalle)),
        text(campo(entry, at.tc)),
        text(campo(entry, at.sucursal)),
        text(campo(entry, at.numero)),
        text(campo(entry, at.letra)),
        core::Variant(cupon.toText() + campo(entry, at.comprobanteBancario).toText()),
        number(campo(entry, at.cuotas)),
        text(cupon),
        text(campo(entry, at.medioDePago)),
        core::Variant(QStringLiteral("1")),
        date(campo(entry, at.vencimiento)),
        text(campo(entry, at.unegocio)),
    };
}

// The rate and the voucher type are not part of the key. Groups of the same account, currency,
// desk and unit that differ only in those lead to the same row and add up there.
QString openingLookup(const ado::Recordset& group, const QString& sessionKey)
{
    // Every value quoted: a code with an apostrophe stays one literal.
    QString sql = QStringLiteral("Select * From Aux_Mayores where usuario = ") + literal(sessionKey)
        + QStringLiteral(" AND CUENTA = ") + literal(campo(group, u"codigo")) + QStringLiteral(" AND MONEDA = ")
        + literal(campo(group, u"Moneda"));
    // A group without a cash desk meets the rows written without one, in both passes.
    const core::Variant caja = field(group, u"idcajas");
    // In SQL a comparison with `= NULL` is not true for any row, so a missing desk needs IS NULL.
    if (caja.isNull())
        sql += QStringLiteral(" AND IDCAJAS IS NULL ");
    else
        sql += QStringLiteral(" AND IDCAJAS = ") + literal(caja);
    // The unit in both passes: a credit never lands on another unit's row.
    return sql + QStringLiteral("  AND UNEGOCIO = ") + literal(campo(group, u"UNegocio"));
}

// Leaves the row's new totals in fill.saldo, in the account's currency, and in fill.local, the
// unconverted sum, which stays 0 for local currency. The caller still has to store them.
void changeOpening(Side side, const ado::Recordset& group, const ado::Recordset& row, LedgerFill& fill)
{
    const core::Currency saldo = gUtil().ValorMoneda(field(row, u"Saldo_Anterior"));
    const core::Currency adicional = gUtil().ValorMoneda(field(row, u"Adicional1"));
    const core::Variant suma = field(group, sumField(side));
    const core::Variant moneda = field(group, u"Moneda");
    if (side == Side::Debit) {
        // On this side a Null currency counts as local.
        const bool foreign = !moneda.isNull() && moneda.toDouble() > 1;
        const core::Currency importe = gUtil().ValorMoneda(suma);
        // A balance of 10 and a foreign sum of 3500 at rate 1000 give 13.5, while the local amount
        // grows by 3500. The rate is read for foreign groups only, so a Null rate does no harm in
        // a local one.
        fill.saldo = foreign ? (saldo + importe / rateOf(group)).rounded(4) : saldo + importe;
        fill.local = foreign ? adicional + importe : core::Currency();
        return;
    }
    // Unlike the debit side, a Null currency raises error 94 here.
    const bool foreign = moneyOf(moneda) > core::Currency::fromInteger(1);
    const core::Currency importe = gUtil().ValorMoneda(suma);
    // Here the quotient is rounded before it is subtracted; the debit side rounds the finished
    // total.
    fill.saldo = foreign ? saldo - (importe / rateOf(group)).rounded(4) : saldo - importe;
    fill.local = foreign ? adicional - importe : core::Currency();
}

void newOpening(Side side, const ado::Recordset& group, LedgerFill& fill)
{
    const core::Currency importe = gUtil().ValorMoneda(field(group, sumField(side)));
    const bool foreign = foreignByVal(group);
    core::Currency saldo = foreign ? (importe / rateOf(group)).rounded(4) : importe;
    core::Currency local = foreign ? importe : core::Currency();
    // No row exists to subtract from, so a credit starts below zero: 500 at rate 4 in currency "2"
    // gives a balance of -125 and a local amount of -500.
    if (side == Side::Credit) {
        saldo = -saldo;
        local = -local;
    }
    fill.saldo = saldo;
    fill.local = local;
}

const QString OpeningInsert =
    QStringLiteral("INSERT INTO AUX_MAYORES (USUARIO, IDCAJAS, CUENTA, MONEDA, COTIZACION, DETALLE, TIPO_REG, CCosto, "
                   "[Saldo_Anterior], Adicional1, UNEGOCIO) VALUES (?,?,?,?,?,?,?,?,?,?,?)");

// Call newOpening first, because the balance and local amount are taken from `fill`. The rate is
// stored as 1, as the balance has already been converted. The order must match the eleven columns
// of OpeningInsert.
std::vector<core::Variant> openingValues(const ado::Recordset& group, const LedgerFill& fill)
{
    return {
        core::Variant(fill.sessionKey),
        text(field(group, u"idcajas")),
        text(field(group, u"codigo")),
        text(field(group, u"Moneda")),
        core::Variant(core::Currency::fromInteger(1)),
        core::Variant(QStringLiteral("Saldo Anterior")),
        text(campo(group, u"MedioDePago")),
        core::Variant(QStringLiteral("0")),
        core::Variant(fill.saldo),
        core::Variant(fill.local),
        text(campo(group, u"UNegocio")),
    };
}

} // namespace ledger
