/*
 * Applies a stored cash report configuration to the report window. A first run of steps reads the
 * configuration row, sets the title, clears both check lists and takes the configuration text. The
 * text is then parsed into effects, and ConfiguredSteps turns each one into small steps that lock
 * controls, fill in session values or tick entries. Nothing on the window changes while these
 * steps are collected; a second run carries them out in token order and closes the row last. If
 * the first run fails, the second is never built.
 */
#include "cashreport/check_list_box.h"
#include "cashreport/frm_quillon.h"
#include "cashreport/report_configuration.h"

#include "forms/check_value.h"
#include "forms/control_array.h"
#include "forms/dll_texto.h"
#include "session/suite_objects.h"

#include "db/db_dll.h"
#include "state/session_state.h"

#include "platform/sys/clock.h"
#include "platform/ui/prompter.h"

#include "core/dates.h"
#include "core/step_runner.h"
#include "core/text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include <memory>
#include <vector>

using cashreport::ConfigEffect;
using cashreport::ConfigSection;
using ModGlobal::gDB;
using ModGlobal::gUtil;

namespace {

// A session's unit or cash desk as its combo shows it: the code in four characters, a blank, the description.
QString sessionEntry(const QString& code, const QString& table, const QString& keyColumn)
{
    const QString description =
        gDB().DatosTabla(table, code, QStringLiteral("Descripcion"), keyColumn, 8, {}, true, false).toText();
    return gUtil().AlineaIzquierda(code, 4) + u' ' + description;
}

// Puts the entry at the top of the combo, ahead of the same entry further down, and selects it.
void putOnTop(QComboBox& combo, const QString& entry)
{
    // With signals blocked, neither the insertion nor the selection sets off the combo's handlers.
    // A caller that needs the dependent refresh must call the click method itself, as the unit
    // step does.
    const QSignalBlocker quiet(&combo);
    combo.insertItem(0, entry);
    combo.setCurrentIndex(0);
}

// The window's steps for a stored configuration's tokens, one statement each, so that the error box's
// retry repeats only the statement that failed.
class ConfiguredSteps {
public:
    explicit ConfiguredSteps(FrmQuillon& w) : w_(w) {}

    // Only queues work: tokens are parsed and controls changed when the steps run, so a bad token
    // raises inside its own step and reaches the error box there.
    void add(const ConfigEffect& effect)
    {
        switch (effect.section) {
        case ConfigSection::EnabledFlags: enabledFlag(effect.position, effect.token); break;
        case ConfigSection::PaymentMethods: tickCodes(*w_.LstCpte, effect.token); break;
        case ConfigSection::VoucherTypes: tickCodes(*w_.lstCptes, effect.token); break;
        case ConfigSection::OptionTicks: optionTick(effect.position, effect.token); break;
        }
    }
    void add(core::Step step) { steps_.push_back(std::move(step)); }

    const std::vector<core::Step>& steps() const { return steps_; }

private:
    // Maps a place in the enabled-flags section to the controls it locks. The default case is
    // place 11, as the reader drops later places. Place 6 takes the two buttons along with the
    // voucher list, so a locked list cannot be changed through them.
    std::vector<QWidget*> controlsOf(int position) const
    {
        switch (position) {
        case 1: return {dateBox(u"fecha_desde"), dateBox(u"fecha_hasta")};
        case 2: return {w_.chkresumido};
        case 3: return {w_.cboUnegocio};
        case 4: return {w_.cboCaja};
        case 5: return {w_.LstCpte};
        case 6: return {w_.lstCptes, w_.cmdTodo, w_.cmdNada};
        case 7: return {w_.ChkSaldoInicial};
        case 8: return {w_.ChkTotales};
        case 9: return {w_.ChkSoloCobranzas};
        case 10: return {w_.chkDetallevtas};
        default: return {w_.chkFiltroCpte};
        }
    }

    // The enabled state the voucher filter gives back to an option of places 7 to 10.
    static bool FrmQuillon::*keptState(int position)
    {
        switch (position) {
        case 7: return &FrmQuillon::gHabSaldoInicial;
        case 8: return &FrmQuillon::gHabTotales;
        case 9: return &FrmQuillon::gHabSoloCobranzas;
        case 10: return &FrmQuillon::gHabDetalleVtas;
        default: return nullptr;
        }
    }

