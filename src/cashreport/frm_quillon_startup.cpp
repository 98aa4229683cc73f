/*
 * Brings the window up, applies a preset passed on the command line, and cleans up when it closes.
 * Form_Load builds the controls once, fills the filters, and only then applies the preset and the
 * proforma options, since both act on controls that must already exist. Form_Unload removes this
 * session's ledger rows, records the exit and ends the program, so closing the window closes the
 * application. Keys that reach the window itself go to the toolbar.
 */
#include "cashreport/frm_quillon.h"
#include "cashreport/report_configuration.h"

#include "toolbar/tbar_rep.h"

#include "forms/control_array.h"
#include "forms/dll_texto.h"
#include "forms/form_state.h"
#include "forms/form_theme.h"
#include "forms/text_box_keys.h"
#include "session/config_store.h"
#include "session/pass_over.h"
#include "session/startup.h"
#include "session/status_bar_load.h"
#include "session/suite_objects.h"
#include "session/window_icon.h"

#include "db/db_dll.h"
#include "state/session_state.h"

#include "platform/sys/program_end.h"

#include "core/text.h"
#include "core/virtual_key.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

using ModGlobal::gDB;

namespace {

// Selects the first entry whose code (its first four characters) is `code`, both trimmed, any case.
bool selectCode(QComboBox& combo, const QString& code)
{
    for (int i = 0; i < combo.count(); ++i) {
        // The item "A1   Norte" gives "A1  ", which matches the code A1 after trimming. Without a
        // match the selection stays as it was.
        if (core::equalsNoCase(core::trim(core::left(combo.itemText(i), 4)), core::trim(code))) {
            combo.setCurrentIndex(i);
            return true;
        }
    }
    return false;
}

} // namespace

void FrmQuillon::Form_Load()
{
    ModGlobal::gUtil().PreparaFormulario(this, 0);
    ModGlobal::VerificaConexion(false, QString(), QString(), 3);
    // The toolbar pointer tells whether the controls exist, so a second load neither builds them
    // again nor connects their signals twice.
    if (!TBarRep1) {
        buildControls();
        connectControls();
    }
    ModGlobal::AplicarEstiloFormulario(*this, true, -1);
    ModGlobal::CargaBarraEstado(*sbStatusBar, QString());
    LlenaUnidadesNegocio();
    Inicializa();
    ModGlobal::AsignaIconoForm(*this);
    gVistaReporte = QStringLiteral("V_COBRANZASPORUSUARIO");
    ModGlobal::RegistraIngresoTarea(QString());
    gProcesando = false;
    QString valorAux;
    // Kept for ChkSinTrf_Click, which refuses the option while this is blank.
    gCpteTransferencia = ModGlobal::Cfg(QStringLiteral("EQU_CYB_Transferencias"), valorAux, ModGlobal::CfgGrupoDatos);
    AplicaPresetComanda();
    ModGlobal::CargaPlantillas(objectName(), *this);
    OpcionesProforma();
}

void FrmQuillon::AplicaPresetComanda()
{
    QString& parametro = ModGlobal::gParametroAdicional;
    if (!core::containsNoCase(parametro, cashreport::PresetMarker))
        return;
    const QString resto = core::replaceNoCase(cashreport::presetText(parametro), cashreport::PresetMarker, u"");
    // With "A1|B2|X" the bars are at 2 and 5: the unit is A1, the desk is B2, and X remains as the
    // date.
    const qsizetype primera = resto.indexOf(u'|');
    const qsizetype segunda = primera < 0 ? -1 : resto.indexOf(u'|', primera + 1);
    // Without unit, cash desk and date there is no preset: the parameter and the filters stay as they are.
    if (segunda < 0)
        return;
    const QString unidad = resto.left(primera);
    const QString caja = resto.mid(primera + 1, segunda - primera - 1);
    // This is a reference to the global parameter, which from here on holds just the date.
    parametro = resto.mid(segunda + 1);

    LlenaUnidadesNegocio();
    bool elegida = false;
    {
        // Selecting the unit must not fire its click handler; that is called below, once, and only
        // if the unit was found.
        const QSignalBlocker quiet(cboUnegocio);
        elegida = selectCode(*cboUnegocio, unidad);
    }
    if (elegida)
        cboUnegocio_Click();
    LlenaCajas();
    // Works only after the desks of the chosen unit are loaded. A desk not among them leaves the
    // first entry selected.
    selectCode(*cboCaja, caja);

    Dll_Texto& texto = ModGlobal::gDllTexto();
    const Dll_Texto::Textos fechas = forms::textBoxArray(*this, QStringLiteral("txtfields"));
    QLineEdit* desde = txtfields.at(texto.ClsID(QStringLiteral("Fecha_Desde"), fechas));
    QLineEdit* hasta = txtfields.at(texto.ClsID(QStringLiteral("Fecha_Hasta"), fechas));
    // Both ends get the same date, so the report covers a single day.
    desde->setText(parametro);
    hasta->setText(parametro);
    for (QWidget* control : std::initializer_list<QWidget*>{cboUnegocio, cboCaja, desde, hasta})
        control->setEnabled(false);
}

