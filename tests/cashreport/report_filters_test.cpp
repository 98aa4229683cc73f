/*
 * Drives the filters of the loaded cash report window: business units and desks, payment methods,
 * vouchers, the options tied to them, and templates. Each test loads the window from the demo
 * database, often after changing rows, then acts on the controls and compares lists, ticks and
 * tabs as short strings. A further load in the same test is a new program start and destroys the
 * earlier window, so references to that one must not be used afterwards. The string helpers read
 * the fixture's current window, which is the one loaded last.
 */
#include "quillon_fixture.h"

#include "cashreport/check_list_box.h"

#include "forms/form_state.h"
#include "state/session_state.h"

#include "support/list_ticks.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

class ReportFilters : public QuillonTest {
protected:
    // The four options the voucher filter clears and blocks, in their order.
    std::array<QCheckBox*, 4> blocked() const
    {
        // This order fixes the places in the strings of enabledOptions and tickedOptions: "e-e-"
        // means that ChkSaldoInicial and ChkSoloCobranzas can be used and the other two cannot.
        return {window->ChkSaldoInicial, window->ChkTotales, window->ChkSoloCobranzas, window->chkDetallevtas};
    }
    QString enabledOptions() const
    {
        QString marks;
        for (QCheckBox* box : blocked())
            marks += box->isEnabled() ? u'e' : u'-';
        return marks;
    }
    QString tickedOptions() const
    {
        QString marks;
        for (QCheckBox* box : blocked())
            marks += box->isChecked() ? u'x' : u'.';
        return marks;
    }
    // Current tab and which tabs can be chosen.
    QString tabs() const
    {
        QTabWidget& tab = *window->SSTab1;
        // Gives for instance "0e-" when the first tab is shown and the second is blocked, and
        // "1-e" for the reverse.
        return QString::number(tab.currentIndex()) + (tab.isTabEnabled(0) ? u'e' : u'-')
            + (tab.isTabEnabled(1) ? u'e' : u'-');
    }
};

TEST_F(ReportFilters, CentralAdministratorGetsEveryUnitAndTheDesksOfTheChosenOne)
{
    // The code of this desk sorts before that of the user's own desk in the same unit, so the
    // order checked at the end can only come from the rule that puts the own desk first.
    change(u"INSERT INTO TA_CAJAS (IDCAJAS, DESCRIPCION, UNIDADNEGOCIO) VALUES ('   0', 'CAJA CERO', '   1')"_s);
    FrmQuillon& w = load(u"ADMIN"_s);

    EXPECT_EQ(entries(*w.cboUnegocio), (QStringList{u""_s, u"   1 CASA CENTRAL"_s, u"   2 SUCURSAL NORTE"_s}));
    EXPECT_EQ(w.cboUnegocio->currentIndex(), 0);
    // Under the empty unit only the desks without unit are listed.
    EXPECT_EQ(entries(*w.cboCaja), (QStringList{u""_s, u"   3 CAJA AUXILIAR"_s}));
    EXPECT_EQ(w.cboCaja->currentIndex(), 0);

    // Choosing a unit refills the desk list through the combo's signal; the test calls no handler
    // itself.
    w.cboUnegocio->setCurrentIndex(2);
    EXPECT_EQ(entries(*w.cboCaja), (QStringList{u""_s, u"   2 CAJA NORTE"_s}));

    // The own desk comes right after the empty entry, wherever the code order puts it.
    w.cboCaja->setCurrentIndex(1);
    // A desk is chosen before the unit changes, so the index 0 expected below shows that a refill
    // goes back to the empty entry.
    w.cboUnegocio->setCurrentIndex(1);
    EXPECT_EQ(entries(*w.cboCaja), (QStringList{u""_s, u"   1 CAJA PRINCIPAL"_s, u"   0 CAJA CERO"_s}));
    EXPECT_EQ(w.cboCaja->currentIndex(), 0);
}

