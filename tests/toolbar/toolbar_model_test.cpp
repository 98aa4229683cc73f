/*
 * Checks the toolbar model without a widget: its items and their states, how it grows, when it
 * asks for a layout or a repaint, and how clicks, keys and hovering are handled. A test acts on a
 * model, then reads its state and the observer's log, where the order of the lines matters as much
 * as their content. Preparing calls write to the log as well, so it is often emptied just before
 * the step under test. The slot numbers used rest on the initial item sets.
 */
#include "recording_observer.h"
#include "toolbar_fixture.h"

#include "core/vb_error.h"
#include "platform/sys/program_end.h"

#include <gtest/gtest.h>

using namespace toolbar;
using toolbar::testing::RecordingObserver;
using toolbar::testing::TestModel;

using toolbar::testing::s;

namespace {

// Both models report to the same observer, which is declared first because they are constructed
// with a reference to it. The log does not say which model wrote a line, so a test that compares
// it should use one model at a time.
class ModelTest : public ::testing::Test {
protected:
    RecordingObserver events;
    TestModel rep{ToolbarKind::TBarRep, events};
    TestModel vinto{ToolbarKind::UtilVinto, events};

    void SetUp() override
    {
        rep.InitProperties(2, 630);
        vinto.InitProperties(2, 630);
        // Drops whatever the initialisation wrote, so that each test starts with an empty log.
        events.takeLog();
    }
};

TEST_F(ModelTest, NewInstancesStartWithTheirItemSetAndCheckDefaults)
{
    EXPECT_EQ(rep.Count(), 5);
    EXPECT_EQ(rep.item(3).Caption, s(u"Mensaje"));
    EXPECT_FALSE(rep.settings().ImpresoraCheckable);
    EXPECT_EQ(rep.settings().ItemHeight, 840);
    EXPECT_EQ(rep.settings().ItemGap, 120);

    // UtilVinto starts with nineteen items, but only the seven listed below are visible; the
    // others hold a slot without being shown.
    EXPECT_EQ(vinto.Count(), 19);
    EXPECT_TRUE(vinto.settings().ImpresoraCheckable);
    EXPECT_FALSE(vinto.settings().CompartirCheckable);
    EXPECT_EQ(vinto.settings().ItemHeight, 520);
    EXPECT_EQ(vinto.settings().ItemGap, 0);
    QStringList visible;
    for (int i = 0; i < vinto.Count(); ++i) {
        if (vinto.item(i).Visible)
            visible << vinto.item(i).Key;
    }
    EXPECT_EQ(visible,
              (QStringList{s(u"NUEVO"), s(u"BORRAR"), s(u"REPORTE"), s(u"CONSULTAR"), s(u"CANCELAR"), s(u"GRABAR"),
                           s(u"CERRAR")}));
    EXPECT_EQ(rep.ActiveIndex(), -1);
    EXPECT_EQ(vinto.HoverIndex(), -1);
}

TEST_F(ModelTest, AddItemRefusesABlankKey)
{
    // A key of blanks counts as no key: the call answers false, and neither the items nor the log
    // change.
    EXPECT_FALSE(rep.AddItem(s(u"   "), s(u"Nada")));
    EXPECT_EQ(rep.Count(), 5);
    EXPECT_TRUE(events.log.isEmpty());
}

TEST_F(ModelTest, AddItemWithAnExistingKeyUpdatesThatItemInPlace)
{
    rep.SetItemEnabled(s(u"CONSULTAR"), false);
    rep.SetItemVisible(s(u"CONSULTAR"), false);
    rep.SetItemBadge(s(u"CONSULTAR"), 4);

    // The key matches slot 2 despite case and blanks, and the item takes the new spelling without
    // the blanks. The blank tool tip is replaced by the caption. Updating makes a hidden item
    // visible again but leaves its enabled state and its badge as they were.
    EXPECT_TRUE(rep.AddItem(s(u"  consultar "), s(u"Buscar"), s(u"  ")));

    const ToolbarItem& it = rep.item(2);
    EXPECT_EQ(rep.Count(), 5);
    EXPECT_EQ(it.Key, s(u"consultar"));
    EXPECT_EQ(it.Caption, s(u"Buscar"));
    EXPECT_EQ(it.ToolTip, s(u"Buscar"));
    EXPECT_TRUE(it.Visible);
    EXPECT_FALSE(it.Enabled);
    EXPECT_EQ(it.Badge, 4);
}

TEST_F(ModelTest, NewItemsAreVisibleAndEnabledAtTheNextSlot)
{
    EXPECT_TRUE(rep.AddItem(s(u"NUEVO"), s(u"Nuevo"), s(u"Crear")));
    EXPECT_EQ(rep.Count(), 6);
    // Five items use slots 0 to 4, so the new one gets slot 5.
    EXPECT_EQ(rep.FindItem(s(u"nuevo")), 5);
    EXPECT_TRUE(rep.item(5).Visible);
    EXPECT_TRUE(rep.item(5).Enabled);
    EXPECT_EQ(rep.item(5).ToolTip, s(u"Crear"));
}

TEST_F(ModelTest, TBarRepHoldsNineteenItemsAndUtilVintoGrows)
{
    rep.ClearItems();
    vinto.ClearItems();
    for (int i = 0; i < 19; ++i) {
        ASSERT_TRUE(rep.AddItem(QStringLiteral("K%1").arg(i), QStringLiteral("C%1").arg(i)));
        ASSERT_TRUE(vinto.AddItem(QStringLiteral("K%1").arg(i), QStringLiteral("C%1").arg(i)));
    }
    // The twentieth item is refused because all nineteen slots of TBarRep are in use.
    EXPECT_FALSE(rep.AddItem(s(u"K19"), s(u"C19")));
    EXPECT_EQ(rep.Count(), 19);
    // A full bar still accepts a key it already has, since that only updates slot 3.
    EXPECT_TRUE(rep.AddItem(s(u"k3"), s(u"otra")));

    // Capacity is the highest slot index, not a number of slots: 18 means nineteen. Doubling them
    // to 38 gives 37 once the twentieth item arrives.
    EXPECT_EQ(vinto.Capacity(), 18);
    EXPECT_TRUE(vinto.AddItem(s(u"K19"), s(u"C19")));
    EXPECT_EQ(vinto.Capacity(), 37);
    EXPECT_EQ(vinto.Count(), 20);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(vinto.item(i).Caption, QStringLiteral("C%1").arg(i));
}

TEST_F(ModelTest, GrowthDoublesAndStopsAtTheSixteenBitLimit)
{
    // Slot 38 lies just past the 38 slots that one doubling gives, so there is a second one, to 76
    // slots.
    vinto.EnsureCapacity(38);
    EXPECT_EQ(vinto.Capacity(), 75);
    // A smaller request never shrinks the array.
    vinto.EnsureCapacity(20);
    EXPECT_EQ(vinto.Capacity(), 75);
    // Doubling from 76 slots reaches 19456, whose last index is exactly the one asked for.
    vinto.EnsureCapacity(19455);
    EXPECT_EQ(vinto.Capacity(), 19455);
    try {
        // One slot more would need 38912 slots, beyond the 16-bit limit of 32767. The call ends in
        // error 6, overflow, and the capacity stays as it was.
        vinto.EnsureCapacity(19456);
        FAIL() << "no overflow";
    } catch (const core::VbError& e) {
        EXPECT_EQ(e.number(), 6);
    }
    EXPECT_EQ(vinto.Capacity(), 19455);
}

TEST_F(ModelTest, UtilVintoAddItemSetsTheCheckAbilityOfItsKey)
{
    vinto.SetItemChecked(s(u"IMPRESORA"), true);
    ASSERT_TRUE(vinto.settings().ImpresoraChecked);
    // The last argument defaults to false, so adding the existing key again takes away its check
    // ability, and the check goes with it.
    vinto.AddItem(s(u"Impresora"), s(u"Imprimir"));
    EXPECT_FALSE(vinto.settings().ImpresoraCheckable);
    EXPECT_FALSE(vinto.settings().ImpresoraChecked);

    vinto.AddItem(s(u"Email"), s(u"Email"), {}, true);
    EXPECT_TRUE(vinto.ItemCheckable(s(u"EMAIL")));
    vinto.SetItemChecked(s(u"email"), true);
    EXPECT_TRUE(vinto.ItemChecked(s(u"EMAIL")));
    // Taking the ability away clears the check too, so no item stays checked without being
    // checkable.
    vinto.SetItemCheckable(s(u"EMAIL"), false);
    EXPECT_FALSE(vinto.ItemChecked(s(u"EMAIL")));
}

// Neither an item without a check nor an unknown key may reach the observer.
TEST_F(ModelTest, SetItemCheckedOnAnItemThatIsNotCheckableChangesNothing)
{
    vinto.SetItemChecked(s(u"NUEVO"), true);
    vinto.SetItemChecked(s(u"NO EXISTE"), true);
    EXPECT_FALSE(vinto.ItemChecked(s(u"NUEVO")));
    EXPECT_TRUE(events.log.isEmpty());
}

TEST_F(ModelTest, BadgesAreNeverNegative)
{
    rep.SetItemBadge(s(u"PANTALLA"), -3);
    EXPECT_EQ(rep.item(0).Badge, 0);
    rep.SetItemBadge(s(u"PANTALLA"), 120);
    EXPECT_EQ(rep.item(0).Badge, 120);
    // Each call asks for the layout of that one item, also the one whose negative value was stored
    // as 0.
    EXPECT_EQ(events.takeLog(), (QStringList{s(u"layoutItem 0"), s(u"layoutItem 0")}));
}

TEST_F(ModelTest, AttentionKeepsItsColourUnlessOneIsGiven)
{
    vinto.SetItemAttention(s(u"NUEVO"), true);
    EXPECT_TRUE(vinto.ItemAttention(s(u"nuevo")));
    EXPECT_EQ(vinto.item(0).AttentionColor, core::rgb(220, 64, 64));
    // The colour is one number with red in the lowest byte: 220 + 64 * 256 + 64 * 65536 = 4210908.
    EXPECT_EQ(vinto.item(0).AttentionColor, 4210908);
    vinto.SetItemAttention(s(u"NUEVO"), true, core::rgb(1, 2, 3));
    // A colour of -1 stands for none given, so the earlier colour survives while the mark is taken
    // away.
    vinto.SetItemAttention(s(u"NUEVO"), false, -1);
    EXPECT_FALSE(vinto.ItemAttention(s(u"NUEVO")));
    EXPECT_EQ(vinto.item(0).AttentionColor, core::rgb(1, 2, 3));
}

TEST_F(ModelTest, VisibilityChangesRelayoutOnlyWhenTheValueDiffers)
{
    rep.SetActive(s(u"IMPRESORA"));
    rep.SetHoverItem(1);
    events.takeLog();

    rep.SetItemVisible(s(u"IMPRESORA"), true);
    EXPECT_TRUE(events.log.isEmpty());

    rep.SetItemVisible(s(u"IMPRESORA"), false);
    EXPECT_EQ(events.takeLog(), QStringList{s(u"layout")});
    EXPECT_EQ(rep.ActiveIndex(), -1);
    // Hiding an item takes away its active state but not the hover, unlike disabling it.
    EXPECT_EQ(rep.HoverIndex(), 1);
}

TEST_F(ModelTest, DisablingTheActiveHoveredItemClearsBothAndRepaintsOnlyIt)
{
    rep.SetActive(s(u"CERRAR"));
    rep.SetHoverItem(4);
    events.takeLog();

    rep.SetItemEnabled(s(u"cerrar"), false);
    EXPECT_EQ(rep.ActiveIndex(), -1);
    EXPECT_EQ(rep.HoverIndex(), -1);
    // Two states are cleared, yet the item is repainted only once and no layout is asked for.
    // Disabling it again below changes nothing and logs nothing.
    EXPECT_EQ(events.takeLog(), QStringList{s(u"repaint 4")});

    rep.SetItemEnabled(s(u"CERRAR"), false);
    EXPECT_TRUE(events.log.isEmpty());
}

TEST_F(ModelTest, OnlyAVisibleEnabledItemBecomesActive)
{
    rep.SetItemVisible(s(u"PANTALLA"), false);
    rep.SetItemEnabled(s(u"IMPRESORA"), false);
    events.takeLog();
    rep.SetActive(s(u"PANTALLA"));
    rep.SetActive(s(u"IMPRESORA"));
    // This key is not in the report set, so the three calls cover a hidden, a disabled and a
    // missing item.
    rep.SetActive(s(u"NUEVO"));
    EXPECT_EQ(rep.ActiveIndex(), -1);
    EXPECT_TRUE(events.log.isEmpty());
    rep.SetActive(s(u"consultar"));
    EXPECT_EQ(rep.ActiveIndex(), 2);
}

TEST_F(ModelTest, SettersOfAMissingKeyDoNothingAndGettersAnswerFalse)
{
    rep.SetItemVisible(s(u"NUEVO"), true);
    rep.SetItemEnabled(s(u"NUEVO"), false);
    rep.SetItemBadge(s(u"NUEVO"), 3);
    EXPECT_TRUE(events.log.isEmpty());
    EXPECT_FALSE(rep.ItemVisible(s(u"NUEVO")));
    EXPECT_FALSE(rep.ItemEnabled(s(u"NUEVO")));
    // PANTALLA does exist in this set, so the answer false does not come from a missing key here.
    EXPECT_FALSE(rep.SetItemIcon(s(u"PANTALLA"), s(u"x.png")));
}

TEST_F(ModelTest, FindItemIgnoresCaseAndBlanksAndPrefersTheLowerSlot)
{
    vinto.ClearItems();
    // AppendItem does not look for an existing key, which lets the test put the same key into two
    // slots in different case. The search then has to choose the lower one.
    vinto.AppendItem(s(u"Email"), s(u"a"), {});
    vinto.AppendItem(s(u"EMAIL"), s(u"b"), {});
    EXPECT_EQ(vinto.FindItem(s(u" email ")), 0);
    EXPECT_EQ(vinto.FindItem(s(u"")), -1);
    EXPECT_EQ(vinto.FindItem(s(u"   ")), -1);
    // Keys are compared whole, so a longer text that begins with a key does not match.
    EXPECT_EQ(vinto.FindItem(s(u"EMAILS")), -1);
}

TEST(KeyAnalisis, FunctionKeysRaiseClickWithTheUpperCaseKey)
{
    struct Row {
        const char* name;
        int keyCode;
        const char16_t* expected; // nullptr: no click
        // Passed to SetItemVisible for CANCELAR.
        bool cancelarShown;
        // Passed to SetItemEnabled for CERRAR and not to SetItemVisible, so a false here tests a
        // disabled item and not a hidden one.
        bool cerrarShown;
    };
    // Esc goes to CANCELAR first and to CERRAR only if the former is not available. If neither can
    // be used there is no click.
    const Row rows[] = {
        {"Esc with CANCELAR", 27, u"CANCELAR", true, true},
        {"Esc falls back to CERRAR", 27, u"CERRAR", false, true},
        {"Esc with neither", 27, nullptr, false, false},
        {"F5 with a lower-case key", 116, u"CONSULTAR", true, true},
        {"F2", 113, u"GRABAR", true, true},
        {"F10", 121, u"BORRAR", true, true},
        {"A letter", 65, nullptr, true, true},
        {"F6 on a hidden item", 117, nullptr, true, true},
    };
    for (const Row& r : rows) {
        RecordingObserver events;
        TestModel m(ToolbarKind::UtilVinto, events);
        m.InitProperties(2, 630);
        // Gives the existing item a lower-case key, so the F5 row shows that the click reports it
        // in upper case.
        m.AddItem(s(u"consultar"), s(u"Consultar"));
        m.SetItemVisible(s(u"CANCELAR"), r.cancelarShown);
        m.SetItemEnabled(s(u"CERRAR"), r.cerrarShown);
        m.mutableSettings().Enabled = false; // keys work on a disabled control
        events.takeLog();
        m.KeyAnalisis(r.keyCode);
        const QStringList expected = r.expected ? QStringList{s(u"click ") + s(r.expected)} : QStringList{};
        EXPECT_EQ(events.takeLog(), expected) << r.name;
        // A key raises the click without making the item active, unlike a click through ItemClick.
        EXPECT_EQ(m.ActiveIndex(), -1) << r.name;
    }
}

TEST_F(ModelTest, ClearedControlsLoadTheirDefaultSetOnDemand)
{
    rep.SetActive(s(u"PANTALLA"));
    rep.ClearItems();
    EXPECT_EQ(rep.Count(), 0);
    EXPECT_EQ(rep.ActiveIndex(), -1);
    EXPECT_EQ(rep.HoverIndex(), -1);
    // The default set is loaded only into an empty bar, so the second call leaves the five items
    // alone.
    rep.EnsureDefaultItems();
    EXPECT_EQ(rep.Count(), 5);
    rep.EnsureDefaultItems();
    EXPECT_EQ(rep.Count(), 5);
}

TEST_F(ModelTest, TBarRepDefaultItemsAreTheReportSet)
{
    rep.AddItem(s(u"NUEVO"), s(u"Nuevo"));
    // Loading replaces the whole list, so the item added just before is gone.
    rep.LoadDefaultItems();
    EXPECT_EQ(rep.Count(), 5);
    EXPECT_EQ(rep.FindItem(s(u"NUEVO")), -1);
    EXPECT_EQ(rep.FindItem(s(u"BORRAR")), -1);
    EXPECT_EQ(rep.FindItem(s(u"CERRAR")), 4);
}

TEST_F(ModelTest, AppendItemTakesTheCaptionLeftInTheItemBoxByAnEarlierFill)
{
    vinto.LoadDefaultItemsReportes();
    EXPECT_EQ(vinto.item(3).Caption, s(u"Compartir"));
    vinto.LoadDefaultItems();
    // The key comes from the new set, but slot 0 still shows the caption of the report set. Slot 5
    // has its own caption, and a second load brings "Nuevo" back to slot 0.
    EXPECT_EQ(vinto.item(0).Key, s(u"NUEVO"));
    EXPECT_EQ(vinto.item(0).Caption, s(u"Pantalla"));
    EXPECT_EQ(vinto.item(4).Caption, s(u"Cerrar"));
    EXPECT_EQ(vinto.item(5).Caption, s(u"Cancelar"));
    vinto.LoadDefaultItems();
    EXPECT_EQ(vinto.item(0).Caption, s(u"Nuevo"));
}

TEST_F(ModelTest, HeldBackRelayoutsRunOnceAtTheLastEndUpdate)
{
    // An EndUpdate without a BeginUpdate is ignored; the depth does not go below zero.
    rep.EndUpdate();
    EXPECT_EQ(rep.UpdateDepth(), 0);
    EXPECT_TRUE(events.log.isEmpty());

    rep.BeginUpdate();
    rep.BeginUpdate();
    rep.SetItemVisible(s(u"PANTALLA"), false);
    rep.SetItemVisible(s(u"CERRAR"), false);
    rep.EndUpdate();
    // The inner EndUpdate only lowers the depth. The two changes are kept as one pending layout,
    // which the outer call carries out.
    EXPECT_EQ(events.layouts(), 0);
    EXPECT_TRUE(rep.LayoutPending());
    rep.EndUpdate();
    EXPECT_EQ(events.takeLog(), QStringList{s(u"layout")});
    EXPECT_FALSE(rep.LayoutPending());
}

TEST_F(ModelTest, UpdateNestingStopsAtTheSixteenBitLimit)
{
    for (int i = 0; i < 32767; ++i)
        rep.BeginUpdate();
    // 32767 is the largest signed 16-bit number. The next call throws and must leave the depth
    // unchanged.
    EXPECT_THROW(rep.BeginUpdate(), core::VbError);
    EXPECT_EQ(rep.UpdateDepth(), 32767);
}

TEST_F(ModelTest, ClickOnAReportItemRaisesItsCaption)
{
    rep.ItemClick(3);
    EXPECT_EQ(events.takeLog(), (QStringList{s(u"repaint 3"), s(u"click Mensaje")}));
    EXPECT_EQ(rep.ActiveIndex(), 3);

    rep.ItemClick(0);
    // The item that was active is repainted before the new one. Clicking the active item again
    // gives a single repaint, but the click is still raised.
    EXPECT_EQ(events.takeLog(), (QStringList{s(u"repaint 3"), s(u"repaint 0"), s(u"click Pantalla")}));
    rep.ItemClick(0);
    EXPECT_EQ(events.takeLog(), (QStringList{s(u"repaint 0"), s(u"click Pantalla")}));
}

TEST_F(ModelTest, ClickOnACheckableItemTogglesItAndRaisesCheckClickFirst)
{
    rep.mutableSettings().ImpresoraCheckable = true;
    rep.ItemClick(1);
    EXPECT_TRUE(rep.settings().ImpresoraChecked);
    // The check is toggled and reported with its new state before the repaint and the click, so a
    // click handler already sees the new value.
    EXPECT_EQ(events.takeLog(), (QStringList{s(u"checkClick Impresora True"), s(u"repaint 1"), s(u"click Impresora")}));
    EXPECT_EQ(rep.ActiveIndex(), 1);
    rep.ItemClick(1);
    EXPECT_FALSE(rep.settings().ImpresoraChecked);
    EXPECT_EQ(events.takeLog(),
              (QStringList{s(u"checkClick Impresora False"), s(u"repaint 1"), s(u"click Impresora")}));

    vinto.ClearItems();
    vinto.AddItem(s(u"Email"), s(u"Correo"), {}, true);
    events.takeLog();
    vinto.ItemClick(0);
    // UtilVinto names the caption in the first event and the upper-case key in the second, whereas
    // TBarRep uses the caption for both.
    EXPECT_EQ(events.takeLog(), (QStringList{s(u"checkClick Correo True"), s(u"repaint 0"), s(u"click EMAIL")}));
    EXPECT_TRUE(vinto.ItemChecked(s(u"EMAIL")));
}

TEST_F(ModelTest, ClicksOnUnavailableItemsOrADisabledControlDoNothing)
{
    rep.SetItemEnabled(s(u"PANTALLA"), false);
    rep.SetItemVisible(s(u"CERRAR"), false);
    events.takeLog();
    // Slot 0 is disabled, 4 is hidden, 5 is just past the last item, and -1 and 40 lie outside the
    // list.
    for (int slot : {0, 4, 5, -1, 40})
        rep.ItemClick(slot);
    // On a disabled control even a usable slot takes neither a click nor the hover.
    rep.mutableSettings().Enabled = false;
    rep.ItemClick(1);
    rep.MouseMoveOver(1);
    EXPECT_TRUE(events.log.isEmpty());
    EXPECT_EQ(rep.ActiveIndex(), -1);
}

TEST_F(ModelTest, AFailingClickHandlerCountsAsADoneClick)
{
    struct Throwing : RecordingObserver {
        // The error is kept inside ItemClick, and the item stays active as after a click that went
        // well.
        void onClick(const QString&) override { throw core::VbError(5, QStringLiteral("fallo")); }
    } throwing;
    TestModel m(ToolbarKind::TBarRep, throwing);
    m.InitProperties(2, 630);
    EXPECT_NO_THROW(m.ItemClick(2));
    EXPECT_EQ(m.ActiveIndex(), 2);
}

TEST_F(ModelTest, EndingTheProgramFromAClickHandlerGoesThrough)
{
    struct Ending : RecordingObserver {
        // endProgram reports the end by an exception. ItemClick must let this one pass, or a
        // handler could no longer end the program.
        void onClick(const QString&) override { sys::endProgram(3); }
    } ending;
    TestModel m(ToolbarKind::TBarRep, ending);
    m.InitProperties(2, 630);
    EXPECT_THROW(m.ItemClick(2), sys::ProgramEnded);
}

TEST_F(ModelTest, HoverRepaintsTheItemsItLeavesAndEnters)
{
    rep.MouseMoveOver(2);
    EXPECT_EQ(events.takeLog(), QStringList{s(u"repaint 2")});
    rep.MouseMoveOver(3);
    // The slot that is left is repainted before the one that is entered. Staying on the same slot
    // asks for nothing, and -1 means that the mouse is over no item.
    EXPECT_EQ(events.takeLog(), (QStringList{s(u"repaint 2"), s(u"repaint 3")}));
    rep.MouseMoveOver(3);
    EXPECT_TRUE(events.log.isEmpty());
    rep.MouseMoveOver(-1);
    EXPECT_EQ(events.takeLog(), QStringList{s(u"repaint 3")});
    EXPECT_EQ(rep.HoverIndex(), -1);

    rep.SetItemEnabled(s(u"PANTALLA"), false);
    // A disabled item does not take the hover, so the index stays at -1.
    rep.MouseMoveOver(0);
    EXPECT_EQ(rep.HoverIndex(), -1);
}

TEST_F(ModelTest, LosingTheFocusClearsHoverAndActive)
{
    rep.SetActive(s(u"PANTALLA"));
    rep.MouseMoveOver(2);
    events.takeLog();
    rep.LostFocus();
    EXPECT_EQ(rep.ActiveIndex(), -1);
    EXPECT_EQ(rep.HoverIndex(), -1);
    // Both states are cleared with one layout instead of a repaint for each slot.
    EXPECT_EQ(events.takeLog(), QStringList{s(u"layout")});
}

TEST(BaseIconIndex, MapsKeysAndKnowsTheTBarRepExtra)
{
    struct Row {
        const char16_t* key;
        int rep;
        int vinto;
    };
    // Keys match without regard to case or outer blanks, and -1 means that there is no base icon.
    // "CONSULTA" is known to TBarRep only, where it shares icon 3 with "CONSULTAR".
    const Row rows[] = {
        {u"nuevo", 0, 0},    {u" Consultar ", 3, 3},         {u"CONSULTA", 3, -1}, {u"caja", 11, 11},
        {u"Change", 12, 12}, {u"procesar con i.a.", 14, 14}, {u"AJUSTES", 18, 18}, {u"ENVIAR", -1, -1},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(ToolbarModel::BaseIconIndex(ToolbarKind::TBarRep, s(r.key)), r.rep) << s(r.key).toStdString();
        EXPECT_EQ(ToolbarModel::BaseIconIndex(ToolbarKind::UtilVinto, s(r.key)), r.vinto) << s(r.key).toStdString();
    }
}

} // namespace
