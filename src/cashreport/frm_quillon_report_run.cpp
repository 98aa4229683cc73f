/*
 * Runs the cash report from the window's filters to the printed output. ImprimeReporte is a fixed
 * series of steps over shared local variables: the controls are copied into a ReportControls, the
 * filter functions turn that copy into a selection and formulas, the dates are checked, and print
 * sends the result out. With the opening balance option, the auxiliary ledger is generated first
 * and printed only if it is complete. An optional sales detail follows as a second print. A
 * message that ends the run throws RunEnded, which ImprimeReporte catches.
 */
#include "cashreport/check_list_box.h"
#include "cashreport/frm_quillon.h"
#include "cashreport/report_output.h"
#include "cashreport/selection.h"

#include "forms/check_value.h"
#include "forms/control_array.h"
#include "forms/dll_texto.h"
#include "session/config_store.h"
#include "session/suite_objects.h"

#include "state/session_state.h"

#include "platform/sys/clock.h"
#include "platform/sys/folders.h"
#include "platform/ui/prompter.h"

#include "core/dates.h"
#include "core/step_runner.h"
#include "core/text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <cstdint>

using ModGlobal::gUtil;

namespace {

// A message ended the run.
struct RunEnded {};

// Finds the box by field name: ClsID gives the index in txtfields, so callers do not depend on the
// order of the boxes.
QLineEdit& dateBox(const FrmQuillon& window, const char16_t* field)
{
    return *window.txtfields.at(ModGlobal::gDllTexto().ClsID(QString::fromUtf16(field),
                                                             forms::textBoxArray(window, QStringLiteral("txtfields"))));
}

std::vector<cashreport::ListEntry> entries(const CheckListBox& list)
{
    std::vector<cashreport::ListEntry> found;
    // Unselected rows are copied too, with their flag, so the filter functions can tell a partial
    // choice from a full one.
    for (int i = 0; i < list.count(); ++i)
        found.push_back({list.item(i)->text(), list.Selected(i)});
    return found;
}

// The filter controls as they stand now.
cashreport::ReportControls controls(const FrmQuillon& w)
{
    using forms::checkValue;
    // A copy, not a live view: a control changed afterwards shows up only in a new call, which is
    // why ImprimeReporte calls this again at several steps.
    cashreport::ReportControls c;
    c.fechaDesde = dateBox(w, u"fecha_desde").text();
    c.fechaHasta = dateBox(w, u"fecha_hasta").text();
    c.unegocio = w.cboUnegocio->currentText();
    c.caja = w.cboCaja->currentText();
    c.medios = entries(*w.LstCpte);
    c.comprobantes = entries(*w.lstCptes);
    c.filtroCpte = checkValue(*w.chkFiltroCpte);
    c.soloCobranzas = checkValue(*w.ChkSoloCobranzas);
    c.sinTrf = checkValue(*w.ChkSinTrf);
    c.sinProforma = checkValue(*w.ChkSinProforma);
    c.soloProformas = checkValue(*w.ChkSoloProformas);
    c.saldoInicial = checkValue(*w.ChkSaldoInicial);
    c.resumido = checkValue(*w.chkresumido);
    c.totales = checkValue(*w.ChkTotales);
    c.detalleVtas = checkValue(*w.chkDetallevtas);
    c.titulo = w.windowTitle();
    c.cpteTransferencia = w.gCpteTransferencia;
    // Same form as the key GeneraAuxiliarCuenta gives the ledger rows: user PC1 with access id 7
    // gives "PC1|7". The two must stay alike for the report to find its rows.
    c.claveSesion = ModGlobal::gPcUsuario + u'|' + QString::number(ModGlobal::gIdControlAcceso);
    return c;
}

[[noreturn]] void stop(const QString& text, int buttons = ui::vbOKOnly, const QString& title = {})
{
    ui::prompter().msgBox(text, buttons, title);
    // Thrown after the user has closed the message, so the catch in ImprimeReporte has nothing
    // more to show.
    throw RunEnded{};
}

void stopOnError(const QString& error)
{
    // The filter functions report a problem as text; a blank one means they succeeded and the run
    // goes on.
    if (!core::trim(error).isEmpty())
        stop(error);
}

// One print through the report output, with the arguments every print of this window shares.
struct Print {
    QString reporte;
    bool porNombre = false; // a report name the output resolves, not a file
    QString seleccion;
    // An entry left unset differs from an empty formula. The main report fills all five, the sales
    // detail only the first two.
    std::array<std::optional<QString>, 5> formulas;
};

void print(Print& p, const QString& titulo)
{
    cashreport::ReportOutput& salida = cashreport::reportOutput();
    const QStringList lista{QString()};
    QString subreporte1;
    QString subreporte2;
    QString caption = titulo;
    const core::Variant destino = int(std::int16_t(ModGlobal::gImpresion().Destino()));
    salida.ImprimeCrystal(p.reporte, lista, p.seleccion, ModGlobal::gCadenaODBC, p.formulas[0], p.formulas[1],
                          p.formulas[2], p.formulas[3], p.formulas[4], subreporte1, subreporte2, QString(), QString(),
                          destino, false, salida.EnviaMail(), caption, QString());
}

} // namespace

