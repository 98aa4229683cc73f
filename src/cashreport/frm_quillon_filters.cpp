/*
 * Fills the filter controls and keeps the options that depend on each other consistent. Units come
 * first, because an administrator's cash desks are read for the unit selected;
 * LlenaUnidadesNegocio therefore ends with LlenaCajas, which a click on the unit list repeats.
 * Both fills share one pattern: startCombo reads the user's own entry, a central administrator
 * gets the other rows too, and endCombo cuts the list down for other users. Inicializa sets up
 * lists and tabs and decides gModoConfigurado, which chkFiltroCpte_Click later reads.
 */
#include "cashreport/check_list_box.h"
#include "cashreport/frm_quillon.h"

#include "session/pass_over.h"
#include "session/session_checks.h"
#include "session/suite_objects.h"

#include "db/db_dll.h"
#include "state/session_state.h"

#include "platform/ui/prompter.h"

#include "core/text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSignalBlocker>
#include <QTabWidget>

using ModGlobal::gDB;
using ModGlobal::gUtil;

namespace {

struct PaymentMethod {
    const char16_t* code;
    const char16_t* name;
};

// Codes are padded to four characters, so each list entry built in Inicializa has its dash in the
// same place: "EF  " and its name give "EF  -EFECTIVO ".
constexpr PaymentMethod PaymentMethods[] = {
    {u"EF  ", u"EFECTIVO "},
    {u"TJ  ", u"TARJETAS "},
    {u"CH  ", u"CHEQUES PROPIOS Y DE TERCEROS"},
    {u"DC  ", u"DOCUMENTOS"},
    {u"DB  ", u"DEBITOS/CREDITOS BANCARIOS"},
};

QString fieldText(const ado::Recordset& rows, const char16_t* field)
{
    return gUtil().ValorCampo(rows(QString::fromUtf16(field)).Value()).toText();
}

// A unit or cash-desk entry: the code in four characters, a blank, the description.
QString codeItem(const ado::Recordset& rows, const char16_t* codeField)
{
    return gUtil().AlineaIzquierda(fieldText(rows, codeField), 4) + u' ' + fieldText(rows, u"Descripcion");
}

// Codes compare as the database does: without regard to case or trailing blanks.
bool sameCode(const QString& a, const QString& b)
{
    return core::equalsNoCase(core::trimRight(a), core::trimRight(b));
}

// Reads the rows one at a time; a row that fails is passed over and the walk goes on.
void forEachRow(ado::Recordset& rows, const std::function<void()>& onRow)
{
    bool more = false;
    ModGlobal::runPassingOver({[&] { more = !rows.Eof(); }});
    while (more) {
        ModGlobal::runPassingOver({onRow});
        // Cleared before moving on: if MoveNext or Eof fails, the flag stays false and the loop
        // ends instead of handling the same row for ever.
        more = false;
        ModGlobal::runPassingOver({[&] {
            rows.MoveNext();
            more = !rows.Eof();
        }});
    }
}

// The user's own unit or cash desk: its code in the suite's form and its entry.
struct OwnEntry {
    // Stays false when the user has no row or the row could not be read; the caller then adds no
    // entry of its own.
    bool found = false;
    QString code;
    QString item;
};

// Clears the combo down to its empty first entry and reads the user's own row with `sql`.
OwnEntry startCombo(QComboBox& combo, ado::Recordset& rows, const QString& sql, const char16_t* codeField)
{
    OwnEntry own;
    ModGlobal::runPassingOver({
        [&] { combo.clear(); },
        [&] { combo.addItem(QString()); },
        [&] { gDB().AbrirRecordset(sql, rows); },
        [&] {
            if (rows.Eof())
                return;
            own.item = codeItem(rows, codeField);
            own.code = gUtil().FormatoCodigo(fieldText(rows, codeField), 4);
            // Set last, so that a failure while reading the code or the description leaves the
            // entry marked as not found.
            own.found = true;
        },
    });
    return own;
}

// Ends a fill: a user who is no central administrator keeps the own entry alone (an empty one without a
// row); the combo starts on its first entry.
void endCombo(QComboBox& combo, ado::Recordset& rows, bool administrador, const OwnEntry& own)
{
    // Clearing first drops the blank entry and whatever the fill added, so the combo ends with
    // exactly one choice and the user cannot pick another unit or desk.
    if (!administrador) {
        ModGlobal::runPassingOver({
            [&] { combo.clear(); },
            [&] { combo.addItem(own.item); },
        });
    }
    ModGlobal::runPassingOver({
        [&] { gDB().CierraRecordset(rows); },
        [&] { combo.setCurrentIndex(0); },
    });
}

} // namespace

