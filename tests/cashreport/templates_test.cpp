/*
 * Saves, applies and deletes named report templates through the template button and checks both
 * the combo box and TA_CONFIG_FORM. choose() puts a name into the combo box and triggers a menu
 * entry, and the window then works on that name. fill() sets one text box and one tick as samples,
 * so a test can save them, change them and see whether applying brings them back. Questions to the
 * user are announced to prompter before the action that asks them.
 */
#include "quillon_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

class Templates : public QuillonTest {
protected:
    void SetUp() override
    {
        QuillonTest::SetUp();
        load(u"ANA"_s);
    }

    QToolButton& button() { return *window->TbarPlantilla->findChild<QToolButton*>(u"Plantilla"_s); }
    // A choice in the template button's menu, as the user makes it.
    void choose(const QString& entry, const QString& name)
    {
        // The name has to be in the box before the entry is triggered, because the menu entries
        // carry no name themselves.
        window->CboPlantilla->setEditText(name);
        for (QAction* action : button().menu()->actions()) {
            // Entries are told apart by object name, not by caption; a name that matches none
            // triggers nothing.
            if (action->objectName() == entry)
                action->trigger();
        }
    }
    std::int64_t storedRows(const QString& name)
    {
        // A template's rows share one key that ends in its name, for example
        // FrmQuillon@FrmQuillon@Mes.
        return query(u"SELECT COUNT(*) FROM TA_CONFIG_FORM WHERE FORMULARIO = 'FrmQuillon@FrmQuillon@%1'"_s.arg(name))
            .toInt64();
    }
    void fill(const QString& desde, bool resumido)
    {
        window->txtfields[0]->setText(desde);
        window->chkresumido->setChecked(resumido);
    }
};

TEST_F(Templates, ASavedTemplateIsListedAndAppliedBack)
{
    fill(u"01/03/2024"_s, true);
    choose(u"Grabar"_s, u"Mes"_s);
    EXPECT_GT(storedRows(u"Mes"_s), 0);
    EXPECT_TRUE(entries(*window->CboPlantilla).contains(u"Mes"_s));
    EXPECT_EQ(window->CboPlantilla->currentText(), u"Mes"_s);

    // Both samples are changed first; otherwise the checks below would pass even if applying did
    // nothing.
    fill(u"20/03/2024"_s, false);
    choose(u"Aplicar"_s, u"Mes"_s);
    EXPECT_EQ(window->txtfields[0]->text(), u"01/03/2024"_s);
    EXPECT_TRUE(window->chkresumido->isChecked());

    // The button itself applies too.
    fill(u"20/03/2024"_s, false);
    // The combo box still holds "Mes" from the last choice, and that is the template the click
    // applies.
    button().click();
    EXPECT_EQ(window->txtfields[0]->text(), u"01/03/2024"_s);
}

TEST_F(Templates, DeletingAsksFirstAndOnlyYesDeletes)
{
    choose(u"Grabar"_s, u"Mes"_s);
    const auto rows = storedRows(u"Mes"_s);
    ASSERT_GT(rows, 0);
    // The second button is the default, so a hasty Enter answers No. After No the number of stored
    // rows must be unchanged.
    prompter.expectMsgBox(u"Aviso al Operador", u"Seguro desea borrar la plantilla Mes")
        .buttons(ui::vbYesNo + ui::vbDefaultButton2)
        .answer(ui::vbNo);
    choose(u"Eliminar"_s, u"Mes"_s);
    EXPECT_EQ(storedRows(u"Mes"_s), rows);

    prompter.expectMsgBox(u"Aviso al Operador", u"Seguro desea borrar la plantilla Mes").answer(ui::vbYes);
    choose(u"Eliminar"_s, u"Mes"_s);
    EXPECT_EQ(storedRows(u"Mes"_s), 0);
    // With no template left, the list falls back to the single entry "General".
    EXPECT_EQ(entries(*window->CboPlantilla), QStringList{u"General"_s});
}

TEST_F(Templates, DeletingGeneralWithNoneStoredDeletesNothingAndListsAgain)
{
    choose(u"Grabar"_s, u"Mes"_s);
    const auto rows = query(u"SELECT COUNT(*) FROM TA_CONFIG_FORM"_s).toInt64();
    // The list is emptied by hand, so that finding "Mes" in it afterwards proves it was read again
    // from the table. "General" is missing because it was never stored and a stored template
    // exists.
    window->CboPlantilla->clear();
    prompter.expectMsgBox(u"Aviso al Operador", u"Seguro desea borrar la plantilla General").answer(ui::vbYes);
    choose(u"Eliminar"_s, u"General"_s);
    EXPECT_EQ(query(u"SELECT COUNT(*) FROM TA_CONFIG_FORM"_s).toInt64(), rows);
    EXPECT_EQ(entries(*window->CboPlantilla), QStringList{u"Mes"_s});
}

TEST_F(Templates, ABlankNameIsToldForEveryEntryAndTheButtonDoesNothing)
{
    fill(u"01/03/2024"_s, true);
    choose(u"Grabar"_s, u"Mes"_s);
    fill(u"20/03/2024"_s, false);
    // Three messages, one for each menu entry. The click on the button afterwards must not add a
    // fourth.
    prompter.expectMsgBox(u"Aviso al Operador", u"Debe seleccionar una plantilla").buttons(ui::vbInformation).times(3);
    for (const QString& entry : {u"Aplicar"_s, u"Grabar"_s, u"Eliminar"_s})
        choose(entry, u"  "_s);
    button().click();
    EXPECT_EQ(window->txtfields[0]->text(), u"20/03/2024"_s);
    // Looks for a key that ends in the two blanks used as name, which is what a save under the
    // blank name would have left.
    EXPECT_EQ(query(u"SELECT COUNT(*) FROM TA_CONFIG_FORM WHERE FORMULARIO LIKE '%@  '"_s).toInt64(), 0);
}

TEST_F(Templates, ApplyingRunsTheRestoredOptionsRules)
{
    // A voucher code has to be set while the option is ticked and saved; with a blank one the tick
    // is refused, as the second half shows.
    window->gCpteTransferencia = u"TR"_s;
    window->ChkSinTrf->setChecked(true);
    choose(u"Grabar"_s, u"SinTrf"_s);
    // Unticked, so that applying the template really changes the box and its rule gets a reason to
    // run.
    window->ChkSinTrf->setChecked(false);

    window->gCpteTransferencia = u" "_s;
    prompter.expectMsgBox(u"Aviso al Operador", u"No se ha configurado el comprobante para Transferencias");
    choose(u"Aplicar"_s, u"SinTrf"_s);
    // The template restores the tick, the rule finds the blank code, tells the user and takes the
    // tick back.
    EXPECT_FALSE(window->ChkSinTrf->isChecked());
}

} // namespace
