#include "toolbar_fixture.h"

#include "db/db_dll.h"
#include "forms/form_theme.h"
#include "toolbar/tbar_rep.h"
#include "toolbar/util_vinto.h"

#include <QSignalSpy>
#include <QVBoxLayout>

namespace {

using toolbar::testing::ToolbarFixture;

// The form theme hands its toolbar theme to the growable toolbar of the window, and to no other kind.
TEST_F(ToolbarFixture, TheFormThemeGivesTheGrowableToolbarItsThemeAndLeavesTheReportToolbar)
{
    writeSettings(QStringLiteral("[OPERADOR_DEMOStyles]\nStyles=3\n"));
    ModGlobal::gDB().gDBName = QStringLiteral("Demo");
    QWidget window;
    window.setObjectName(QStringLiteral("FrmEnviar"));
    auto* layout = new QVBoxLayout(&window);
    auto* growable = new UtilVinto;
    growable->setObjectName(QStringLiteral("UtilVinto1"));
    layout->addWidget(growable);
    auto* report = new TBarRep;
    report->setObjectName(QStringLiteral("TBarRep1"));
    layout->addWidget(report);
    growable->LetEstilo(2);
    report->LetEstilo(2);
    QSignalSpy changes(growable, &UtilVinto::PropertyChanged);

    // Style 0 gives toolbar theme 1; the toolbar's own context (style 3) would give 4.
    ModGlobal::AplicarEstiloFormulario(window, true, 0);

    EXPECT_EQ(growable->Estilo(), 1);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.at(0).at(0).toString(), QStringLiteral("Theme"));
    EXPECT_EQ(report->Estilo(), 2);
    ModGlobal::gDB().gDBName.clear();
}

} // namespace
