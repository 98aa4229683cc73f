/*
 * Checks how toolbar controls are loaded from a property store and saved to one.
 * UserControl_ReadProperties resolves stored names and aliases but takes the style and the icon
 * folder from the settings file, and UserControl_WriteProperties turns the state back into names
 * and values. The settings must be in place before a control is loaded or initialised, since they
 * are read at that moment. A recording observer counts the layouts, to show that a load holds them
 * back and lets go again even when it fails.
 */
#include "recording_observer.h"
#include "toolbar_fixture.h"

#include "core/vb_error.h"
#include "toolbar/property_store.h"
#include "toolbar/tbar_rep.h"
#include "toolbar/toolbar_properties.h"
#include "toolbar/util_vinto.h"

#include <functional>

using namespace toolbar;
using toolbar::testing::RecordingObserver;
using toolbar::testing::s;
using toolbar::testing::ToolbarFixture;
using toolbar::testing::writePng;

namespace {

class PersistenceTest : public ToolbarFixture {
protected:
    // Belongs to the fixture, so it outlives the controls that the tests create with it.
    RecordingObserver events;

    void SetUp() override { writeSettings(s(u"[OPERADORStyles]\nStyles=1\n")); } // the context's style is 2

    // A control of that kind loaded from a store given as JSON.
    std::unique_ptr<ToolbarProperties> loaded(ToolbarKind kind, const char* json)
    {
        auto control = std::make_unique<ToolbarProperties>(kind, events);
        control->UserControl_ReadProperties(PropertyStore::fromJson(json));
        return control;
    }

