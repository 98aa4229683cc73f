/*
 * Runs five voucher report forms against the demo database and checks the text each one produces.
 * SetUp points the shared printing object at the source tree's reports and at the screen, so run
 * can print a form, take the preview it leaves behind and join the text of its pages for the
 * single test to search.
 */
#include "session/suite_objects.h"
#include "state/session_state.h"

#include "db_fixture.h"

#include "platform/report/preview_window.h"
#include "platform/suite/dll_print.h"

#include <QApplication>

namespace {

// The order forms that voucher printing hands to the printing object, run on the demo's first invoice with
// the selection voucher printing writes for an order.
class OrderForms : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        openMain();
        ModGlobal::gImpresion().setPPathSistema(QStringLiteral(BRENVAT_SOURCE_DIR "/reports"));
        ModGlobal::gImpresion().setDestino(DLL_Print::DestinoPantalla());
    }

    QString run(const QString& form)
    {
        DLL_Print& print = ModGlobal::gImpresion();
        print.ImprimeReporte(form, {QString()},
                             QStringLiteral("{V_MV_CPTE.IDCOMPROBANTE} = '000200000201B' AND {V_MV_CPTE.TC} = 'FC'"),
                             ModGlobal::gCadenaODBC, QStringLiteral("EMPRESA = 'La Esquina'"));
        report::PreviewWindow* preview = print.Preview();
        // With no preview the result is empty, and the test's checks for the company name, items
        // and ending then fail, while its checks for absent text would still pass.
        if (!preview)
            return {};
        QStringList texts;
        for (int page = 0; page < preview->pageCount(); ++page)
            texts << preview->document().pageTexts(page);
        // The pages are read before this, since the preview is gone afterwards; deleting it here
        // keeps one form's window from lasting into the next run.
        delete preview;
        return texts.join(u'\n');
    }
};

TEST_F(OrderForms, EachFormPrintsTheOrdersItemsAndItsOwnEnding)
{
    struct Case {
        const char* form;
        const char* ending;
        bool priced;
    };
    for (const Case& c : {Case{"COMANDA", "TOTAL $", true}, Case{"COMANDA_COCINA", "** COCINA **", false},
                          Case{"COMANDA_BAR", "** BARRA **", false}, Case{"COMANDA_BAR2", "** BARRA 2 **", false},
                          Case{"ParteConsumoPE", "TOTAL $", true}}) {
        SCOPED_TRACE(c.form);
        const QString text = run(QString::fromLatin1(c.form));
        EXPECT_TRUE(text.contains(QStringLiteral("La Esquina"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("AZUCAR 1 KG")));
        EXPECT_TRUE(text.contains(QStringLiteral("AGUA MINERAL 2 L")));
        EXPECT_FALSE(text.contains(QStringLiteral("YERBA MATE"))) << "another voucher's item";
        EXPECT_TRUE(text.contains(QString::fromLatin1(c.ending)));
        EXPECT_EQ(text.contains(QStringLiteral("1,200.00")), c.priced) << "the total only where prices are printed";
    }
}

} // namespace