    // Finds the box by field name through the index ClsID returns for the txtfields array. It is
    // called from within steps, so a failing lookup is reported like any other step error.
    QLineEdit* dateBox(const char16_t* field) const
    {
        return w_.txtfields.at(ModGlobal::gDllTexto().ClsID(QString::fromUtf16(field),
                                                            forms::textBoxArray(w_, QStringLiteral("txtfields"))));
    }

    // Queues one step for the flag itself, plus those that depend on it: place 1 gives four steps
    // in all, place 3 five, place 4 six and the others one. The dependent steps are queued even
    // for a usable control and then do nothing, because the flag is not yet evaluated here.
    void enabledFlag(int position, const QString& token)
    {
        // Set by the flag's own step; the steps that follow a locked control look at it when they run.
        auto locked = std::make_shared<bool>(false);
        // Token "0" makes configFlag false, so the control is locked and disabled; "1" leaves it
        // usable. The shared flag outlives this call because each step holds its own pointer to
        // it.
        add([this, position, token, locked] {
            *locked = !cashreport::configFlag(token);
            for (QWidget* control : controlsOf(position))
                control->setEnabled(!*locked);
            if (bool FrmQuillon::*kept = keptState(position))
                w_.*kept = !*locked;
        });
        if (position == 1)
            latestEntryDates(locked);
        // A locked desk locks the unit too, since a click on the unit refills the desks. Place 4
        // runs after place 3, so this overrides a unit that place 3 left usable; a usable desk
        // leaves the unit as it was.
        if (position == 4)
            add([this, locked] {
                if (*locked)
                    w_.cboUnegocio->setEnabled(false);
            });
        // Either lock selects both the session's unit and its desk. With only place 3 locked, the
        // desk combo gets the session's desk but is not disabled by that flag.
        if (position == 3 || position == 4)
            sessionUnitAndDesk(locked);
    }

    // Locked dates show the day of the latest accounting entry, or today without entries.
    void latestEntryDates(const std::shared_ptr<bool>& locked)
    {
        // Opening, reading and closing are separate steps, so the recordset is a member that lasts
        // across them. All three check the lock, so it is read and closed only where it was to be
        // opened.
        add([this, locked] {
            if (*locked)
                gDB().AbrirRecordset(QStringLiteral("SELECT TOP 1 FECHA FROM MV_ASIENTOS ORDER BY FECHA DESC"),
                                     entries_);
        });
        add([this, locked] {
            if (!*locked)
                return;
            QString fecha;
            if (entries_.Eof()) {
                fecha = core::formatDate(sys::clock().now().date());
            } else {
                // An entry whose date field is empty leaves the text empty, and both boxes are
                // then cleared rather than set to today.
                const core::Variant value = gUtil().ValorCampo(entries_(QStringLiteral("fecha")).Value());
                if (!value.toText().isEmpty())
                    fecha = core::formatDate(core::dateOf(value.toDate()));
            }
            // Both ends get the same day, so a locked period covers exactly one day.
            dateBox(u"fecha_desde")->setText(fecha);
            dateBox(u"fecha_hasta")->setText(fecha);
        });
        add([this, locked] {
            if (*locked)
                gDB().CierraRecordset(entries_);
        });
    }

    // The session's unit and cash desk put at the top of their combos and selected; the unit's click
    // refills the desks under it first.
    void sessionUnitAndDesk(const std::shared_ptr<bool>& locked)
    {
        // Each text is built in one step and used in the next, so repeating a failed insertion
        // does not look up the description again.
        auto unidad = std::make_shared<QString>();
        auto caja = std::make_shared<QString>();
        add([locked, unidad] {
            if (*locked)
                *unidad = sessionEntry(ModGlobal::gUnidadNegocio, QStringLiteral("v_ta_unidadnegocio"),
                                       QStringLiteral("codigo"));
        });
        add([this, locked, unidad] {
            if (*locked) {
                putOnTop(*w_.cboUnegocio, *unidad);
                // Called by hand because putOnTop blocks the combo's signals. It must run before
                // the desk is put on top, as the refill would otherwise replace the desk list
                // after the selection.
                w_.cboUnegocio_Click();
            }
        });
        add([locked, caja] {
            if (*locked)
                *caja = sessionEntry(ModGlobal::gCaja, QStringLiteral("v_ta_cajas"), QStringLiteral("IdCajas"));
        });
        add([this, locked, caja] {
            if (*locked)
                putOnTop(*w_.cboCaja, *caja);
        });
    }

