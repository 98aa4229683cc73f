/*
 * Builds the texts a report run filters and prints with: selection formulas, the parameter line
 * and the named formulas. RunSelection carries the state between steps: ArmaFiltrosReporte has the
 * printing object make the base formula, then the payment-method and voucher-type functions append
 * their clauses and note the codes taken. ArmaParametros prints those notes, so it has to run
 * after them. ArmaSeleccionSaldos starts the selection afresh, and the sales detail builds its own
 * from the same kind of filter records.
 */
#include "cashreport/selection.h"

#include "session/suite_objects.h"

#include "platform/report/formula_literal.h"

#include "core/text.h"

using report::formulaLiteral;

namespace cashreport {

namespace {

constexpr short TipoFecha = 7;
constexpr short TipoCodigo = 129;

// The first four characters of an entry, blanks trimmed: the code it starts with.
QString codigoInicial(const QString& texto)
{
    return core::trim(core::left(texto, 4));
}

// The combo's text up to and including the blank after its code. Codes are stored right-aligned ("   1"),
// so the blanks that pad the code do not end it.
QString parteCodigo(const QString& texto)
{
    // "   1 CENTRAL" gives "   1 ": the search for the closing blank starts at the "1". A text
    // with nothing after its code, or of blanks alone, gives an empty string.
    qsizetype codigo = 0;
    while (codigo < texto.size() && texto[codigo] == u' ')
        ++codigo;
    const qsizetype blanco = texto.indexOf(u' ', codigo);
    return blanco < 0 ? QString() : texto.left(blanco + 1);
}

void rango(FiltroReporte& filtro, const QString& campo, const ReportControls& controles)
{
    filtro.Campo = campo;
    filtro.Desde = core::trim(controles.fechaDesde);
    filtro.Hasta = core::trim(controles.fechaHasta);
    filtro.Tipo = TipoFecha;
}

void codigo(FiltroReporte& filtro, const QString& campo, const QString& valor, bool exacto)
{
    // Both ends of the range get the same value, so the record selects a single code.
    filtro.Campo = campo;
    filtro.Desde = valor;
    filtro.Hasta = valor;
    filtro.Tipo = TipoCodigo;
    filtro.Flag = exacto;
}

QString armaSeleccion(const Filtros& filtros, QString& seleccion)
{
    QString error;
    // The whole array is handed over, slot 0 included, although the functions here fill only slots
    // 1 to 3.
    ModGlobal::gImpresion().ArmaSeleccion(std::vector<FiltroReporte>(filtros.begin(), filtros.end()), seleccion, error);
    return error;
}

bool tildado(int valor)
{
    // A greyed box (2) counts as not ticked.
    return valor == 1;
}

// A ticked box as the report's Boolean formulas take it.
QString flag(int valor)
{
    return tildado(valor) ? QStringLiteral("-1") : QStringLiteral("0");
}

} // namespace

QString vistaReporte(const ReportControls& controles)
{
    return tildado(controles.filtroCpte) ? QStringLiteral("MV_ASIENTOS") : QStringLiteral("V_COBRANZASPORUSUARIO");
}

QString codigoCombo(const QString& texto)
{
    return ModGlobal::gUtil().FormatoCodigo(codigoInicial(texto), 4);
}

QString ArmaFiltrosReporte(const ReportControls& controles, Filtros& filtros, RunSelection& run)
{
    const QString vista = vistaReporte(controles);
    // Produces a braced field name such as "{MV_ASIENTOS.fecha}", so the three records follow
    // whichever view was picked.
    const auto campo = [&](const char16_t* nombre) { return u'{' + vista + QString::fromUtf16(nombre) + u'}'; };
    rango(filtros[1], campo(u".fecha"), controles);
    // A blank unit or desk leaves its record as the caller passed it; nothing is cleared here.
    if (!core::trim(controles.unegocio).isEmpty())
        codigo(filtros[2], campo(u".UNegocio"), codigoCombo(controles.unegocio), true);
    if (!core::trim(controles.caja).isEmpty())
        codigo(filtros[3], campo(u".IdCajas"), codigoCombo(controles.caja), true);
    return armaSeleccion(filtros, run.seleccion);
}

void ArmaFiltroMedios(const ReportControls& controles, RunSelection& run)
{
    QString clausula;
    for (const ListEntry& medio : controles.medios) {
        if (!medio.seleccionado)
            continue;
        // The code comes from the first four characters, not from the dash: "EF  -EFECTIVO " gives
        // "EF". A longer code would be cut.
        const QString codigo = codigoInicial(medio.texto);
        // Codes are put in front, so ticking EF and then CB gives "CB,EF,", with the comma left at
        // the end. This list also takes codes that the clause below leaves out as already present.
        run.medios = codigo + u',' + run.medios;
        // The test looks at the whole clause, field names included: a code found anywhere is not added again.
        if (clausula.isEmpty())
            clausula = QStringLiteral(" {V_CobranzasPorUsuario.MedioDePago} = ") + formulaLiteral(codigo) + u' ';
        else if (!core::containsNoCase(clausula, codigo))
            clausula += QStringLiteral(" OR {V_CobranzasPorUsuario.MedioDePago} = ") + formulaLiteral(codigo) + u' ';
    }
    // Still empty here means that no method was ticked and the caller passed no text in.
    if (run.medios.isEmpty())
        run.medios = QStringLiteral("Todos");
    // Leaving here also skips the option clauses below, so without a method the selection stays as
    // it came.
    if (clausula.isEmpty())
        return;
    // The brackets hold the OR chain together behind a base formula. In "base and A OR B" a row
    // matching B alone would pass whatever its date.
    if (!core::trim(run.seleccion).isEmpty())
        run.seleccion += QStringLiteral(" and (") + clausula + u')';
    else
        run.seleccion = clausula;
    // Any value but 0 adds this clause, a greyed box included, while the three options below need
    // exactly 1.
    if (controles.soloCobranzas != 0)
        run.seleccion += QStringLiteral(" and ({V_CobranzasPorUsuario.tc} IN 'CB,CBCT,CBFP')");
    if (tildado(controles.sinTrf))
        run.seleccion += QStringLiteral(" and ( {V_CobranzasPorUsuario.tc} <> ")
            + formulaLiteral(controles.cpteTransferencia) + u')';
    if (tildado(controles.sinProforma))
        run.seleccion +=
            QStringLiteral(" and ( ({V_CobranzasPorUsuario.tc} <> 'CBFP' AND {V_CobranzasPorUsuario.tc} <> 'PGFP') )");
    // Together with sinProforma this leaves no row, since the two clauses exclude each other.
    if (tildado(controles.soloProformas))
        run.seleccion +=
            QStringLiteral(" and ( ({V_CobranzasPorUsuario.tc} = 'CBFP' OR {V_CobranzasPorUsuario.tc} = 'PGFP') )");
}

void ArmaFiltroComprobantes(const ReportControls& controles, RunSelection& run)
{
    // Set before the loop, so the run stays in skip mode even when no voucher type is ticked.
    run.modo = ErrorMode::Skip;
    QString clausula;
    for (const ListEntry& comprobante : controles.comprobantes) {
        if (!comprobante.seleccionado) {
            run.comprobantes = QStringLiteral("No son todos");
            continue;
        }
        // Voucher codes are cut at the first dash and have no four-character limit: "FC   -
        // FACTURA" gives "FC".
        const qsizetype guion = comprobante.texto.indexOf(u'-');
        // Without a dash there is no code to cut out: the entry adds nothing.
        if (guion < 0)
            continue;
        const QString codigo = core::trim(comprobante.texto.left(guion));
        run.comprobantes += u',' + codigo;
        if (clausula.isEmpty())
            clausula = QStringLiteral(" UPPERCASE({MV_ASIENTOS.TC}) = ") + formulaLiteral(codigo) + u' ';
        else
            clausula += QStringLiteral(" OR UPPERCASE({MV_ASIENTOS.TC})=") + formulaLiteral(codigo) + u' ';
    }
    if (!clausula.isEmpty()) {
        // Bracketed before the branch, so the OR chain stays one condition whether it joins a
        // selection or becomes it.
        clausula = QStringLiteral("  (") + clausula + QStringLiteral(") ");
        if (!run.seleccion.isEmpty())
            run.seleccion += QStringLiteral(" AND ") + clausula;
        else
            run.seleccion = clausula;
    }
    // Reached with an empty text when no entry was clear and none gave a code, as with an empty
    // list.
    if (run.comprobantes.isEmpty())
        run.comprobantes = QStringLiteral("Todos");
}

void ArmaSeleccionSaldos(const ReportControls& controles, RunSelection& run)
{
    run.seleccion = QStringLiteral(" {AUX_MAYORES.USUARIO}=") + formulaLiteral(controles.claveSesion);
    // The unit is compared trimmed on both sides, the desk in its fixed-width form against the
    // field as stored. Emptiness is judged on the first four characters, so a text that starts
    // with four blanks adds no condition.
    const QString unidad = codigoInicial(controles.unegocio);
    if (!unidad.isEmpty())
        run.seleccion += QStringLiteral(" AND TRIM({AUX_MAYORES.UNEGOCIO}) = ") + formulaLiteral(unidad);
    if (!codigoInicial(controles.caja).isEmpty())
        run.seleccion += QStringLiteral(" AND {AUX_MAYORES.IdCajas} = ") + formulaLiteral(codigoCombo(controles.caja));
}

QString ArmaFiltrosDetalleVentas(const ReportControls& controles, Filtros& filtros, QString& seleccion)
{
    // Writing over the cash report's records works while the controls are the same: a unit or desk
    // blank here was blank there too, so no record of the other view is left behind.
    rango(filtros[1], QStringLiteral("{V_MV_CPTE.FECHA}"), controles);
    // The unit goes in trimmed and with Flag false, unlike in the cash report, which passes the
    // fixed-width code with Flag true.
    if (!core::trim(controles.unegocio).isEmpty())
        codigo(filtros[2], QStringLiteral("{V_MV_Cpte.UNegocio}"), codigoInicial(controles.unegocio), false);
    if (!core::trim(controles.caja).isEmpty())
        codigo(filtros[3], QStringLiteral("{V_MV_CpteInsumos.IDCAJA}"), codigoCombo(controles.caja), true);
    const QString error = armaSeleccion(filtros, seleccion);
    // Proforma invoices count as the proforma options let them count in the cash report.
    QStringList proformas;
    if (tildado(controles.sinProforma))
        proformas << QStringLiteral("{V_MV_CPTE.TC} <> 'FP'");
    if (tildado(controles.soloProformas))
        proformas << QStringLiteral("{V_MV_CPTE.TC} = 'FP'");
    // The blank test runs for each clause, so the first one stands alone on an empty selection and
    // a second one is joined with AND. The clauses are added even when the printing object
    // reported an error; the caller has to look at the returned text.
    for (const QString& clausula : proformas)
        seleccion += (core::trim(seleccion).isEmpty() ? QString() : QStringLiteral(" AND ")) + clausula;
    return error;
}

QString ArmaParametros(const ReportControls& controles, const RunSelection& run)
{
    // parteCodigo brings its own closing blank, so a unit or desk without one in its text prints
    // as nothing after its label.
    return QStringLiteral("Fecha: ") + core::trim(controles.fechaDesde) + QStringLiteral(" - ")
        + core::trim(controles.fechaHasta) + QStringLiteral(" Unidad de Negocio: ") + parteCodigo(controles.unegocio)
        + QStringLiteral(" Caja: ") + parteCodigo(controles.caja) + QStringLiteral(" Medios de Pago: ") + run.medios
        + QStringLiteral(" Comprobantes: ") + run.comprobantes;
}

// The engine takes a quoted value as the text between the outer quotes, a quote inside included, so the
// values go in as they are: doubling a quote here would print it twice.
std::array<QString, 5> FormulasReporte(const ReportControls& controles, const QString& empresa,
                                       const QString& parametros)
{
    // Resumido takes its flag inside quotes, as the text '-1' or '0', while TotalDiario takes it
    // bare, as a number.
    return {
        QStringLiteral("empresa = '") + empresa + u'\'',
        QStringLiteral("Parametros = '") + parametros + u'\'',
        QStringLiteral("Resumido='") + flag(controles.resumido) + u'\'',
        QStringLiteral("TotalDiario=") + flag(controles.totales),
        QStringLiteral("TITULO='") + controles.titulo + u'\'',
    };
}

std::array<QString, 2> FormulasDetalleVentas(const ReportControls& controles, const QString& empresa)
{
    return {
        QStringLiteral("nombreempresa = '") + empresa + u'\'',
        QStringLiteral("Parametros = 'Fecha: ") + core::trim(controles.fechaDesde) + QStringLiteral(" - ")
            + core::trim(controles.fechaHasta) + u'\'',
    };
}

} // namespace cashreport