void FrmQuillon::OpcionesProforma()
{
    ChkSinProforma->setVisible(false);
    ChkSoloProformas->setVisible(false);
    arrangeOptions();
    // Set even while the boxes are hidden, because the report reads them regardless: a user who
    // cannot see them gets the report without proformas.
    ChkSinProforma->setChecked(true);
    ChkSoloProformas->setChecked(false);
    QString valorAux;
    const QString usa = ModGlobal::Cfg(QStringLiteral("UsaFacturaProforma"), valorAux, ModGlobal::CfgGrupoDatos);
    if (!core::equalsNoCase(core::trimRight(usa), u"SI"))
        return;
    DB_Dll& db = gDB();
    const QString& usuario = ModGlobal::gUsuarioLogeado;
    // Both conditions are needed: the configuration must say SI and the user's own row must have
    // VERPROFORMA=1.
    if (db.ExisteEnTabla(QStringLiteral("TA_USUARIOS"), usuario, QStringLiteral("NOMBRE"), nullptr, 8,
                         QStringLiteral("NOMBRE=") + db.SQLValue(usuario) + QStringLiteral(" AND VERPROFORMA=1"),
                         true)) {
        ChkSinProforma->setVisible(true);
        ChkSoloProformas->setVisible(true);
        arrangeOptions();
    }
}

void FrmQuillon::Form_Unload(int& Cancel)
{
    Q_UNUSED(Cancel);
    // The steps are passed over on failure, so a lost connection does not keep the window from
    // closing.
    ModGlobal::runPassingOver({
        [this] {
            // A ledger fill under way may hold its rows in an open transaction, which the end would roll back
            // together with the delete below: back it out first, so that the delete stands.
            if (gLedger)
                gDB().gCnn->RollbackTrans();
        },
        [] {
            DB_Dll& db = gDB();
            const QString clave =
                core::trim(ModGlobal::gPcUsuario) + u'|' + QString::number(ModGlobal::gIdControlAcceso);
            // Straight on the connection: no rewriting, reconnection or retry on the way out.
            db.gCnn->Execute(QStringLiteral("DELETE AUX_MAYORES WHERE USUARIO = ") + db.SQLValue(clave));
        },
        [] { ModGlobal::RegistraEgresoAcceso(); },
        [this] { hide(); },
    });
    sys::endProgram(0);
}

void FrmQuillon::closeEvent(QCloseEvent* event)
{
    event->accept();
    int cancel = 0;
    Form_Unload(cancel);
}

void FrmQuillon::Form_KeyDown(int KeyCode, int Shift)
{
    Q_UNUSED(Shift);
    TBarRep1->KeyAnalisis(KeyCode);
}

void FrmQuillon::keyPressEvent(QKeyEvent* event)
{
    // Keys a control leaves unused do not reach the window, and Esc does not close it.
    event->accept();
    // A key pressed in a date box has already gone to the toolbar through txtfields_KeyDown;
    // handling it here too would run its action twice.
    QWidget* focus = focusWidget();
    if (focus && focus != this)
        return;
    Form_KeyDown(core::virtualKeyCode(event->key()), forms::shiftState(*event));
}