void FrmQuillon::ImprimeReporte()
{
    using namespace cashreport;
    // Shared by the filter steps, each adding to what the earlier ones left, so their order
    // matters.
    RunSelection run;
    DLL_Print& impresion = ModGlobal::gImpresion();
    ReportControls c;
    QString parametros;
    QString empresa;
    std::array<QString, 5> formulas;
    QString fhd;
    QString FHH;
    Print reporte;
    Print detalle;
    bool conDetalle = false;

    const core::ErrorHandler onError = [&](const core::VbError& error) {
        // The mode is read when the error occurs, so a step that changes run.modo also changes how
        // later errors are treated: ignored in Skip, otherwise shown to the user, whose answer
        // goes back to the step runner.
        if (run.modo == ErrorMode::Skip)
            return core::AnswerIgnore;
        // Cleared before the message, so the window no longer counts as busy while the user reads
        // it.
        gProcesando = false;
        return gUtil().MuestraError(error, std::nullopt, QStringLiteral("aceptar"));
    };
    const auto checkDates = [&] {
        const QString* texts[] = {&fhd, &FHH};
        const char16_t* empty[] = {u"DEBE INFORMAR LA FECHA DESDE", u"DEBE INFORMAR LA FECHA HASTA"};
        const char16_t* wrong[] = {u"FECHA DESDE INCORRECTA", u"FECHA HASTA INCORRECTA"};
        // Both dates are tested for being empty before either is parsed: with an unreadable start
        // date and an empty end date, the message is about the empty one.
        for (int i = 0; i < 2; ++i)
            if (texts[i]->isEmpty())
                stop(QString::fromUtf16(empty[i]), ui::vbInformation, QStringLiteral("ATENCION"));
        for (int i = 0; i < 2; ++i)
            if (!core::parseDate(*texts[i]))
                stop(QString::fromUtf16(wrong[i]), ui::vbInformation, QStringLiteral("ATENCION"));
    };

    try {
        core::runSteps(
            onError,
            {
                [&] { gFiltros = {}; },
                [&] { gVistaReporte = vistaReporte(controls(*this)); },
                [&] {
                    QLineEdit& hasta = dateBox(*this, u"fecha_hasta");
                    // A blank end date becomes today's. This must come before the controls are
                    // copied in the next step, or the filters would be built with the blank one.
                    if (core::trim(hasta.text()).isEmpty())
                        hasta.setText(core::formatDate(sys::clock().now().date()));
                },
                [&] {
                    c = controls(*this);
                    stopOnError(ArmaFiltrosReporte(c, gFiltros, run));
                },
                [&] {
                    // Exactly one of the two filters applies, in line with chkFiltroCpte_Click,
                    // which leaves only one tab usable.
                    if (c.filtroCpte == 1)
                        ArmaFiltroComprobantes(c, run);
                    else
                        ArmaFiltroMedios(c, run);
                },
                [&] { parametros = ArmaParametros(c, run); },
                [&] { empresa = ModGlobal::Cfg(QStringLiteral("NOMBRE")); },
                [&] { formulas = FormulasReporte(c, empresa, parametros); },
                [&] { impresion.setOpcionReporte1(0); },
                [&] { impresion.setOpcionReporte2(true); },
                [&] { impresion.setOpcionReporte3(true); },
                [&] { impresion.AsignaPropiedad(QStringLiteral("WindowAllowDrillDown"), true); },
                [&] { fhd = core::trim(dateBox(*this, u"fecha_desde").text()); },
                [&] { FHH = core::trim(dateBox(*this, u"fecha_hasta").text()); },
                checkDates,
                [&] {
                    reporte.seleccion = run.seleccion;
                    for (size_t i = 0; i < formulas.size(); ++i)
                        reporte.formulas[i] = formulas[i];
                    // The opening balance option is looked at first and wins over the voucher
                    // filter.
                    if (forms::checkValue(*ChkSaldoInicial) != 0) {
                        reporte.reporte = QStringLiteral("RP_CobrVdorSI");
                        reporte.porNombre = true;
                        // The ledger must be filled before printing, as the report reads it. On
                        // false the fill has already removed its rows, and stopping here keeps a
                        // partial ledger from being printed.
                        if (!GeneraAuxiliarCuenta(fhd, FHH))
                            stop(QStringLiteral("El informe no se imprime: la generación del saldo inicial fue "
                                                "cancelada o falló."),
                                 ui::vbInformation, QStringLiteral("ATENCION"));
                        ArmaSeleccionSaldos(controls(*this), run);
                        // Copied again, because the selection taken at the start of this step
                        // predates the change made by ArmaSeleccionSaldos.
                        reporte.seleccion = run.seleccion;
                    } else if (forms::checkValue(*chkFiltroCpte) == 1) {
                        reporte.reporte = QStringLiteral("RP_CobrVdorCptes");
                    } else {
                        reporte.reporte = QStringLiteral("RP_CobrVdor");
                        reporte.porNombre = true;
                    }
                },
                [&] {
                    // RP_CobrVdorCptes leaves porNombre false and so reaches the output with its
                    // name unchanged.
                    if (reporte.porNombre)
                        reporte.reporte = reportOutput().NombreReporte(reporte.reporte, ModGlobal::gPcUsuario);
                },
                [&] { print(reporte, windowTitle()); },
                [&] { impresion.setAjusteFinal(10); },
                [&] { conDetalle = forms::checkValue(*chkDetallevtas) == 1; },
                [&] {
                    if (conDetalle)
                        stopOnError(ArmaFiltrosDetalleVentas(controls(*this), gFiltros, detalle.seleccion));
                },
                [&] {
                    if (!conDetalle)
                        return;
                    const auto dos = FormulasDetalleVentas(controls(*this), ModGlobal::Cfg(QStringLiteral("NOMBRE")));
                    detalle.formulas[0] = dos[0];
                    detalle.formulas[1] = dos[1];
                },
                [&] {
                    if (!conDetalle)
                        return;
                    // Here the full file path is built directly, so porNombre plays no part in
                    // this print.
                    detalle.reporte = gUtil().AgregaBarra(sys::programFolder()) + QStringLiteral("RP_DetalleVtas.rpt");
                    print(detalle, windowTitle());
                },
                [&] {
                    if (conDetalle)
                        impresion.setAjusteFinal(1);
                },
            });
    } catch (const RunEnded&) {
    }
}
