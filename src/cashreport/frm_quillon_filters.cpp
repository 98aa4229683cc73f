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
        more = false;
        ModGlobal::runPassingOver({[&] {
            rows.MoveNext();
            more = !rows.Eof();
        }});
    }
}

} // namespace

void FrmQuillon::LlenaUnidadesNegocio()
{
    DB_Dll& db = gDB();
    ado::Recordset rows;
    QString codigoPropio;
    QString itemPropio;
    const QSignalBlocker quiet(cboUnegocio);
    ModGlobal::runPassingOver({
        [&] { cboUnegocio->clear(); },
        [&] { cboUnegocio->addItem(QString()); },
        [&] {
            db.AbrirRecordset(QStringLiteral("Select unegocio,descripcion from ta_usuarios inner join "
                                             "v_ta_unidadnegocio on unegocio = codigo where nombre = ")
                                  + db.SQLValue(ModGlobal::gUsuarioLogeado),
                              rows);
        },
        [&] {
            if (rows.Eof())
                return;
            itemPropio = codeItem(rows, u"UNegocio");
            codigoPropio = gUtil().FormatoCodigo(fieldText(rows, u"UNegocio"), 4);
            cboUnegocio->addItem(itemPropio);
        },
        [&] { db.CierraRecordset(rows); },
    });
    if (ModGlobal::EsAdminCentral(ModGlobal::gUsuarioLogeado)) {
        ModGlobal::runPassingOver(
            {[&] { db.AbrirRecordset(QStringLiteral("Select * from v_ta_unidadnegocio order by codigo"), rows); }});
        forEachRow(rows, [&] {
            if (!sameCode(fieldText(rows, u"codigo"), codigoPropio))
                cboUnegocio->addItem(codeItem(rows, u"codigo"));
        });
    } else {
        ModGlobal::runPassingOver({
            [&] { cboUnegocio->clear(); },
            [&] { cboUnegocio->addItem(itemPropio); },
        });
    }
    ModGlobal::runPassingOver({
        [&] { db.CierraRecordset(rows); },
        [&] { cboUnegocio->setCurrentIndex(0); },
    });
    LlenaCajas();
}

void FrmQuillon::LlenaCajas()
{
    DB_Dll& db = gDB();
    ado::Recordset rows;
    QString codigoPropio;
    QString itemPropio;
    ModGlobal::runPassingOver({
        [&] { cboCaja->clear(); },
        [&] { cboCaja->addItem(QString()); },
        [&] {
            db.AbrirRecordset(QStringLiteral("SELECT IDCAJA,DESCRIPCION FROM TA_USUARIOS INNER JOIN V_TA_CAJAS ON "
                                             "IDCAJA = IDCAJAS WHERE NOMBRE = ")
                                  + db.SQLValue(ModGlobal::gUsuarioLogeado),
                              rows);
        },
        [&] {
            if (rows.Eof())
                return;
            itemPropio = codeItem(rows, u"idcaja");
            codigoPropio = gUtil().FormatoCodigo(fieldText(rows, u"idcaja"), 4);
        },
    });
    if (ModGlobal::EsAdminCentral(ModGlobal::gUsuarioLogeado)) {
        ModGlobal::runPassingOver({[&] {
            // "@ADMIN_" keeps the view itself, never its restricted form.
            db.AbrirRecordset(QStringLiteral("Select * from @ADMIN_v_ta_cajas WHERE LTRIM(UNIDADNEGOCIO) = ")
                                  + db.SQLValue(core::trim(core::left(cboUnegocio->currentText(), 4)))
                                  + QStringLiteral(" order by idcajas"),
                              rows);
        }});
        forEachRow(rows, [&] {
            if (sameCode(fieldText(rows, u"idcajas"), codigoPropio))
                cboCaja->insertItem(1, itemPropio);
            else
                cboCaja->addItem(codeItem(rows, u"idcajas"));
        });
    } else {
        ModGlobal::runPassingOver({
            [&] { cboCaja->clear(); },
            [&] { cboCaja->addItem(itemPropio); },
        });
    }
    ModGlobal::runPassingOver({
        [&] { db.CierraRecordset(rows); },
        [&] { cboCaja->setCurrentIndex(0); },
    });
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
        LstCpte->SetSelected(LstCpte->count() - 1, true);
    }
    LlenaComprobantes();
    SSTab1->setCurrentIndex(0);
    SSTab1->setTabEnabled(1, false);
    gModoConfigurado = false;
    if (core::startsWithNoCase(ModGlobal::gParametroAdicional, u"CFG_")) {
        gModoConfigurado = true;
        CargaConfigReporte();
    }
}

void FrmQuillon::CargaConfigReporte() {}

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
        opcion->setChecked(false);
        if (gModoConfigurado)
            opcion->setEnabled(filtra ? false : habilitada);
        else
            opcion->setEnabled(chkFiltroCpte->checkState() == Qt::Unchecked);
    }
    const int usable = filtra ? 1 : 0;
    SSTab1->setTabEnabled(usable, true);
    SSTab1->setCurrentIndex(usable);
    SSTab1->setTabEnabled(1 - usable, false);
}

void FrmQuillon::ChkSinTrf_Click()
{
    if (ChkSinTrf->checkState() != Qt::Checked || !core::trim(gCpteTransferencia).isEmpty())
        return;
    ui::prompter().msgBox(QStringLiteral("No se ha configurado el comprobante para Transferencias"), ui::vbInformation,
                          QStringLiteral("Aviso al Operador"));
    ChkSinTrf->setChecked(false);
}