// Unlike the administrator's lists, these have no empty entry, so index 0 is already the user's
// own unit and desk.
TEST_F(ReportFilters, OtherUsersGetTheirOwnUnitAndDeskAlone)
{
    FrmQuillon& w = load(u"ANA"_s);
    EXPECT_EQ(entries(*w.cboUnegocio), QStringList{u"   1 CASA CENTRAL"_s});
    EXPECT_EQ(entries(*w.cboCaja), QStringList{u"   1 CAJA PRINCIPAL"_s});
    EXPECT_EQ(w.cboUnegocio->currentIndex(), 0);
    EXPECT_EQ(w.cboCaja->currentIndex(), 0);
}

TEST_F(ReportFilters, MissingUnitAndDeskRows)
{
    // Clears unit and desk for every user, the administrator included. An ordinary user is then
    // left with one empty entry in each list, while the administrator still gets all units and the
    // desks of the chosen one, with no own desk to put first.
    change(u"UPDATE TA_USUARIOS SET UNEGOCIO = NULL, IDCAJA = NULL"_s);

    FrmQuillon& ana = load(u"ANA"_s);
    EXPECT_EQ(entries(*ana.cboUnegocio), QStringList{QString()});
    EXPECT_EQ(entries(*ana.cboCaja), QStringList{QString()});

    FrmQuillon& admin = load(u"ADMIN"_s);
    EXPECT_EQ(entries(*admin.cboUnegocio), (QStringList{u""_s, u"   1 CASA CENTRAL"_s, u"   2 SUCURSAL NORTE"_s}));
    admin.cboUnegocio->setCurrentIndex(1);
    EXPECT_EQ(entries(*admin.cboCaja), (QStringList{u""_s, u"   1 CAJA PRINCIPAL"_s}));
}

TEST_F(ReportFilters, AQuoteInTheUserNameStaysInsideItsLiteral)
{
    change(u"INSERT INTO TA_USUARIOS (NOMBRE, UNEGOCIO, IDCAJA) VALUES ('O''BRIEN', '   2', '   2')"_s);
    FrmQuillon& w = load(u"ANA"_s);
    // The start-up refuses such a name; the lists still quote whatever user the session holds.
    ModGlobal::gUsuarioLogeado = u"O'BRIEN"_s;
    // Called directly because the chosen unit does not change, so the combo would send no signal.
    // Desk 2 in the list shows that the new user's row was found.
    w.cboUnegocio_Click();
    EXPECT_EQ(entries(*w.cboCaja), QStringList{u"   2 CAJA NORTE"_s});
}

TEST_F(ReportFilters, ListsStartWithEveryPaymentMethodAndNoVoucher)
{
    FrmQuillon& w = load(u"ANA"_s);
    EXPECT_EQ(entries(*w.LstCpte),
              (QStringList{u"EF  -EFECTIVO "_s, u"TJ  -TARJETAS "_s, u"CH  -CHEQUES PROPIOS Y DE TERCEROS"_s,
                           u"DC  -DOCUMENTOS"_s, u"DB  -DEBITOS/CREDITOS BANCARIOS"_s}));
    EXPECT_EQ(ticks(*w.LstCpte), u"xxxxx"_s);
    EXPECT_EQ(entries(*w.lstCptes),
              (QStringList{u"CB - COBRANZA"_s, u"CBCT - COBRANZA CUENTA CORRIENTE"_s, u"CBFP - COBRANZA PROFORMA"_s,
                           u"FC - FACTURA"_s, u"NC - NOTA DE CREDITO"_s, u"PGFP - PAGO PROFORMA"_s,
                           u"TRF - TRANSFERENCIA ENTRE CAJAS"_s}));
    EXPECT_EQ(ticks(*w.lstCptes), u"......."_s);
    // The current row and the ticks are separate: row 0 is current although no voucher is ticked.
    EXPECT_EQ(w.lstCptes->ListIndex(), 0);
    EXPECT_EQ(tabs(), u"0e-"_s);
    EXPECT_FALSE(w.gModoConfigurado);
}

