/*
 * Exercises the setters and getters that both toolbar kinds share, with one control of each kind
 * reporting to a single recorder. A written value is converted and clamped, and the change is
 * announced under the property's name; the tests compare the resulting state as well as the exact
 * order of the notices. Item states are reached through names made of a stem and Enabled or
 * Visible. Taking the log empties it, so a check covers what happened since the one before.
 */
#include "recording_observer.h"
#include "toolbar_fixture.h"

#include "core/vb_error.h"
#include "toolbar/toolbar_properties.h"

using namespace toolbar;
using toolbar::testing::RecordingObserver;
using toolbar::testing::ToolbarFixture;

using toolbar::testing::s;

namespace {

// The properties with the members only one control has opened for tests.
class TestProperties : public ToolbarProperties {
public:
    using ToolbarProperties::ToolbarProperties;
    bool AddItem(const QString& tag, const QString& caption) { return addItem(tag, caption, {}, false); }
    using ToolbarProperties::ButtonGap;
    using ToolbarProperties::LetMensajesVisible;
    using ToolbarProperties::LetSeparacionBotones;
    using ToolbarProperties::MensajesVisible;
    using ToolbarProperties::SeparacionBotones;
};

class PropertiesTest : public ToolbarFixture {
protected:
    // Must stay ahead of the controls: members are built in the order of declaration, and both
    // constructors take it.
    RecordingObserver events;
    TestProperties rep{ToolbarKind::TBarRep, events};
    TestProperties vinto{ToolbarKind::UtilVinto, events};

    void SetUp() override
    {
        // The controls are built before this file is written, so the init calls have to come after
        // it to pick up the style.
        writeSettings(s(u"[OPERADORStyles]\nStyles=0\n")); // the context's style is 1
        rep.UserControl_InitProperties();
        vinto.UserControl_InitProperties();
        // Drops the notices of the initialisation, so that a test sees its own.
        events.takeLog();
    }

