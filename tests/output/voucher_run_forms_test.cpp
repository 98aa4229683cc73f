/*
 * Prints shipped report forms to the preview window and checks the texts of the first page against
 * the demo database. Each test hands a form name, a selection and optional formulas to shown(),
 * which puts the form into the program folder, prints it and returns the page's texts. The tests
 * then look for the texts they expect and, in one case, for one that must be absent.
 */
#include "output_fixture.h"

#include "session/suite_objects.h"
#include "state/session_state.h"

#include "platform/report/preview_window.h"
#include "platform/suite/dll_print.h"

#include "support/qt_printers.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The shipped forms of the work-order, settlement and goods-received runs, printed through the printing object
// with the selection and formulas the voucher printing gives them, on the demo database.
class VoucherRunForms : public OutputTest {
protected:
    // The result is empty when no preview was opened, so checking that a text is absent proves
    // something only beside a check that another text is present.
    QStringList shown(const QString& form, const QString& selection, const std::optional<QString>& f1 = {},
                      const std::optional<QString>& f4 = {}, const QStringList& sort = {QString()})
    {
        const QString file = QDir(programFolder()).filePath(form + u".rpt"_s);
        // QFile::copy does not overwrite, so a copy left by an earlier call has to go first.
        QFile::remove(file);
        EXPECT_TRUE(QFile::copy(QStringLiteral(BRENVAT_SOURCE_DIR "/reports/") + form + u".rpt"_s, file));
        DLL_Print& print = ModGlobal::gImpresion();
        print.AsignaFormulas({QString()});
        print.setDestino(DLL_Print::DestinoPantalla());
        print.ImprimeReporte(form, sort, selection, ModGlobal::gCadenaODBC, f1, {}, {}, f4);
        report::PreviewWindow* preview = print.Preview();
        if (!preview)
            return {};
        // The texts are taken out while the preview that gives the document still exists.
        const QStringList texts = preview->document().pageTexts(0);
        delete preview;
        return texts;
    }
};

TEST_F(VoucherRunForms, WorkOrderFormsShowTheCompanyAndTheOrder)
{
    for (const auto& [form, selection] :
         {std::pair{u"RP_MV_3ros"_s, u"({v_mv_cpte.tc} = 'OT') and ({V_MV_CPTE.IDCOMPROBANTE} = '000100000050X' )"_s},
          std::pair{u"RP_Liq_Com"_s, u"{V_MV_CPTE.IDCOMPROBANTE} = '000100000050X' AND {V_MV_CPTE.TC} = 'OT'"_s}}) {
        SCOPED_TRACE(form.toStdString());
        const QStringList texts = shown(form, selection, u"Empresa='O'Brien S.R.L.'"_s);
        EXPECT_TRUE(texts.contains(u"O'Brien S.R.L."_s)) << texts.join(u" | "_s).toStdString();
        EXPECT_TRUE(texts.contains(u"Orden 0001-00000050-X"_s)) << texts.join(u" | "_s).toStdString();
        // Either style of separators is accepted, so the check does not depend on the number
        // format in use.
        EXPECT_TRUE(texts.contains(u"8,000.00"_s) || texts.contains(u"8.000,00"_s))
            << texts.join(u" | "_s).toStdString();
    }
}

TEST_F(VoucherRunForms, TheAuthorizationShowsThisStationsPrintRowsUnderTheCopyHeading)
{
    // Both rows belong to the same order and differ in USUARIO, so only the USUARIO condition of
    // the selection can keep the second one off the page.
    execute(u"INSERT INTO AUX_MV_CPTE (TC, USUARIO, TIPO, IDCOMPROBANTE, IDCOMPLEMENTO, COLUMNA1, COLUMNA2, COLUMNA4) "
            u"VALUES ('OT', 'CAJA01|OPERADOR', 'IN', '000100000050X', 0, 'A001', 'Cambio de bomba', '1'), "
            u"('OT', 'CAJA02|LUIS', 'IN', '000100000050X', 0, 'A002', 'Otra estacion', '1')"_s);
    const QStringList texts = shown(
        u"AutOT"_s,
        u" {V_MV_CPTE.TC} = 'OT' AND {V_MV_CPTE.IDCOMPROBANTE} = '000100000050X' AND {V_MV_CPTE.IDCOMPLEMENTO} = 0 "
        u"AND {Aux_MV_CPte.USUARIO} = 'CAJA01|OPERADOR'"_s,
        {}, u"Encabezado = 'DUPLICADO'"_s, {u"+{Aux_Mv_Cpte.ID}"_s});
    EXPECT_TRUE(texts.contains(u"DUPLICADO"_s)) << texts.join(u" | "_s).toStdString();
    EXPECT_TRUE(texts.contains(u"Cambio de bomba"_s));
    EXPECT_FALSE(texts.contains(u"Otra estacion"_s));
}

TEST_F(VoucherRunForms, GoodsReceivedListTheStockMovement)
{
    const QStringList texts =
        shown(u"IR-OC"_s, u" {V_MV_STOCK.TC} = 'IR' AND {V_MV_STOCK.IDCOMPROBANTE} = '000100000078X' "_s);
    EXPECT_TRUE(texts.contains(u"AZUCAR 1 KG"_s)) << texts.join(u" | "_s).toStdString();
    EXPECT_TRUE(texts.contains(u"Nro. 000100000078X"_s));
}

} // namespace