TEST_F(ReportFilters, AnEmptyVoucherTableLeavesTheListEmptyAndTheFilterUsable)
{
    change(u"DELETE FROM TA_CPTE"_s);
    FrmQuillon& w = load(u"ANA"_s);
    EXPECT_EQ(w.lstCptes->count(), 0);
    w.chkFiltroCpte->setChecked(true);
    EXPECT_EQ(tabs(), u"1-e"_s);
}

TEST_F(ReportFilters, ConfiguredModeFollowsTheParameterInAnyCase)
{
    // Each code names a stored configuration: a missing one would end the program.
    change(u"INSERT INTO TA_CONFIG_RPTS (CODIGO, PROYECTO, NOMBRE, CONFIGURACION) VALUES "
           u"('   2', 'BRENVAT', 'Dos', ''), ('', 'BRENVAT', 'Sin codigo', '')"_s);
    // The lower-case cfg_2 must reach the row stored with leading blanks, and a bare Cfg_ the row
    // whose code is empty.
    for (const QString& parametro : {u"CFG_   1"_s, u"cfg_2"_s, u"Cfg_"_s}) {
        EXPECT_TRUE(load(u"ANA"_s, parametro).gModoConfigurado) << parametro.toStdString();
    }
    // The underscore must come right after the three letters, and these must open the parameter:
    // "CF_G1" and "XCFG_1" each break one of the two conditions.
    for (const QString& parametro : {u""_s, u"CFG"_s, u"CF_G1"_s, u"XCFG_1"_s}) {
        EXPECT_FALSE(load(u"ANA"_s, parametro).gModoConfigurado) << parametro.toStdString();
    }
}

TEST_F(ReportFilters, VoucherFilterClearsAndBlocksFourOptionsAndSwitchesTabs)
{
    FrmQuillon& w = load(u"ANA"_s);
    // Two of these boxes belong to the four the filter clears and two do not, so both sides of the
    // rule are seen.
    for (QCheckBox* box : {w.chkresumido, w.ChkTotales, w.chkDetallevtas, w.ChkSoloProformas})
        box->setChecked(true);

    QTest::mouseClick(w.chkFiltroCpte, Qt::LeftButton);
    EXPECT_EQ(tickedOptions(), u"...."_s);
    EXPECT_EQ(enabledOptions(), u"----"_s);
    EXPECT_EQ(tabs(), u"1-e"_s);

    QTest::mouseClick(w.chkFiltroCpte, Qt::LeftButton);
    // Switching the filter off gives back the use of the options but not their ticks, which were
    // dropped when it went on.
    EXPECT_EQ(tickedOptions(), u"...."_s);
    EXPECT_EQ(enabledOptions(), u"eeee"_s);
    EXPECT_EQ(tabs(), u"0e-"_s);

    // The rest of the options are not the filter's.
    EXPECT_TRUE(w.chkresumido->isChecked());
    EXPECT_TRUE(w.ChkSoloProformas->isChecked());
    EXPECT_TRUE(w.ChkSinProforma->isChecked());
}

TEST_F(ReportFilters, InConfiguredModeClearingTheFilterGivesBackTheConfiguredStates)
{
    FrmQuillon& w = load(u"ANA"_s, u"CFG_1"_s);
    // The states are set by hand after the load, so the result does not depend on what the stored
    // configuration holds. They alternate so that a swapped pair would show.
    w.gHabSaldoInicial = true;
    w.gHabTotales = false;
    w.gHabSoloCobranzas = true;
    w.gHabDetalleVtas = false;
    w.ChkSaldoInicial->setChecked(true);

    w.chkFiltroCpte->setChecked(true);
    EXPECT_EQ(enabledOptions(), u"----"_s);
    EXPECT_EQ(tabs(), u"1-e"_s);

    w.chkFiltroCpte->setChecked(false);
    // Only the options whose state is true come back: true, false, true, false gives "e-e-".
    // Outside configured mode the same step enables all four.
    EXPECT_EQ(enabledOptions(), u"e-e-"_s);
    EXPECT_EQ(tickedOptions(), u"...."_s);
    EXPECT_EQ(tabs(), u"0e-"_s);
}

