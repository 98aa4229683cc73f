/*
 * Drives a print run over the vouchers selected from V_MV_CPTE. One CorridaComprobantes is reused
 * for the whole run: for each voucher its key, filter and derived values are set first, then the
 * steps run in a fixed order, reading the current row through it and writing through the shared
 * PrintRowWriter. A VbError in a step is logged and the next step still runs, while a failed
 * selection, a closed recordset or an inactive writer ends the run early. gCamposSql is emptied on
 * each return of the run.
 */
#include "vouchers/genera_auxiliar_comprobantes.h"

#include "vouchers/importe_en_letras.h"
#include "vouchers/print_row_writer.h"
#include "vouchers/voucher_run.h"
#include "vouchers/voucher_selection.h"
#include "vouchers/voucher_steps.h"

#include "db/db_dll.h"
#include "db/statement_builder.h"
#include "session/config_store.h"
#include "session/suite_objects.h"

#include "core/format_locale.h"
#include "core/numbers.h"
#include "core/text.h"

#include <functional>

namespace vouchers {

namespace {

const QString Rutina = QStringLiteral("GeneraAuxiliarComprobantes");

bool esSi(const QString& clave)
{
    return core::equalsNoCase(ModGlobal::Cfg(clave), u"SI");
}

// The value is trimmed before the lookup, so blanks around a type do not prevent a match.
bool enLista(const QString& valor, const QStringList& lista)
{
    return ModGlobal::gUtil().EstaEnLista(core::trim(valor), lista);
}

} // namespace

// The type chooses which PrintLogo setting decides whether a logo is printed at all, and only then
// does the second setting choose "IZ" or "CE". With "FCE", PrintLogo_FC_NC_ND at "SI" and
// FORMULARIOS_LOGO_IZQUIERDA at "NO", the result is "CE". An empty type gives "NO" without reading
// a setting.
QString MuestraLogo(const QString& tipo)
{
    if (tipo.isEmpty())
        return QStringLiteral("NO");
    QString clave = QStringLiteral("PrintLogo_Otros");
    if (enLista(tipo, {QStringLiteral("FC"), QStringLiteral("NC"), QStringLiteral("ND"), QStringLiteral("FCE")}))
        clave = QStringLiteral("PrintLogo_FC_NC_ND");
    else if (enLista(tipo, {QStringLiteral("FP"), QStringLiteral("NCFP"), QStringLiteral("NDFP")}))
        clave = QStringLiteral("PrintLogo_Proforma");
    if (!core::equalsNoCase(core::trim(ModGlobal::Cfg(clave)), u"SI"))
        return QStringLiteral("NO");
    return core::equalsNoCase(core::trim(ModGlobal::Cfg(QStringLiteral("FORMULARIOS_LOGO_IZQUIERDA"))), u"SI")
        ? QStringLiteral("IZ")
        : QStringLiteral("CE");
}

namespace {

// The type of the list's first voucher; empty when there is no such voucher.
QString tipoPrimeroDeLista(const QString& ListaId)
{
    ado::Recordset rs;
    // front() needs at least one id; the run calls this only when ListaId is not blank.
    ModGlobal::gDB().AbrirRecordset(
        QStringLiteral("select * from v_mv_cpte WHERE ID = ") + QString::number(ListaDeIds(ListaId).front()), rs);
    if (rs.State() != ado::adStateOpen || rs.Eof())
        return {};
    return rs(QStringLiteral("TC")).Value().toText();
}

// The amount as the runtime writes a number: the user's decimal separator.
QString textoImporte(const core::Variant& importe)
{
    return core::withUserDecimal(ModGlobal::gUtil().ValorMoneda(importe).toString());
}

// A blank currency counts as "1" and is worded in Pesos. A code above 1, such as "2", takes its
// name from ta_monedas, looked up by the code form of the currency. The cents are called Centavos
// in both cases.
QString importeEnLetras(const CorridaComprobantes& c)
{
    KorvaVinto2::Utilidades& util = ModGlobal::gUtil();
    QString moneda = c.campo(QStringLiteral("Moneda"));
    if (core::trim(moneda).isEmpty())
        moneda = QStringLiteral("1");
    const QString importe = textoImporte((*c.Comprobante)(QStringLiteral("Importe")).Value());
    if (util.ValorMoneda(moneda) > core::Currency::fromInteger(1)) {
        const QString descripcion =
            ModGlobal::gDB()
                .DatosTabla(QStringLiteral("ta_monedas"), util.FormatoCodigo(moneda, 4), QStringLiteral("Descripcion"))
                .toText();
        return ModGlobal::ImporteEnLetras(importe, std::nullopt, descripcion, QStringLiteral("Centavos"));
    }
    return ModGlobal::ImporteEnLetras(importe, std::nullopt, QStringLiteral("Pesos"), QStringLiteral("Centavos"));
}

// Types other than FC, NC and ND return empty without a query, as does a voucher with no row in
// the view. GeneraQRFiscal hands the result over as the last of its QR values.
QString caeDe(const CorridaComprobantes& c)
{
    if (!enLista(c.Fila.TC, {QStringLiteral("FC"), QStringLiteral("NC"), QStringLiteral("ND")}))
        return {};
    DB_Dll& db = ModGlobal::gDB();
    ado::Recordset rs;
    db.AbrirRecordset(QStringLiteral("SELECT * FROM V_MV_CPTE_ELECTRONICOS WHERE TC = ") + db.SQLValue(c.Fila.TC)
                          + QStringLiteral(" AND IDCOMPROBANTE = ") + db.SQLValue(c.Fila.IdComprobante),
                      rs);
    if (rs.State() != ado::adStateOpen || rs.Eof())
        return {};
    return rs(QStringLiteral("CAE")).Value().toText();
}

// The code is compared as a number, so "201" and "0201" both match, and a blank code reads as 0
// and gives false.
bool esFacturaCredito(const QString& codigoAfip)
{
    const double codigo = core::val(codigoAfip);
    for (int fce : {201, 202, 203, 206, 207, 208, 211, 212, 213})
        if (codigo == fce)
            return true;
    return false;
}

// Runs a piece of the run; an error leaves that piece out and is logged.
void paso(const CorridaComprobantes& c, const std::function<void()>& f)
{
    try {
        f();
    } catch (const core::VbError& error) {
        // Only core::VbError stops here; an exception of another type leaves the run.
        c.Escritor.Registra(error);
    }
}

void preparaComprobante(CorridaComprobantes& c, const QString& tc)
{
    DB_Dll& db = ModGlobal::gDB();
    c.Fila.TC = tc;
    // GeneraQRFiscal cuts these 13 characters by position: "000100000123A" splits into "0001",
    // "00000123" and "A".
    c.Fila.IdComprobante = core::left(core::trim(c.campo(QStringLiteral("idcomprobante"))), 13);
    c.Fila.IdComplemento = static_cast<long>(core::val(c.campo(QStringLiteral("IdComplemento"))));
    // Built from the key fields just set, so it has to follow them.
    c.FiltroComprobante = QStringLiteral(" WHERE TC = ") + db.SQLValue(tc) + QStringLiteral(" AND IDCOMPROBANTE = ")
        + db.SQLValue(c.Fila.IdComprobante) + QStringLiteral(" AND IDCOMPLEMENTO = ")
        + QString::number(c.Fila.IdComplemento);
    // The run reuses this object, so without the reset a failed calculation below would leave the
    // previous voucher's values in place.
    c.CAE.clear();
    c.EsFCE = false;
    c.ImporteLetras.clear();
    // Each value has its own paso, so a failure in one still lets the others be worked out. caeDe
    // relies on the TC and IdComprobante set above.
    paso(c, [&] { c.CAE = caeDe(c); });
    paso(c, [&] { c.EsFCE = esFacturaCredito(c.campo(QStringLiteral("CodCpteAfip"))); });
    paso(c, [&] { c.ImporteLetras = importeEnLetras(c); });
}

void turnoComprobante(CorridaComprobantes& c)
{
    // The pending supplies step applies only to type RM with RETAIL set to "SI", and runs between
    // the supplies and the other concepts.
    const bool pendientes = core::equalsNoCase(c.Fila.TC, u"RM") && esSi(QStringLiteral("RETAIL"));
    for (void (*step)(CorridaComprobantes&) : {InsertaEncabezado, GeneraQRFiscal, InsertaTareas, InsertaInsumos}) {
        paso(c, [&] { step(c); });
    }
    if (pendientes)
        paso(c, [&] { InsertaInsumosPendientesNP(c); });
    // The Actualiza steps fill in rows that are already there, so they come after the last insert.
    for (void (*step)(CorridaComprobantes&) : {InsertaOtrosConceptos, InsertaPieDePagina, ActualizaImporteEnLetras,
                                               ActualizaEncabezado, ActualizaFormaDePagoUN}) {
        paso(c, [&] { step(c); });
    }
}

} // namespace

} // namespace vouchers