    // A new control that has seen no store. Its defaults are not those of loading an empty store:
    // TBarRep starts with an ItemGap of 120 here, but gets 30 from a store without the key.
    std::unique_ptr<ToolbarProperties> fresh(ToolbarKind kind)
    {
        auto control = std::make_unique<ToolbarProperties>(kind, events);
        control->UserControl_InitProperties();
        return control;
    }
};

TEST_F(PersistenceTest, TheCashReportToolbarComesUpWithItsReportItems)
{
    writeSettings(s(u"[OPERADORStyles]\nStyles=3\n"));
    TBarRep bar;
    // The design is found by form name and object name, so the object name has to be set before
    // loadDesign.
    bar.setObjectName(s(u"TBarRep1"));
    bar.loadDesign(s(u"FrmQuillon"));

    EXPECT_EQ(bar.Count(), 5);
    for (const char16_t* key : {u"PANTALLA", u"IMPRESORA", u"CONSULTAR", u"COMPARTIR", u"CERRAR"}) {
        EXPECT_TRUE(bar.ItemVisible(s(key))) << s(key).toStdString();
        EXPECT_TRUE(bar.ItemEnabled(s(key))) << s(key).toStdString();
    }
    EXPECT_EQ(bar.item(3).Caption, s(u"Mensaje"));
    // The stored number 3 stands for style 4, and the background below is the one of that style.
    EXPECT_EQ(bar.Estilo(), 4);
    EXPECT_EQ(bar.NormalBackColor(), core::rgb(135, 133, 150)); // not the stored colour
    EXPECT_EQ(bar.ItemGap(), 120);
    EXPECT_EQ(bar.IconPx(), 42);
    EXPECT_FALSE(bar.ImpresoraCheckable());
    EXPECT_EQ(bar.ImageFolder(), programDir.path() + s(u"\\img_menu\\"));
    EXPECT_EQ(bar.UpdateDepth(), 0);
}

TEST_F(PersistenceTest, TheSendingToolbarComesUpFromItsDesignAndOthersAsNewInstances)
{
    UtilVinto bar;
    bar.setObjectName(s(u"UtilVinto1"));
    bar.loadDesign(s(u"FrmEnviar"));
    EXPECT_EQ(bar.ItemHeight(), 600);
    EXPECT_EQ(bar.Count(), 19);
    EXPECT_TRUE(bar.ItemVisible(s(u"CONSULTAR")));
    EXPECT_FALSE(bar.ItemVisible(s(u"PANTALLA")));
    EXPECT_TRUE(bar.ImpresoraCheckable());

    // The form has no design for this object name, so the control comes up with the default height
    // of 520 instead of 600.
    UtilVinto other;
    other.setObjectName(s(u"UtilVinto7"));
    other.loadDesign(s(u"FrmEnviar"));
    EXPECT_EQ(other.ItemHeight(), 520);
}

// When several names of one property are stored, one of them takes precedence: ConTitulo over
// ShowCaptions, TopOffset over TopBotones, ButtonGap over ItemGap, TamanoIcono over IconPx.
TEST_F(PersistenceTest, ReadingFollowsTheAliasesAndTheirOrder)
{
    struct Row {
        const char* name;
        ToolbarKind kind;
        const char* json;
        std::function<double(const ToolbarProperties&)> read;
        double expected;
    };
    // The readers turn their property into a double so that flags, pixels and twips fit one table;
    // a flag reads as 0 or 1.
    const auto captions = [](const ToolbarProperties& c) { return double(c.ShowCaptions()); };
    const auto top = [](const ToolbarProperties& c) { return double(c.TopOffset()); };
    const auto gap = [](const ToolbarProperties& c) { return double(c.ItemGap()); };
    const auto px = [](const ToolbarProperties& c) { return double(c.IconPx()); };
    const auto size = [](const ToolbarProperties& c) { return double(c.IconSize()); };
    const auto height = [](const ToolbarProperties& c) { return double(c.ItemHeight()); };
    const auto groupGap = [](const ToolbarProperties& c) { return double(c.GroupGap()); };
    const auto style = [](const ToolbarProperties& c) { return double(c.Estilo()); };
    const auto horizontal = [](const ToolbarProperties& c) { return double(c.Horizontal()); };
    const ToolbarKind R = ToolbarKind::TBarRep;
    const ToolbarKind V = ToolbarKind::UtilVinto;
    // Loading clamps less than the setters do: a TBarRep gap of 75, a height of 100 and a group
    // gap of -5 are kept, while a UtilVinto gap of -400 becomes -300. For UtilVinto an ItemGap of
    // 30 counts as not stored and gives 0, and a ButtonGap of 32767 passes the choice on to
    // ItemGap. Without an icon key UtilVinto uses 32 pixels, 32 x 15 = 480 twips, but a stored 0
    // gives 42 pixels, or 630 twips. TBarRep stays at 42 even when 64 is stored.
    const Row rows[] = {
        {"MostrarTitulo alone", R, R"({"mostrartitulo": false})", captions, 0},
        {"ConTitulo wins", R, R"({"showcaptions": false, "contitulo": true})", captions, 1},
        {"ModoHorizontal wins", V, R"({"horizontal": true, "modohorizontal": false})", horizontal, 0},
        {"TopBotones alone", R, R"({"topbotones": 200})", top, 200},
        {"TopOffset wins", R, R"({"topbotones": 200, "topoffset": 300})", top, 300},
        {"ItemGap 50", V, R"({"itemgap": 50})", gap, 50},
        {"ItemGap 30 is none", V, R"({"itemgap": 30})", gap, 0},
        {"no gap", V, R"({})", gap, 0},
        {"ButtonGap wins", V, R"({"itemgap": 50, "buttongap": 15})", gap, 15},
        {"SeparacionBotones clamped", V, R"({"separacionbotones": -400})", gap, -300},
        {"ButtonGap 32767 is none", V, R"({"buttongap": 32767, "itemgap": 70})", gap, 70},
        {"TBarRep gap as stored", R, R"({"itemgap": 75})", gap, 75},
        {"TBarRep without gap", R, R"({})", gap, 30},
        {"no icon keys", V, R"({})", px, 32},
        {"no icon keys, size", V, R"({})", size, 480},
        {"IconPx 0", V, R"({"iconpx": 0})", px, 42},
        {"IconPx 0, size", V, R"({"iconpx": 0})", size, 630},
        {"TamanoIcono wins", V, R"({"iconpx": 20, "tamanoicono": 24})", px, 24},
        {"TBarRep icon", R, R"({"iconpx": 64})", px, 42},
        {"ItemHeight unclamped", V, R"({"itemheight": 100})", height, 100},
        {"UtilVinto ItemHeight default", V, R"({})", height, 520},
        {"GroupGap unclamped", R, R"({"groupgap": -5})", groupGap, -5},
        {"stored style ignored", R, R"({"estilo": 5, "theme": 5, "normalbackcolor": 255})", style, 2},
    };
    // Each row loads a control of its own, so no value carries over to the next row.
    for (const Row& r : rows)
        EXPECT_EQ(r.read(*loaded(r.kind, r.json)), r.expected) << r.name;
}

TEST_F(PersistenceTest, GroupTagAndContextNamesAreRead)
{
    // OPERADORStyles would give style 2. Style 5, from the stored 4, comes out only if both
    // context names are read before the style is looked up.
    writeSettings(s(u"[OPERADORStyles]\nStyles=1\n[ANA_SURStyles]\nStyles=4\n"));
    const auto c = loaded(ToolbarKind::TBarRep, R"({"groupbreaktag": " cerrar ", "contextusername": "ana",
                                                    "contextdbname": "sur"})");
    EXPECT_EQ(c->GroupBreakAfterTag(), s(u"CERRAR"));
    EXPECT_EQ(c->Estilo(), 5);
}