TEST_F(ReportFilters, PlusAndMinusTouchOnlyTheVouchersAndKeepTheCursor)
{
    FrmQuillon& w = load(u"ANA"_s);
    // One payment method is unticked first; with all of them ticked, a "+" that also reached this
    // list would go unnoticed.
    w.LstCpte->SetSelected(1, false);
    w.chkFiltroCpte->setChecked(true);
    w.lstCptes->SetSelected(4, true);
    // Row 2 is neither the row ticked above nor the starting row 0, so a cursor moved by the
    // buttons would show.
    w.lstCptes->SetListIndex(2);

    QTest::mouseClick(w.cmdTodo, Qt::LeftButton);
    EXPECT_EQ(ticks(*w.lstCptes), u"xxxxxxx"_s);
    EXPECT_EQ(w.lstCptes->ListIndex(), 2);
    EXPECT_EQ(ticks(*w.LstCpte), u"x.xxx"_s);

    QTest::mouseClick(w.cmdNada, Qt::LeftButton);
    EXPECT_EQ(ticks(*w.lstCptes), u"......."_s);
    EXPECT_EQ(w.lstCptes->ListIndex(), 2);
    EXPECT_EQ(ticks(*w.LstCpte), u"x.xxx"_s);
}

TEST_F(ReportFilters, AClickOnAnEntryTogglesItsTick)
{
    FrmQuillon& w = load(u"ANA"_s);
    // Setting a size, even the same one, marks it as explicit, so show() does not fit the window
    // to its contents.
    w.resize(w.size());
    w.show();
    const QRect second = w.LstCpte->visualItemRect(w.LstCpte->item(1));
    // Item views take mouse events on their viewport, and visualItemRect gives positions in its
    // coordinates, so the click goes there and not to the list itself.
    QTest::mouseClick(w.LstCpte->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(ticks(*w.LstCpte), u"x.xxx"_s);
    QTest::mouseClick(w.LstCpte->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(ticks(*w.LstCpte), u"xxxxx"_s);
}

// The square, the row's text and the space bar all toggle the one tick the run reads; "-" clears every tick,
// however it was made.
TEST_F(ReportFilters, EveryWayOfTickingAVoucherTogglesTheTickTheRunReads)
{
    FrmQuillon& w = load(u"ANA"_s);
    w.show();
    QApplication::setActiveWindow(&w);
    // Key presses need a window that is active and holds the focus, so the test stops here if
    // activation fails.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTest::mouseClick(w.chkFiltroCpte, Qt::LeftButton);
    ASSERT_EQ(w.SSTab1->currentIndex(), 1);
    CheckListBox& list = *w.lstCptes;
    // The dash belongs to the prefix: "CB" alone would also fit the CBCT and CBFP entries.
    const int cb = rowStartingWith(list, u"CB - "_s);
    const int trf = rowStartingWith(list, u"TRF - "_s);
    ASSERT_GE(cb, 0);
    // The transfer row must lie below, because the key presses further on walk upwards from it to
    // the other row.
    ASSERT_GT(trf, cb);
    // Builds the string that ticks() should give when just these rows are ticked: for rows 0 and 6
    // of seven, "x.....x".
    const auto only = [&list](std::initializer_list<int> rows) {
        QString marks(list.count(), u'.');
        for (int row : rows)
            marks[row] = u'x';
        return marks;
    };

    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, checkSquareCentre(list, cb));
    EXPECT_EQ(ticks(list), only({cb}));
    QTest::mouseClick(w.cmdNada, Qt::LeftButton);
    EXPECT_EQ(ticks(list), only({}));

    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(trf)).center());
    EXPECT_EQ(ticks(list), only({trf}));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, checkSquareCentre(list, trf));
    EXPECT_EQ(ticks(list), only({}));

    list.setFocus();
    // The space bar acts on the current row, which the two clicks before have left on the transfer
    // voucher.
    QTest::keyClick(&list, Qt::Key_Space);
    EXPECT_EQ(ticks(list), only({trf}));
    // One step up for each row between the two; with the demo's seven vouchers that is six, from
    // row 6 to row 0.
    for (int row = trf; row > cb; --row)
        QTest::keyClick(&list, Qt::Key_Up);
    QTest::keyClick(&list, Qt::Key_Space);
    EXPECT_EQ(ticks(list), only({cb, trf}));
    QTest::keyClick(&list, Qt::Key_Space);
    EXPECT_EQ(ticks(list), only({trf}));

    QTest::mouseClick(w.cmdTodo, Qt::LeftButton);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, checkSquareCentre(list, cb));
    // After "+" has ticked everything, a click on one square must take away that tick alone.
    EXPECT_EQ(ticks(list).count(u'x'), list.count() - 1);
    EXPECT_FALSE(list.Selected(cb));
}