void FrmQuillon::LlenaUnidadesNegocio()
{
    DB_Dll& db = gDB();
    ado::Recordset rows;
    // Holds the combo's signals back until the function returns: clearing, adding and selecting
    // entries would otherwise announce a change each time. The cash desks are loaded once, by the
    // explicit call at the end.
    const QSignalBlocker quiet(cboUnegocio);
    const OwnEntry own = startCombo(*cboUnegocio, rows,
                                    QStringLiteral("Select unegocio,descripcion from ta_usuarios inner join "
                                                   "v_ta_unidadnegocio on unegocio = codigo where nombre = ")
                                        + db.SQLValue(ModGlobal::gUsuarioLogeado),
                                    u"UNegocio");
    ModGlobal::runPassingOver({
        [&] {
            if (own.found)
                cboUnegocio->addItem(own.item);
        },
        [&] { db.CierraRecordset(rows); },
    });
    const bool administrador = ModGlobal::EsAdminCentral(ModGlobal::gUsuarioLogeado);
    if (administrador) {
        ModGlobal::runPassingOver(
            {[&] { db.AbrirRecordset(QStringLiteral("Select * from v_ta_unidadnegocio order by codigo"), rows); }});
        forEachRow(rows, [&] {
            // The own unit already stands right after the blank entry, so it is skipped here. With
            // units A, B and C and B as the own one, the order is blank, B, A, C.
            if (!sameCode(fieldText(rows, u"codigo"), own.code))
                cboUnegocio->addItem(codeItem(rows, u"codigo"));
        });
    }
    endCombo(*cboUnegocio, rows, administrador, own);
    LlenaCajas();
}

// Depends on the current text of cboUnegocio, so the unit must be selected before this runs. Only
// the administrator's list is narrowed by unit; other users get their own desk whatever the unit
// shows.
void FrmQuillon::LlenaCajas()
{
    DB_Dll& db = gDB();
    ado::Recordset rows;
    const OwnEntry own = startCombo(*cboCaja, rows,
                                    QStringLiteral("SELECT IDCAJA,DESCRIPCION FROM TA_USUARIOS INNER JOIN V_TA_CAJAS "
                                                   "ON IDCAJA = IDCAJAS WHERE NOMBRE = ")
                                        + db.SQLValue(ModGlobal::gUsuarioLogeado),
                                    u"idcaja");
    const bool administrador = ModGlobal::EsAdminCentral(ModGlobal::gUsuarioLogeado);
    if (administrador) {
        ModGlobal::runPassingOver({[&] {
            // "@ADMIN_" keeps the view itself, never its restricted form.
            db.AbrirRecordset(QStringLiteral("Select * from @ADMIN_v_ta_cajas WHERE LTRIM(UNIDADNEGOCIO) = ")
                                  + db.SQLValue(core::trim(core::left(cboUnegocio->currentText(), 4)))
                                  + QStringLiteral(" order by idcajas"),
                              rows);
        }});
        forEachRow(rows, [&] {
            // Unlike the units, the own desk was not added beforehand: it goes in at position 1,
            // after the blank entry, only if it belongs to the selected unit. With desks A, B and
            // C and B as the own one, A is added, B is put before it and C follows.
            if (sameCode(fieldText(rows, u"idcajas"), own.code))
                cboCaja->insertItem(1, own.item);
            else
                cboCaja->addItem(codeItem(rows, u"idcajas"));
        });
    }
    endCombo(*cboCaja, rows, administrador, own);
}

void FrmQuillon::cboUnegocio_Click()
{
    LlenaCajas();
}

