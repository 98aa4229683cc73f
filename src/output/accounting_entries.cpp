/*
 * Prints accounting entries through the shared printing object. ArmaTrabajoAsiento turns the
 * entry's keys and layout flags into a TrabajoAsiento without touching the printer, and
 * ImprimeAsiento hands that value to ModGlobal::gImpresion() together with the company name.
 * ImprimeAsientosCpte starts one level higher: it splits a voucher id into its key, queries the
 * entries of that voucher and day, and calls ImprimeAsiento for each row. The period decides how
 * narrow the selection is, so it travels as a Variant from the recordset down to the formula.
 */
#include "output/accounting_entries.h"

#include "session/config_store.h"
#include "session/suite_objects.h"

#include "db/db_dll.h"

#include "platform/ado/constants.h"
#include "platform/ado/recordset.h"
#include "platform/report/formula_literal.h"
#include "platform/suite/dll_print.h"

#include "core/dates.h"
#include "core/text.h"
#include "core/vb_error.h"

#include "state/session_state.h"

namespace ast {
namespace {

// Trims first, so blanks padding a key do not become part of the text the report compares with.
QString quoted(const QString& value)
{
    return report::formulaLiteral(core::trim(value));
}

bool withoutPeriod(const core::Variant& periodo)
{
    return core::trim(periodo.toText()).isEmpty() || (periodo.isNumeric() && periodo.toDouble() == 0);
}

} // namespace

TrabajoAsiento ArmaTrabajoAsiento(const QString& TC, const QString& Sucursal, const QString& Numero,
                                  const QString& Letra, const QString& MesOperativo, const QString& NumeroAsiento,
                                  const core::Variant& Periodo, bool ConCentroCosto, bool APantalla, bool Formato80mm)
{
    TrabajoAsiento job;
    // The values go into one arg call, which fills the markers in a single pass: a key that itself
    // contains "%2" is not substituted again.
    const QString byKey = QStringLiteral("{MV_ASIENTOS.TC} = %1 AND {MV_ASIENTOS.SUCURSAL} = %2 AND "
                                         "{MV_ASIENTOS.NUMERO} = %3 AND {MV_ASIENTOS.LETRA} = %4")
                              .arg(quoted(TC), quoted(Sucursal), quoted(Numero), quoted(Letra));
    // Without a period the voucher key is the whole selection. Otherwise the key is embedded
    // between the period and the two numbers; the month and entry number go in unquoted, so they
    // must be non-empty numeric text for the formula to be complete.
    if (withoutPeriod(Periodo))
        job.seleccion = byKey;
    else
        job.seleccion =
            QStringLiteral("{MV_ASIENTOS.PERIODO} = %1 AND %2 AND {MV_ASIENTOS.MES_OPERATIVO} = %3 AND "
                           "{MV_ASIENTOS.NUMERO ASIENTO} = %4")
                .arg(report::formulaLiteral(Periodo.toText()), byKey, MesOperativo, core::trim(NumeroAsiento));
    job.destino = APantalla ? DLL_Print::DestinoPantalla() : DLL_Print::DestinoImpresora();
    // This is the branch that names a sub-report. The other one leaves subreporte1 empty, and
    // ImprimeAsiento passes it on like that.
    if (ConCentroCosto) {
        job.reporte = QStringLiteral("AsientoCCosto");
        job.subreporte1 = QStringLiteral("AsientoSueldosCC");
    } else {
        job.reporte = Formato80mm ? QStringLiteral("Asientos_80mm") : QStringLiteral("Asientos");
    }
    return job;
}

void ImprimeAsiento(const QString& TC, const QString& Sucursal, const QString& Numero, const QString& Letra,
                    const QString& MesOperativo, const QString& NumeroAsiento, const core::Variant& Periodo,
                    bool ConCentroCosto, bool APantalla, bool Formato80mm)
{
    const TrabajoAsiento job = ArmaTrabajoAsiento(TC, Sucursal, Numero, Letra, MesOperativo, NumeroAsiento, Periodo,
                                                  ConCentroCosto, APantalla, Formato80mm);
    DLL_Print& print = ModGlobal::gImpresion();
    // Destination and entry option are state of the printing object, not arguments of
    // ImprimeReporte, so both have to be set before the call.
    print.setDestino(job.destino);
    print.setOpcionAsiento(true);
    // The engine reads the text between the outer quotes as it stands: a quote inside is not doubled.
    const QString empresa = ModGlobal::Cfg(QStringLiteral("NOMBRE"));
    print.ImprimeReporte(job.reporte, {QString()}, job.seleccion, ModGlobal::gCadenaODBC,
                         QStringLiteral("EMPRESA = '") + empresa + u'\'', QStringLiteral("ENQUEMONEDA = '1'"),
                         std::nullopt, std::nullopt, std::nullopt, job.subreporte1, QString(), QString());
    print.setAjusteFinal(10);
}

} // namespace ast

namespace ModGlobal {

void ImprimeAsientosCpte(const QString& TC, const QString& IdComprobante, const QString& Fecha, bool ConCentroCosto)
{
    // The id is cut by position: "000100001234A" gives branch "0001", number "00001234" and letter
    // "A". mid() past the end gives empty text, so a short id yields empty parts, not an error.
    const QString branch = IdComprobante.mid(0, 4);
    const QString number = IdComprobante.mid(4, 8);
    const QString letter = IdComprobante.mid(12, 1);
    DB_Dll& db = gDB();
    // Only a real day reaches the statement, never the caller's text. A blank one stays '', which the server
    // reads as 01/01/1900, a day without entries: the voucher types that print only entries pass no date.
    QString day;
    if (!core::trim(Fecha).isEmpty()) {
        const std::optional<QDate> parsed = core::parseDate(Fecha);
        // The throw comes before the statement is built, so bad text never costs a query.
        if (!parsed)
            throw core::VbError(13, QStringLiteral("No coinciden los tipos: la fecha '%1' no es válida").arg(Fecha));
        day = core::formatDate(*parsed);
    }
    // Grouping by exactly the selected columns folds the lines of one entry into one row, so an
    // entry with several lines is printed once.
    const QString statement =
        QStringLiteral("SELECT TC, SUCURSAL, NUMERO, LETRA, [NUMERO ASIENTO],MES_OPERATIVO,PERIODO FROM "
                       "@ADMIN_MV_ASIENTOS with(nolock) WHERE TC=%1 AND SUCURSAL=%2 AND NUMERO=%3 AND LETRA=%4 AND "
                       "FECHA=%5 GROUP BY TC, SUCURSAL, NUMERO, LETRA, [NUMERO ASIENTO],MES_OPERATIVO,PERIODO")
            .arg(db.SQLValue(TC), db.SQLValue(branch), db.SQLValue(number), db.SQLValue(letter), db.SQLValue(day));
    ado::Recordset entries;
    db.AbrirRecordset(statement, entries, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly);
    const KorvaVinto2::Utilidades& util = gUtil();
    // The state is tested before Eof(), so a recordset that did not open simply gives no prints.
    // The two last arguments choose the screen and the normal paper format.
    for (; entries.State() == ado::adStateOpen && !entries.Eof(); entries.MoveNext())
        ast::ImprimeAsiento(TC, branch, number, letter,
                            util.ValorCampo(entries(QStringLiteral("MES_OPERATIVO")).Value()).toText(),
                            util.ValorCampo(entries(QStringLiteral("numero asiento")).Value()).toText(),
                            util.ValorCampo(entries(QStringLiteral("Periodo")).Value()), ConCentroCosto, true, false);
    db.CierraRecordset(entries);
}

} // namespace ModGlobal