TEST_F(PersistenceTest, IconFolderComesFromTheSettingsFile)
{
    // The folder in the store is ignored. The path from the settings file is trimmed and gets a
    // backslash before img_menu.
    writeSettings(s(u"[OPERADORStyles]\nStyles=1\n[KorvaGestion]\nPathSistema= /srv/sistema \n"));
    EXPECT_EQ(loaded(ToolbarKind::TBarRep, R"({"imagefolder": "/otra\\"})")->ImageFolder(),
              s(u"/srv/sistema\\img_menu\\"));
    // A path that already ends in a slash gets no second separator.
    writeSettings(s(u"[KorvaGestion]\nPathSistema=/srv/sistema/\n"));
    EXPECT_EQ(loaded(ToolbarKind::UtilVinto, "{}")->ImageFolder(), s(u"/srv/sistema/img_menu\\"));
    // A blank path counts as none, and the program folder is used.
    writeSettings(s(u"[KorvaGestion]\nPathSistema=  \n"));
    EXPECT_EQ(loaded(ToolbarKind::TBarRep, "{}")->ImageFolder(), programDir.path() + s(u"\\img_menu\\"));
}

TEST_F(PersistenceTest, WritingLeavesOutDefaultsAndWritesAliasesAlike)
{
    // The four writes below are the only departures from a new control, so the names in the first
    // list are still at their defaults and must not be stored.
    auto rep = fresh(ToolbarKind::TBarRep);
    rep->LetShowCaptions(false);
    rep->LetTopBotones(200);
    rep->LetGroupBreakTag(s(u"cerrar"));
    rep->LetItemStateProperty(s(u"consultarEnabled"), false);
    PropertyStore store;
    rep->UserControl_WriteProperties(store);

    for (const char16_t* absent : {u"Enabled", u"Estilo", u"Theme", u"Horizontal", u"ItemHeight", u"GroupGap",
                                   u"ImpresoraChecked", u"SoloTitulo", u"ButtonGap", u"ImageFolder", u"DebugMode"})
        EXPECT_FALSE(store.contains(s(absent))) << s(absent).toStdString();
    // Some values are stored although nothing changed them. The gap has to be: a load without it
    // would give 30 instead of 120. The colour 2763306 is 42 in each byte, 42 + 42 x 256 + 42 x
    // 65536. NuevoEnabled is false because this control has no such item, and the one write to
    // consultarEnabled shows up under ConsultaEnabled too.
    const std::pair<const char16_t*, core::Variant> present[] = {
        {u"ShowCaptions", false},
        {u"MostrarTitulo", false},
        {u"ConTitulo", false},
        {u"TopOffset", 200.0},
        {u"topbotones", 200.0},
        {u"GroupBreakAfterTag", s(u"CERRAR")},
        {u"GroupBreakTag", s(u"CERRAR")},
        {u"ItemGap", 120.0},
        {u"IconPx", 42},
        {u"TamanoIcono", 42},
        {u"IconSize", 630.0},
        {u"NormalBackColor", 2763306},
        {u"ImpresoraCheckable", false},
        {u"ConsultaEnabled", false},
        {u"consultarEnabled", false},
        {u"NuevoEnabled", false},
        {u"PantallaVisible", true},
        {u"CausVisible", false},
    };
    // The text default makes a name that was not stored fail the comparison, even where false is
    // expected.
    for (const auto& [key, value] : present)
        EXPECT_EQ(store.ReadProperty(s(key), s(u"missing")), value) << s(key).toStdString();
}