void FrmQuillon::Inicializa()
{
    LstCpte->clear();
    for (const PaymentMethod& method : PaymentMethods) {
        LstCpte->AddItem(QString::fromUtf16(method.code) + u'-' + QString::fromUtf16(method.name));
        // The entry just added is the last one, hence count less one. Every payment method starts
        // selected.
        LstCpte->SetSelected(LstCpte->count() - 1, true);
    }
    LlenaComprobantes();
    // The first tab is made current before the second is disabled, which matches chkFiltroCpte
    // being unchecked.
    SSTab1->setCurrentIndex(0);
    SSTab1->setTabEnabled(1, false);
    // Reset before the test, so that a second call without the CFG_ prefix does not keep the mode
    // of the first.
    gModoConfigurado = false;
    if (core::startsWithNoCase(ModGlobal::gParametroAdicional, u"CFG_")) {
        gModoConfigurado = true;
        CargaConfigReporte();
    }
}

void FrmQuillon::LlenaComprobantes()
{
    DB_Dll& db = gDB();
    ado::Recordset rows;
    ModGlobal::runPassingOver({
        [&] { lstCptes->clear(); },
        [&] {
            db.AbrirRecordset(
                QStringLiteral("SELECT CODIGO, DESCRIPCION FROM V_TA_CPTE GROUP BY CODIGO,DESCRIPCION ORDER BY CODIGO"),
                rows);
        },
    });
    forEachRow(rows, [&] {
        lstCptes->AddItem(gUtil().FormatoCodigo(fieldText(rows, u"CODIGO"), 4) + QStringLiteral(" - ")
                          + fieldText(rows, u"DESCRIPCION"));
    });
    ModGlobal::runPassingOver({
        [&] { db.CierraRecordset(rows); },
        [&] { lstCptes->SetListIndex(0); },
    });
}

void FrmQuillon::MarcaComprobantes(bool marca)
{
    // The current row is remembered and set again after the loop, so marking everything does not
    // move the user's place in the list.
    const int cursor = lstCptes->ListIndex();
    for (int i = 0; i < lstCptes->count(); ++i)
        lstCptes->SetSelected(i, marca);
    lstCptes->SetListIndex(cursor);
}

void FrmQuillon::cmdTodo_Click()
{
    MarcaComprobantes(true);
}

void FrmQuillon::cmdNada_Click()
{
    MarcaComprobantes(false);
}

void FrmQuillon::chkFiltroCpte_Click()
{
    const bool filtra = chkFiltroCpte->checkState() == Qt::Checked;
    const std::pair<QCheckBox*, bool> opciones[] = {
        {ChkSaldoInicial, gHabSaldoInicial},
        {ChkTotales, gHabTotales},
        {ChkSoloCobranzas, gHabSoloCobranzas},
        {chkDetallevtas, gHabDetalleVtas},
    };
    for (const auto& [opcion, habilitada] : opciones) {
        // Unchecked as well as disabled: a disabled box still reports its check, and
        // ImprimeReporte would act on it.
        opcion->setChecked(false);
        // In configured mode the gHab flags decide which options may come back once the voucher
        // filter is off; otherwise all four come back together.
        if (gModoConfigurado)
            opcion->setEnabled(filtra ? false : habilitada);
        else
            opcion->setEnabled(chkFiltroCpte->checkState() == Qt::Unchecked);
    }
    // Checked gives 1, the voucher tab, and unchecked gives 0. The target tab is enabled and
    // selected before the other is disabled, because Qt moves the selection by itself when the
    // current tab is disabled.
    const int usable = filtra ? 1 : 0;
    SSTab1->setTabEnabled(usable, true);
    SSTab1->setCurrentIndex(usable);
    SSTab1->setTabEnabled(1 - usable, false);
}

void FrmQuillon::ChkSinTrf_Click()
{
    // Leaving transfers out needs their voucher code, which Form_Load reads from the
    // configuration. Without it the user is told and the box is unchecked again; a further call
    // caused by that change returns at this test.
    if (ChkSinTrf->checkState() != Qt::Checked || !core::trim(gCpteTransferencia).isEmpty())
        return;
    ui::prompter().msgBox(QStringLiteral("No se ha configurado el comprobante para Transferencias"), ui::vbInformation,
                          QStringLiteral("Aviso al Operador"));
    ChkSinTrf->setChecked(false);
}
