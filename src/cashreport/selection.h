#pragma once

#include "platform/suite/dll_print.h"

#include <QString>

#include <array>
#include <vector>

namespace cashreport {

// One entry of a check list: its text and its tick.
struct ListEntry {
    QString texto;
    bool seleccionado = false;
};

// What a report run reads of the window's filter controls.
struct ReportControls {
    QString fechaDesde; // the date boxes' texts
    QString fechaHasta;
    QString unegocio; // the combos' texts
    QString caja;
    std::vector<ListEntry> medios;       // payment methods, "EF  -EFECTIVO "
    std::vector<ListEntry> comprobantes; // voucher types, "FC   - FACTURA"
    // Check box values: 0 clear, 1 ticked, 2 greyed.
    int filtroCpte = 0;
    int soloCobranzas = 0;
    int sinTrf = 0;
    int sinProforma = 0;
    int soloProformas = 0;
    int saldoInicial = 0;
    int resumido = 0;
    int totales = 0;
    int detalleVtas = 0;
    QString titulo;            // the window caption
    QString cpteTransferencia; // voucher type of transfers to other desks, as configured
    QString claveSesion;       // station key, "|", session number: this session's ledger rows
};

// How a run treats a failing operation: the error box, or passing it over silently.
enum class ErrorMode { Handler, Skip };

// The working texts of one run.
struct RunSelection {
    QString seleccion;
    QString medios;       // payment methods taken, for the parameter line
    QString comprobantes; // voucher types taken
    ErrorMode modo = ErrorMode::Handler;
};

using Filtros = std::array<FiltroReporte, 4>;

// The table or view the cash report's fields name.
QString vistaReporte(const ReportControls& controles);

// Code of a unit or cash-desk combo entry in the suite's fixed-width form.
QString codigoCombo(const QString& texto);

// Records 1 to 3 of the cash report (date range, unit, desk) and their base formula through the printing
// object. Returns its error text: not blank when no formula could be made.
QString ArmaFiltrosReporte(const ReportControls& controles, Filtros& filtros, RunSelection& run);
// The payment-method clause and the option clauses; nothing of them without a method chosen.
void ArmaFiltroMedios(const ReportControls& controles, RunSelection& run);
// The voucher-type clause; switches the run to skip mode.
void ArmaFiltroComprobantes(const ReportControls& controles, RunSelection& run);
// Replaces the selection by this session's ledger rows, of the chosen unit and desk.
void ArmaSeleccionSaldos(const ReportControls& controles, RunSelection& run);
// The sales detail's records over the earlier ones and their formula, narrowed to proforma invoices or without
// them as the proforma options say; returns the error text as above.
QString ArmaFiltrosDetalleVentas(const ReportControls& controles, Filtros& filtros, QString& seleccion);

// The parameter line the report prints under its title.
QString ArmaParametros(const ReportControls& controles, const RunSelection& run);
// The cash report's formulas: company, parameters, summary, daily totals, caption.
std::array<QString, 5> FormulasReporte(const ReportControls& controles, const QString& empresa,
                                       const QString& parametros);
// The sales detail's formulas: company and dates.
std::array<QString, 2> FormulasDetalleVentas(const ReportControls& controles, const QString& empresa);

} // namespace cashreport