TEST_F(ReportFilters, NoTransfersNeedsTheTransferVoucher)
{
    FrmQuillon& w = load(u"ANA"_s);
    EXPECT_EQ(w.gCpteTransferencia, u"TRF"_s);
    // With a transfer voucher configured the tick stays and no message box is expected.
    w.ChkSinTrf->setChecked(true);
    EXPECT_TRUE(w.ChkSinTrf->isChecked());
    w.ChkSinTrf->setChecked(false);

    change(u"DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'EQU_CYB_Transferencias'"_s);
    FrmQuillon& sin = load(u"ANA"_s);
    // Without the setting the code is a single blank and not an empty string, so a comparison must
    // allow for the blank.
    EXPECT_EQ(sin.gCpteTransferencia, u" "_s);
    // The answer has to be queued before the click, since the message comes up while the click is
    // being handled.
    prompter.expectMsgBox(u"Aviso al Operador", u"No se ha configurado el comprobante para Transferencias")
        .buttons(ui::vbInformation)
        .answer(ui::vbOK);
    QTest::mouseClick(sin.ChkSinTrf, Qt::LeftButton);
    // The handler takes the tick back once the message is answered.
    EXPECT_FALSE(sin.ChkSinTrf->isChecked());
    EXPECT_TRUE(prompter.allAnswered());
}

TEST_F(ReportFilters, ATemplateRunsTheOptionRulesAsTheUserWould)
{
    FrmQuillon& w = load(u"ANA"_s);
    w.chkFiltroCpte->setChecked(true);
    w.ChkSinTrf->setChecked(true);
    w.CboPlantilla->setEditText(u"Cierre"_s);
    // The template is saved under the name typed into CboPlantilla, and the second window picks it
    // by typing the same name.
    ModGlobal::GrabaPlantilla(u"FrmQuillon"_s, w);

    change(u"DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'EQU_CYB_Transferencias'"_s);
    FrmQuillon& otra = load(u"ANA"_s);
    // This tick is set so that the template has something to clear: it must be gone once the
    // filter is applied.
    otra.ChkTotales->setChecked(true);
    otra.CboPlantilla->setEditText(u"Cierre"_s);
    prompter.expectMsgBox(u"Aviso al Operador", u"No se ha configurado el comprobante para Transferencias")
        .answer(ui::vbOK);
    // Applying the template sets the controls so that their handlers run. The saved ChkSinTrf
    // therefore brings up the message and loses its tick, as this start has no transfer voucher,
    // while the saved filter clears and blocks the four options and switches the tab.
    ModGlobal::AplicaPlantilla(u"FrmQuillon"_s, otra);
    EXPECT_FALSE(otra.ChkSinTrf->isChecked());
    EXPECT_TRUE(otra.chkFiltroCpte->isChecked());
    EXPECT_EQ(tickedOptions(), u"...."_s);
    EXPECT_EQ(enabledOptions(), u"----"_s);
    EXPECT_EQ(tabs(), u"1-e"_s);
}

} // namespace