namespace ModGlobal {

void GeneraAuxiliarComprobantes(QString& TC, QString& SucursalDesde, QString& NumeroDesde, QString& LetraDesde,
                                QString& ComplementoDesde, std::int16_t& FilasTitulo, QString& SucursalHasta,
                                QString& NumeroHasta, QString& LetraHasta, QString& ComplementoHasta, QString& ListaId,
                                QString& ListaIdComprobante, QString& IdTarea, bool& ConservaFilas)
{
    using namespace vouchers;
    KorvaVinto2::Utilidades& util = gUtil();
    PrintRowWriter escritor(Rutina);
    CorridaComprobantes c(escritor);
    c.Fila.Usuario = ClaveEstacion();
    c.FilasTitulo = FilasTitulo;
    c.IdTarea = IdTarea;

    // Decided before TC is rewritten below. It is true only when the ids in ListaId alone select
    // the vouchers, which may then be of different types.
    const bool todo = EsTodo(TC) && core::trim(ListaIdComprobante).isEmpty() && !core::trim(ListaId).isEmpty();
    ado::Recordset comprobantes;
    try {
        c.EntregadoMostrador = esSi(QStringLiteral("entregado_mostrador"));
        c.NoMostrarImportesEnOT = esSi(QStringLiteral("NoMostrarImportesEnOT"));
        const QString primero = EsTodo(TC) && !core::trim(ListaId).isEmpty() ? tipoPrimeroDeLista(ListaId) : QString();
        // Set once for the whole run: a list of mixed types follows the logo settings of its first
        // voucher.
        c.muestra_logo = MuestraLogo(EsTodo(TC) ? primero : core::trim(TC));
        TC = util.FormatoCodigo(TC, 4);
        const QString condicion =
            CondicionSeleccion({TC, SucursalDesde, NumeroDesde, LetraDesde, ComplementoDesde, SucursalHasta,
                                NumeroHasta, LetraHasta, ComplementoHasta, ListaId, ListaIdComprobante});
        // The condition above needs the TC that was asked for, so the first voucher's type
        // replaces it only afterwards, as the value the caller gets back.
        if (todo)
            TC = util.FormatoCodigo(primero, 4);
        gDB().AbrirRecordset(QStringLiteral("SELECT * FROM V_MV_CPTE ") + condicion, comprobantes);
    } catch (const core::VbError& error) {
        // Nothing has been deleted at this point, so a failed selection keeps the station's
        // earlier rows.
        escritor.Registra(error);
        gCamposSql.clear();
        return;
    }
    if (comprobantes.State() != ado::adStateOpen) {
        gCamposSql.clear();
        return;
    }
    // The deletion waits until the selection is open, but does not ask whether it holds vouchers:
    // an empty selection still removes the earlier rows.
    if (!ConservaFilas)
        escritor.BorraFilasEstacion(c.Fila.Usuario);

    // The steps read the current row through this pointer, so the recordset must stay on the same
    // voucher until MoveNext.
    c.Comprobante = &comprobantes;
    // A reconnection closes the selection with the connection it was read on; the run ends there.
    while (escritor.activo() && comprobantes.State() == ado::adStateOpen && !comprobantes.Eof()) {
        // In a list of mixed types each voucher brings its own type; otherwise the one TC serves
        // them all.
        preparaComprobante(c, todo ? util.FormatoCodigo(c.campo(QStringLiteral("TC")), 4) : TC);
        turnoComprobante(c);
        // Checked again because a step may have closed the selection since the loop condition was
        // tested.
        if (comprobantes.State() == ado::adStateOpen)
            comprobantes.MoveNext();
    }
    gCamposSql.clear();
    // Reached however the loop ends, including when the writer is no longer active.
    escritor.Termina();
}

} // namespace ModGlobal