    // The property-changed notices since the last call.
    QStringList notices()
    {
        QStringList out;
        for (const QString& line : events.takeLog()) {
            // "changed " is 8 characters long, hence mid(8). Other lines are skipped but are gone
            // from the log as well, so a test that needs them has to look at the log first.
            if (line.startsWith(u"changed "))
                out << line.mid(8);
        }
        return out;
    }
};

// Asking for a state fills an empty control first, even if the default set has no such item:
// NuevoEnabled is false for TBarRep and still leaves it with 5 items. The lower-case nuevovisible
// works like the usual spelling.
TEST_F(PropertiesTest, ReadingAnItemStateOfAnEmptyControlLoadsItsDefaultSet)
{
    rep.ClearItems();
    EXPECT_EQ(rep.ItemStateProperty(s(u"NuevoEnabled")), core::Variant(false));
    EXPECT_EQ(rep.Count(), 5);
    EXPECT_EQ(rep.ItemStateProperty(s(u"CerrarEnabled")), core::Variant(true));

    vinto.ClearItems();
    EXPECT_EQ(vinto.ItemStateProperty(s(u"nuevovisible")), core::Variant(true));
    EXPECT_EQ(vinto.Count(), 19);
}

TEST_F(PropertiesTest, ItemStateWritesActOnTheItemOfTheStem)
{
    // No default item has the tag CAJA, so the write is announced but has no effect, and CAJERO,
    // which merely begins alike, is left alone.
    vinto.LetItemStateProperty(s(u"CajaVisible"), true);
    EXPECT_EQ(notices(), QStringList{s(u"CajaVisible")});
    EXPECT_EQ(vinto.ItemStateProperty(s(u"CajaVisible")), core::Variant(false));
    EXPECT_FALSE(vinto.ItemVisible(s(u"CAJERO")));

    // Both spellings reach the item CONSULTAR, and the notice carries the name that was used.
    rep.LetItemStateProperty(s(u"ConsultaEnabled"), false);
    EXPECT_EQ(rep.ItemStateProperty(s(u"consultarEnabled")), core::Variant(false));
    rep.LetItemStateProperty(s(u"consultarEnabled"), s(u"Verdadero"));
    EXPECT_TRUE(rep.ItemEnabled(s(u"CONSULTAR")));
    EXPECT_EQ(notices(), (QStringList{s(u"ConsultaEnabled"), s(u"consultarEnabled")}));

    // Once an item tagged caja exists, the same stem reaches it, and the number 0 converts to
    // false.
    vinto.ClearItems();
    vinto.AddItem(s(u"caja"), s(u"Caja"));
    vinto.LetItemStateProperty(s(u"CajaEnabled"), 0);
    EXPECT_FALSE(vinto.ItemEnabled(s(u"CAJA")));
}

TEST_F(PropertiesTest, ABadItemStateValueChangesNothing)
{
    // The value is converted before anything else happens: the item stays enabled and no notice
    // goes out.
    EXPECT_THROW(rep.LetItemStateProperty(s(u"PantallaEnabled"), s(u"quizas")), core::VbError);
    EXPECT_TRUE(rep.ItemEnabled(s(u"PANTALLA")));
    EXPECT_TRUE(notices().isEmpty());
    // Caught by hand because the error number is checked too; FAIL covers the case that nothing is
    // thrown.
    try {
        rep.ItemStateProperty(s(u"PantallaColor"));
        FAIL() << "an unknown property was read";
    } catch (const core::VbError& e) {
        EXPECT_EQ(e.number(), 438);
    }
}

TEST_F(PropertiesTest, SizesAndGapsAreClampedPerControl)
{
    // TBarRep turns a gap of 10 into 120 and holds its icons at 42 pixels, although 900 twips
    // would be 60.
    rep.LetItemGap(10);
    EXPECT_EQ(rep.ItemGap(), 120);
    rep.LetIconPx(64);
    EXPECT_EQ(rep.IconPx(), 42);
    rep.LetIconSize(900);
    EXPECT_EQ(rep.IconPx(), 42);
    EXPECT_EQ(rep.IconSize(), 630);

    // UtilVinto allows negative gaps down to -300, and its three names for the gap read the same
    // value.
    vinto.LetItemGap(-500);
    EXPECT_EQ(vinto.ItemGap(), -300);
    EXPECT_EQ(vinto.ButtonGap(), -300);
    EXPECT_EQ(vinto.SeparacionBotones(), -300);
    events.takeLog();
    // A size of 0 twips is ignored without a notice, whereas LetIconPx(0) sets 42 pixels. 600
    // twips are 600 / 15 = 40 pixels.
    vinto.LetIconSize(0);
    EXPECT_TRUE(events.log.isEmpty());
    EXPECT_EQ(vinto.IconSize(), 630);
    vinto.LetIconPx(0);
    EXPECT_EQ(vinto.IconPx(), 42);
    vinto.LetIconSize(600);
    EXPECT_EQ(vinto.IconPx(), 40);
    EXPECT_EQ(vinto.IconSize(), 600);

    rep.LetItemHeight(100);
    EXPECT_EQ(rep.ItemHeight(), 480);
    // The setter raises -5 to 0; the same value is kept when it comes from a store.
    rep.LetGroupGap(-5);
    EXPECT_EQ(rep.GroupGap(), 0);
    rep.LetGroupBreakTag(s(u"  cerrar "));
    EXPECT_EQ(rep.GroupBreakAfterTag(), s(u"CERRAR"));
    EXPECT_EQ(rep.GroupBreakTag(), s(u"CERRAR"));
}

// An alias that calls the main setter gives two notices, the main name first; for
// SeparacionBotones that is ButtonGap, not ItemGap. ConTitulo changes the captions without going
// through ShowCaptions, so it gives one.
TEST_F(PropertiesTest, AliasesCarriedOutByTheMainPropertyNotifyTwice)
{
    rep.LetTopBotones(200);
    EXPECT_EQ(rep.TopOffset(), 200);
    EXPECT_EQ(notices(), (QStringList{s(u"TopOffset"), s(u"TopBotones")}));
    vinto.LetTamanoIcono(30);
    EXPECT_EQ(vinto.IconPx(), 30);
    EXPECT_EQ(vinto.IconSize(), 450);
    EXPECT_EQ(notices(), (QStringList{s(u"IconPx"), s(u"TamanoIcono")}));
    vinto.LetSeparacionBotones(15);
    EXPECT_EQ(vinto.ItemGap(), 15);
    EXPECT_EQ(notices(), (QStringList{s(u"ButtonGap"), s(u"SeparacionBotones")}));
    rep.LetConTitulo(s(u"False"));
    EXPECT_FALSE(rep.ShowCaptions());
    EXPECT_FALSE(rep.MostrarTitulo());
    EXPECT_EQ(notices(), QStringList{s(u"ConTitulo")});
}

TEST_F(PropertiesTest, CheckStatesNeedTheCheckAbility)
{
    rep.LetImpresoraChecked(true);
    EXPECT_FALSE(rep.ImpresoraChecked());
    EXPECT_TRUE(events.log.isEmpty());

    rep.LetImpresoraCheckable(true);
    rep.LetImpresoraChecked(true);
    EXPECT_TRUE(rep.ImpresoraChecked());
    // Taking the ability away also clears the check, but without a notice for it: ImpresoraChecked
    // appears once in the list below.
    rep.LetImpresoraCheckable(false);
    EXPECT_FALSE(rep.ImpresoraChecked());
    EXPECT_EQ(notices(), (QStringList{s(u"ImpresoraCheckable"), s(u"ImpresoraChecked"), s(u"ImpresoraCheckable")}));

    rep.LetCompartirCheckable(true);
    rep.LetCompartirChecked(true);
    EXPECT_TRUE(rep.ItemCheckedAt(3));
}

TEST_F(PropertiesTest, OrientationWritesTurnTheAutomaticChoiceOff)
{
    rep.LetHorizontal(true);
    EXPECT_FALSE(rep.AutoOrientacion());
    // Turning the automatic choice back on does not touch the current orientation, so Horizontal
    // stays true.
    rep.LetAutoOrientacion(true);
    EXPECT_TRUE(rep.AutoOrientacion());
    EXPECT_TRUE(rep.Horizontal());
    rep.LetModoHorizontal(false);
    EXPECT_FALSE(rep.AutoOrientacion());
    EXPECT_FALSE(rep.Horizontal());
}

TEST_F(PropertiesTest, StyleWritesReplaceTheColours)
{
    // 7 lies outside the styles 1 to 5 and becomes 2.
    rep.LetEstilo(7);
    EXPECT_EQ(rep.Estilo(), 2);
    EXPECT_EQ(rep.NormalBackColor(), core::rgb(42, 42, 42));
    // A single colour can be changed without changing the style number. Writing the same number
    // again therefore has to put the colours back and must not return early as unchanged.
    rep.LetNormalBackColor(core::rgb(1, 2, 3));
    EXPECT_EQ(rep.Estilo(), 2);
    rep.LetEstilo(2);
    EXPECT_EQ(rep.NormalBackColor(), core::rgb(42, 42, 42));

    // Themes are numbered differently: 4 is a valid style, but as a theme it reads back as 1.
    rep.LetTheme(4);
    EXPECT_EQ(rep.Theme(), 1);
    EXPECT_EQ(rep.ActiveBarColor(), core::rgb(170, 205, 245));

    writeSettings(s(u"[OPERADORStyles]\nStyles=0\n[JUAN_SURStyles]\nStyles=2\n"));
    rep.LetContextUserName(s(u"  juan "));
    EXPECT_EQ(rep.ContextUserName(), s(u"juan"));
    EXPECT_EQ(rep.Estilo(), 1); // OPERADORStyles is no section of juan, the first one ending in Styles is
    // Setting a context name looks the style up again. With both names known JUAN_SURStyles
    // matches, and its stored 2 is style 3.
    rep.LetContextDbName(s(u"sur"));
    EXPECT_EQ(rep.Estilo(), 3);
}

// The preset overwrites sizes and colours but leaves the style number at 1, so number and colours
// no longer agree. Switching it off restores nothing.
TEST_F(PropertiesTest, DarkPresetSetsItsLookAndStays)
{
    vinto.LetShowCaptions(false);
    vinto.LetIconPx(64);
    vinto.LetEstiloVSCode(true);
    EXPECT_EQ(vinto.IconPx(), 42);
    EXPECT_EQ(vinto.ItemHeight(), 600);
    EXPECT_EQ(vinto.ItemGap(), 0);
    EXPECT_EQ(vinto.NormalBackColor(), core::rgb(52, 52, 52));
    EXPECT_EQ(vinto.Estilo(), 1);
    vinto.LetEstiloVSCode(false);
    EXPECT_EQ(vinto.NormalBackColor(), core::rgb(52, 52, 52));
    rep.LetEstiloVSCode(true);
    EXPECT_EQ(rep.ItemHeight(), 840);
}

TEST_F(PropertiesTest, ImageFolderGetsItsBackslash)
{
    // The backslash is added even to a path with forward slashes, while a blank folder stays empty
    // instead of becoming a lone backslash.
    rep.LetImageFolder(s(u" /opt/iconos "));
    EXPECT_EQ(rep.ImageFolder(), s(u"/opt/iconos\\"));
    rep.LetImageFolder(s(u"   "));
    EXPECT_EQ(rep.ImageFolder(), s(u""));
}

TEST_F(PropertiesTest, DisablingTheControlClearsTheHoverOnly)
{
    rep.SetActive(s(u"PANTALLA"));
    rep.MouseMoveOver(2);
    rep.LetEnabled(false);
    EXPECT_EQ(rep.HoverIndex(), -1);
    EXPECT_EQ(rep.ActiveIndex(), 0);
    EXPECT_EQ(rep.Enabled(), core::Variant(false));
    // A value that does not convert throws and leaves the earlier setting in place.
    EXPECT_THROW(rep.LetEnabled(s(u"")), core::VbError);
    EXPECT_EQ(rep.Enabled(), core::Variant(false));
}

TEST_F(PropertiesTest, MessageFlagsAreOnlyKept)
{
    rep.LetMensajesVisible(true);
    EXPECT_EQ(rep.MensajesVisible(), core::Variant(true));
    // Compares the whole log instead of notices(), so an extra layout would fail the test.
    EXPECT_EQ(events.takeLog(), QStringList{s(u"changed MensajesVisible")});
}

} // namespace