    void tickCodes(CheckListBox& list, const QString& token)
    {
        // The token is copied because the effect it came from is gone when the step runs. Ticks
        // are only added: a code without a matching entry changes nothing, and several entries
        // with the same code are all ticked.
        add([&list, token] {
            for (int i = 0; i < list.count(); ++i) {
                if (cashreport::entryHasCode(list.item(i)->text(), token))
                    list.SetSelected(i, true);
            }
        });
    }

    void optionTick(int position, const QString& token)
    {
        add([this, position, token] {
            // This order is the option section's own, not that of the enabled flags:
            // ChkSaldoInicial is place 2 here but place 7 there. The index relies on the reader
            // passing only places 1 to 6.
            QCheckBox* const options[] = {w_.chkresumido,      w_.ChkSaldoInicial, w_.ChkTotales,
                                          w_.ChkSoloCobranzas, w_.chkDetallevtas,  w_.chkFiltroCpte};
            QCheckBox* box = options[position - 1];
            // Read before the box is touched, so a token such as "3", which raises error 380,
            // leaves the old tick in place. "1.5" rounds to 2, greyed.
            const int tick = cashreport::configTick(token);
            if (forms::checkValue(*box) == tick)
                return;
            {
                // The block ends with these braces, before the click method is called, so only the
                // tick itself is silent.
                const QSignalBlocker quiet(box);
                forms::setCheckValue(*box, tick);
            }
            // A changed tick fires the box's click, as the user's would.
            if (box == w_.chkFiltroCpte)
                w_.chkFiltroCpte_Click();
        });
    }

    FrmQuillon& w_;
    // The steps capture this object's address, so it must stay alive and must not be copied or
    // moved until they have run.
    std::vector<core::Step> steps_;
    ado::Recordset entries_;
};

// Shared by both runs; the number returned from the error box tells runSteps how to proceed.
int reportError(const core::VbError& error)
{
    return gUtil().MuestraError(error);
}

} // namespace

// Both check lists must already hold their entries, because ticks are set by matching codes
// against the entries present.
void FrmQuillon::CargaConfigReporte()
{
    DB_Dll& db = gDB();
    // Declared outside both runs: the first opens it and the last step of the second closes it.
    ado::Recordset rows;
    QString codigo;
    QString configuracion;
    const bool read = core::runSteps(
        reportError,
        {
            [&] { codigo = gUtil().FormatoCodigo(cashreport::configurationCode(ModGlobal::gParametroAdicional), 4); },
            [&] {
                // For the parameter "CFG_1@DESDECOMANDA..." the code taken is "1", which
                // FormatoCodigo formats before it is compared here.
                db.AbrirRecordset(QStringLiteral("SELECT * FROM TA_CONFIG_RPTS WHERE CODIGO = ") + db.SQLValue(codigo)
                                      + QStringLiteral(" AND PROYECTO = 'BRENVAT'"),
                                  rows, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
            },
            [&] {
                if (!rows.Eof())
                    return;
                ui::prompter().msgBox(
                    QStringLiteral("Falta la configuración de este reporte.\r\nPor favor diríjase "
                                   "al Menú Configuración de Reportes de Caja y verifique los datos."),
                    ui::vbInformation + ui::vbOKOnly, QStringLiteral("Atención"));
                int cancel = 0;
                Form_Unload(cancel);
            },
            [&] { setWindowTitle(gUtil().ValorCampo(rows(QStringLiteral("Nombre")).Value()).toText()); },
            [&] {
                // Needed because the configuration only adds ticks; earlier ones would otherwise
                // stay beside the stored ones.
                for (CheckListBox* list : {LstCpte, lstCptes}) {
                    for (int i = 0; i < list->count(); ++i)
                        list->SetSelected(i, false);
                }
            },
            [&] { configuracion = gUtil().ValorCampo(rows(QStringLiteral("CONFIGURACION")).Value()).toText(); },
        });
    if (!read)
        return;

    ConfiguredSteps apply(*this);
    for (const ConfigEffect& effect : cashreport::readReportConfiguration(configuracion))
        apply.add(effect);
    // Queued after every effect, so both lists end up on their first entry once the ticking is
    // done.
    apply.add([&] {
        LstCpte->SetListIndex(0);
        lstCptes->SetListIndex(0);
    });
    apply.add([&] { db.CierraRecordset(rows); });
    core::runSteps(reportError, apply.steps());
}
