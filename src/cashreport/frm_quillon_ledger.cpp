#include "cashreport/frm_quillon.h"
#include "cashreport/ledger_fill.h"
#include "cashreport/ledger_writer.h"

#include "session/pass_over.h"
#include "session/suite_objects.h"

#include "db/db_dll.h"
#include "state/session_state.h"

#include "platform/sys/clock.h"
#include "platform/ui/progress_display.h"
#include "platform/ui/prompter.h"

#include "core/text.h"

#include <QCheckBox>
#include <QComboBox>

#include <optional>

using ModGlobal::gDB;
using ModGlobal::gUtil;

namespace {

ui::ProgressDisplay& display()
{
    return ui::progressDisplay();
}

void showLines(LedgerFill& fill, const core::Variant& l1, const core::Variant& l2)
{
    display().CartelMostrar(fill.cancelado, l1, l2);
}

// Rows are reported a few times a second: painting the window and letting window messages run for every row
// would cost more than writing it. A click on cancel is seen at the next report.
constexpr qint64 RowReportInterval = 250; // ms

// The progress line pair of the current source row, two of its fields; a pressed cancel closes the window and
// asks. Yes ends the fill.
void rowProgress(LedgerFill& fill, const QString& l1, const QString& l2)
{
    const qint64 now = sys::clock().ticks();
    if (fill.lastRowReport && now - *fill.lastRowReport < RowReportInterval)
        return;
    fill.lastRowReport = now;
    fill.cancelado = false;
    showLines(fill, gUtil().ValorCampo(fill.source(l1).Value()), gUtil().ValorCampo(fill.source(l2).Value()));
    if (!fill.cancelado)
        return;
    display().CartelCerrar();
    if (ui::prompter().msgBox(QStringLiteral("Cancela el proceso?"), ui::vbYesNo, QStringLiteral("Atención"))
        == ui::vbYes)
        throw LedgerEnded{};
}

void run(LedgerFill& fill, std::initializer_list<core::Step> steps)
{
    if (!core::runSteps(fill.trap, steps))
        throw LedgerEnded{};
}

// Walks the source rows: `onRow` gets the row's steps, which run under the trap.
void forEachSourceRow(LedgerFill& fill, const std::function<void()>& onRow)
{
    bool more = false;
    run(fill, {[&] { more = !fill.source.Eof(); }});
    while (more) {
        onRow();
        more = false;
        run(fill, {[&] { fill.source.MoveNext(); }, [&] { more = !fill.source.Eof(); }});
    }
}

void openingPass(LedgerFill& fill, ledger::Side side, LedgerWriter& writer)
{
    forEachSourceRow(fill, [&] {
        const ado::Recordset& group = fill.source;
        run(fill,
            {
                [&] { rowProgress(fill, QStringLiteral("Descripcion"), QStringLiteral("codigo")); },
                [&] {
                    gDB().AbrirRecordset(ledger::openingLookup(group, fill.sessionKey), fill.existing, nullptr, 2, 3,
                                         -1, true);
                },
                [&] {
                    if (!fill.existing.Eof()) {
                        ledger::changeOpening(side, group, fill.existing, fill);
                        fill.existing(QStringLiteral("Saldo_Anterior")) = fill.saldo;
                        fill.existing(QStringLiteral("Adicional1")) = fill.local;
                        fill.existing.Update();
                        return;
                    }
                    ledger::newOpening(side, group, fill);
                    writer.write(ledger::openingValues(group, fill));
                },
            });
    });
}

} // namespace

void FrmQuillon::GeneraSaldosAnteriores()
{
    LedgerFill& fill = *gLedger;
    DB_Dll& db = gDB();
    using ledger::Side;
    run(fill,
        {
            [&] { showLines(fill, QStringLiteral("Preparando..."), QStringLiteral("1")); },
            [&] {
                db.AbrirRecordset(
                    ledger::openingQuery(Side::Debit, *fill.fhd, fill.condicion, fill.caja, fill.unegocio), fill.source,
                    nullptr, 0, 1, -1, true);
            },
            [&] { showLines(fill, QStringLiteral("Preparando..."), QStringLiteral("2")); },
        });
    // Each opening row is written at once: a later group of the same call may look it up.
    LedgerWriter writer(db, ledger::OpeningInsert);
    openingPass(fill, Side::Debit, writer);
    run(fill, {[&] {
            db.AbrirRecordset(ledger::openingQuery(Side::Credit, *fill.fhd, fill.condicion, fill.caja, fill.unegocio),
                              fill.source, nullptr, 0, 1, -1, true);
        }});
    openingPass(fill, Side::Credit, writer);
}