TEST_F(PersistenceTest, ItemStatesSurviveASaveAndALoad)
{
    UtilVinto vinto;
    vinto.UserControl_InitProperties();
    vinto.SetItemEnabled(s(u"CONSULTAR"), false);
    vinto.SetItemVisible(s(u"PANTALLA"), true);
    vinto.LetItemGap(-120);
    vinto.LetSoloTitulo(true);
    // A load replaces the folder with the one derived from the settings. With any other folder
    // here, the second save would differ from the first.
    vinto.LetImageFolder(programDir.path() + s(u"\\img_menu")); // where a load puts it
    PropertyStore store;
    vinto.UserControl_WriteProperties(store);
    // UtilVinto stores this state under one name, whereas TBarRep also writes ConsultaEnabled.
    EXPECT_TRUE(store.contains(s(u"consultarEnabled")));
    EXPECT_FALSE(store.contains(s(u"ConsultaEnabled")));
    EXPECT_EQ(store.ReadProperty(s(u"SeparacionBotones"), 0), core::Variant(-120.0));

    UtilVinto back;
    back.UserControl_ReadProperties(PropertyStore::fromJson(store.toJson()));
    EXPECT_FALSE(back.ItemEnabled(s(u"CONSULTAR")));
    EXPECT_TRUE(back.ItemVisible(s(u"PANTALLA")));
    EXPECT_FALSE(back.ItemVisible(s(u"AJUSTES")));
    EXPECT_EQ(back.ItemGap(), -120);
    EXPECT_TRUE(back.SoloTitulo());
    // Saving the loaded control has to give the same text, which also covers the properties not
    // compared one by one above.
    PropertyStore again;
    back.UserControl_WriteProperties(again);
    EXPECT_EQ(again.toJson(), store.toJson());
}

// Reading an item state fills an empty control with its default items; saving must not, so the
// count stays 0. The defaults of true below make a name that was left out fail.
TEST_F(PersistenceTest, AnEmptyControlWritesEveryItemStateFalse)
{
    auto rep = fresh(ToolbarKind::TBarRep);
    rep->ClearItems();
    PropertyStore store;
    rep->UserControl_WriteProperties(store);
    EXPECT_EQ(rep->Count(), 0);
    EXPECT_EQ(store.ReadProperty(s(u"PantallaVisible"), true), core::Variant(false));
    EXPECT_EQ(store.ReadProperty(s(u"CerrarEnabled"), true), core::Variant(false));
}

TEST_F(PersistenceTest, LoadingRelaysOutOnceBeforeTheIconRefresh)
{
    const auto c = loaded(ToolbarKind::TBarRep, "{}");
    EXPECT_EQ(events.layouts(), 2); // the held-back one at the end of the update, then the icon refresh
    // Zero means that the start and the end of the update are balanced. A depth left above zero
    // would go on holding layouts back.
    EXPECT_EQ(c->UpdateDepth(), 0);
}

TEST_F(PersistenceTest, AStoredValueOfTheWrongTypeFailsTheLoadWithoutFreezingTheLayout)
{
    ToolbarProperties c(ToolbarKind::TBarRep, events);
    // The text does not convert to a truth value, so the load ends in an exception, and the update
    // depth has to be zero on that way out too.
    EXPECT_THROW(c.UserControl_ReadProperties(PropertyStore::fromJson(R"({"autoorientacion": "quizas"})")),
                 core::VbError);
    EXPECT_EQ(c.UpdateDepth(), 0);
    // Drops what the failed load recorded, so the one layout counted below comes from
    // LetTopOffset.
    events.takeLog();
    c.LetTopOffset(40);
    EXPECT_EQ(events.layouts(), 1);
}

TEST_F(PersistenceTest, RefreshingTakesTheCurrentFontAndOnlyUtilVintoItsIcons)
{
    // Both controls exist before the pictures and the font setting do, so what differs afterwards
    // is the work of ActualizarBotones.
    auto rep = fresh(ToolbarKind::TBarRep);
    auto vinto = fresh(ToolbarKind::UtilVinto);
    QDir(programDir.path()).mkpath(s(u"img_menu"));
    writePng(programFile(s(u"img_menu/NUEVO.png")));
    writePng(programFile(s(u"img_menu/PANTALLA.png")));
    writeSettings(s(u"[OPERADOR_DEFAULTFont]\nFont=DejaVu Serif\n"));

    rep->ActualizarBotones();
    vinto->ActualizarBotones();
    EXPECT_EQ(rep->captionFontName(), s(u"DejaVu Serif"));
    EXPECT_EQ(vinto->captionFontName(), s(u"DejaVu Serif"));
    // PANTALLA is the first item of TBarRep and its picture lies in the folder, so false means
    // that the icons were not reloaded, not that a file was absent.
    EXPECT_FALSE(rep->item(0).HasCustomPicture);
    EXPECT_TRUE(vinto->item(0).HasCustomPicture);
}

} // namespace