void FrmQuillon::GeneraMovimientos()
{
    LedgerFill& fill = *gLedger;
    LedgerWriter writer(gDB(), ledger::MovementInsert);
    for (QString& query : ledger::movementsQueries(*fill.fhd, *fill.FHH, fill.condicion)) {
        std::optional<ledger::MovementFields> fields; // of this query's rows, found at its first row
        run(fill, {[&] { gDB().AbrirRecordset(query, fill.source, nullptr, 0, 1, -1, true); }});
        forEachSourceRow(fill, [&] {
            // Built from this row alone: a row that could not be read is left out, never written as the one before.
            std::optional<std::vector<core::Variant>> values;
            run(fill,
                {
                    [&] { rowProgress(fill, QStringLiteral("Cuenta"), QStringLiteral("fecha")); },
                    [&] {
                        if (!fields)
                            fields.emplace(fill.source);
                        values = ledger::movementValues(fill.source, *fields, fill);
                    },
                    [&] {
                        if (values)
                            writer.add(std::move(*values));
                    },
                });
        });
    }
    writer.flush();
}

bool FrmQuillon::GeneraAuxiliarCuenta(QString& fhd, QString& FHH)
{
    LedgerFill fill;
    fill.fhd = &fhd;
    fill.FHH = &FHH;
    fill.sessionKey = ModGlobal::gPcUsuario + u'|' + QString::number(ModGlobal::gIdControlAcceso);
    fill.caja = cboCaja->currentText();
    fill.unegocio = cboUnegocio->currentText();
    fill.trap = [](const core::VbError& error) {
        display().CartelCerrar();
        return gUtil().MuestraError(error, std::nullopt, QStringLiteral("InicializaGrids"));
    };
    gLedger = &fill;
    struct Release {
        FrmQuillon* window;
        ~Release() { window->gLedger = nullptr; }
    } release{this};

    DB_Dll& db = gDB();
    const QString deleteSql = QStringLiteral("DELETE AUX_MAYORES WHERE USUARIO = ")
        + db.SQLValue(core::trim(ModGlobal::gPcUsuario) + u'|' + QString::number(ModGlobal::gIdControlAcceso));
    // No transaction spans the fill: the user may be asked a question at any row. A cancelled or failed fill
    // removes its rows instead, so that nothing of it is printed as if it were the whole.
    bool completed = false;
    try {
        run(fill,
            {
                [&] {
                    fill.condicion = ledger::voucherTypeCondition(
                        ChkSoloCobranzas->isChecked(), ChkSinProforma->isChecked(), ChkSoloProformas->isChecked());
                },
                [&] { display().CartelInicio(QStringLiteral("Generando Informe"), true); },
                [&] { db.gCnn->Execute(deleteSql); },
                [&] { showLines(fill, QStringLiteral("Preparando..."), QStringLiteral("0")); },
            });
        if (!core::trim(fhd).isEmpty()) {
            GeneraSaldosAnteriores();
            run(fill, {[&] { showLines(fill, QStringLiteral("Preparando..."), QStringLiteral("2")); }});
            GeneraMovimientos();
        }
        completed = true;
    } catch (const LedgerEnded&) {
    }
    if (!completed) {
        display().CartelCerrar();
        ModGlobal::runPassingOver({[&] { db.gCnn->Execute(deleteSql); }});
        return false;
    }
    ModGlobal::runPassingOver({
        [&] {
            if (!core::trim(fhd).isEmpty())
                showLines(fill, QStringLiteral("Preparando..."), QStringLiteral("3"));
        },
        [&] { display().CartelCerrar(); },
    });
    return true;
}
