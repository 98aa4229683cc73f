/*
 * Covers the helpers behind the toolbars: picking a parameter out of a line, mapping style numbers
 * to colours, converting twips and pixels, and finding the context's user and database. Those
 * names select the settings sections for font and style, which a control takes over when it is
 * built or initialised. The first tests call plain functions; the later ones need the fixture's
 * program folder and environment. Writing the settings replaces the whole file, so nothing is left
 * from an earlier step.
 */
#include "toolbar_fixture.h"

#include "toolbar/mod_util_vinto_bar.h"
#include "toolbar/tbar_rep.h"
#include "toolbar/toolbar_colors.h"
#include "toolbar/toolbar_units.h"
#include "toolbar/util_vinto.h"

using namespace ModUtilVintoBar;
using toolbar::testing::ToolbarFixture;

using toolbar::testing::s;

namespace {

TEST(ParametroLinea, ReadsTheValueAfterTheFirstMatchOfTheName)
{
    struct Row {
        const char16_t* line;
        const char16_t* name;
        const char16_t* value;
    };
    // Names match in any case, and values lose outer spaces and a pair of quotes, though a lone
    // quote stays. The search stops at the first place the name occurs: in "@dbnameOld=X;
    // @dbname=EMPRESA" that is inside @dbnameOld, where no equals sign follows, so the result is
    // empty.
    const Row rows[] = {
        {u"@dbname=EMPRESA; @usuario=X", u"@dbname", u"EMPRESA"},
        {u"@usuario=X ;@DBNAME = Empresa Sur ;", u"@dbname", u"Empresa Sur"},
        {u"@dbname=\"Mi Base\";@caja=2", u"@DbName", u"Mi Base"},
        {u"@dbname=\"", u"@dbname", u"\""},
        {u"@dbnameOld=X; @dbname=EMPRESA", u"@dbname", u""},
        {u"@servidor=X", u"@dbname", u""},
        {u"@dbname=EMPRESA", u"  ", u""},
        {u"   ", u"@dbname", u""},
    };
    for (const Row& r : rows)
        EXPECT_EQ(ParametroLinea(s(r.line), s(r.name)), s(r.value)) << s(r.line).toStdString();
}

TEST(MapeaEstilo, StoredNumbersZeroToFourAreStylesOneToFive)
{
    // 0 to 4 go up by one; a number outside that range gives style 2.
    const std::pair<int, int> rows[] = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 2}, {-1, 2}, {99, 2}};
    for (const auto& [stored, style] : rows)
        EXPECT_EQ(MapeaEstilo(stored), style) << stored;
}

TEST(ToolbarColors, ShiftingAndLightness)
{
    using core::rgb;
    // Channels stop at the ends of the range: 250 + 28 gives 255 and 10 - 28 gives 0.
    EXPECT_EQ(toolbar::ShiftColor(rgb(250, 10, 128), 28), rgb(255, 38, 156));
    EXPECT_EQ(toolbar::ShiftColor(rgb(250, 10, 128), -28), rgb(222, 0, 100));
    EXPECT_FALSE(toolbar::IsLightColor(rgb(204, 204, 204)));
    EXPECT_TRUE(toolbar::IsLightColor(rgb(205, 205, 205)));
    EXPECT_TRUE(toolbar::IsLightColor(rgb(212, 212, 212)));
    // Numbers outside 1 to 5 get the colours of style 2 instead of an error.
    for (int style : {0, 6, -1}) {
        const toolbar::StyleColors c = toolbar::styleColors(style);
        EXPECT_EQ(c.normalBack, rgb(42, 42, 42));
        EXPECT_EQ(c.activeBack, rgb(59, 59, 59));
        EXPECT_EQ(c.activeBar, rgb(204, 204, 204));
    }
    EXPECT_EQ(toolbar::styleColors(1).normalBack, 13404768);
    EXPECT_EQ(toolbar::styleColors(4).activeBar, 9849635);
    EXPECT_EQ(toolbar::styleColors(5).activeBar, 13948116);
}

class SettingsTest : public ToolbarFixture {};

TEST_F(SettingsTest, UnitsFollowTheScreenTwipsPerPixel)
{
    EXPECT_EQ(toolbar::PxToTwips(42), 630);
    EXPECT_EQ(toolbar::TwipsToPx(630), 42);
    // 352.5 twips are 23.5 pixels and go up to 24, so two halves in a row round in different
    // directions.
    EXPECT_EQ(toolbar::TwipsToPx(337.5f), 22); // 22.5 pixels: halves go to even
    EXPECT_EQ(toolbar::TwipsToPx(352.5f), 24);
    // Comes after the other checks because it changes the factor they rely on: 42 x 12 = 504.
    sys::ScopedTwipsPerPixel highDpi(12, 12);
    EXPECT_EQ(toolbar::PxToTwips(42), 504);
}

TEST_F(SettingsTest, ContextNamesFallBackToDefault)
{
    EXPECT_EQ(UsuarioEntorno(), s(u"operador"));
    EXPECT_EQ(BaseEntorno(), s(u"DEFAULT"));
    environment.set(s(u"GDBNAME"), s(u"  sur  "));
    // GDBNAME goes before DBNAME, and QTR_DBNAME, set next, goes before both.
    environment.set(s(u"DBNAME"), s(u"otra"));
    EXPECT_EQ(BaseEntorno(), s(u"sur"));
    environment.set(s(u"QTR_DBNAME"), s(u"primera"));
    EXPECT_EQ(BaseEntorno(), s(u"primera"));
    environment.setUserName(s(u"  "));
    EXPECT_EQ(UsuarioEntorno(), s(u"DEFAULT"));
}

TEST_F(SettingsTest, CaptionFontComesFromTheUserAndDatabaseSection)
{
    writeSettings(s(u"[OPERADOR_DEFAULTFont]\nFont=DejaVu Serif\n"));
    TBarRep bar;
    EXPECT_EQ(bar.captionFontName(), s(u"DejaVu Serif"));

    environment.setUserName({});
    writeSettings(s(u"[DEFAULT_DEFAULTFont]\nFont=Arial\n"));
    // A bar that already exists keeps its font until this call reads the settings again.
    bar.ApplyCaptionFont();
    EXPECT_EQ(bar.captionFontName(), s(u"Arial"));

    // Unlike the style search, the font does not fall back to some other section: without its own
    // it is Segoe UI.
    writeSettings(s(u"[Otra]\nFont=Arial\n"));
    bar.ApplyCaptionFont();
    EXPECT_EQ(bar.captionFontName(), s(u"Segoe UI"));
}

TEST_F(SettingsTest, StyleSearchByUserComputerAndDatabase)
{
    struct Row {
        const char* name;
        const char16_t* ini; // empty: no settings file
        int style;
    };
    // Expected styles are one above the stored numbers. The order of the search decides, not that
    // of the file: the user's section beats the one for user and database even when it stands
    // later. If no name fits, the first section ending in Styles counts. 150 is skipped and the
    // search goes on to the 2, giving style 3; abc counts as 0 and gives style 1; 40000 ends the
    // search, also with style 1.
    const Row rows[] = {
        {"no file", u"", 1},
        {"no styles section", u"[Otra]\nA=1\n", 1},
        {"user and database", u"[OPERADOR_EMPRESAStyles]\nStyles=2\n", 3},
        {"user first", u"[OPERADOR_EMPRESAStyles]\nStyles=2\n[OPERADORStyles]\nStyles=4\n", 5},
        {"computer and user", u"[caja01|operadorStyles]\nStyles=3\n", 4},
        {"computer, user and database", u"[CAJA01|OPERADOR_EMPRESAStyles]\nStyles=0\n", 1},
        {"database twice", u"[EMPRESA_EMPRESAStyles]\nStyles=1\n", 2},
        {"first section ending in Styles", u"[Colores]\nA=1\n[Styles]\nStyles=3\n[ZStyles]\nStyles=1\n", 4},
        {"a value of 150 is passed over", u"[OPERADORStyles]\nStyles=150\n[OPERADOR_EMPRESAStyles]\nStyles=2\n", 3},
        {"a value that is not a number counts as 0",
         u"[OPERADORStyles]\nStyles=abc\n[OPERADOR_EMPRESAStyles]\nStyles=2\n", 1},
        {"a number beyond 16 bits ends the search",
         u"[OPERADORStyles]\nStyles=40000\n[OPERADOR_EMPRESAStyles]\nStyles=2\n[operadorStyles]\nStyles=3\n", 1},
        {"stored 5 is no style of the table", u"[OPERADORStyles]\nStyles=5\n", 2},
    };
    for (const Row& r : rows) {
        // Without this the row that has no file would read the one left by an earlier row or test
        // step.
        QFile::remove(programFile(s(u"Osmirel.INI")));
        if (*r.ini)
            writeSettings(s(r.ini));
        EXPECT_EQ(ObtieneEstiloBarra(s(u"operador"), s(u"empresa")), r.style) << r.name;
    }
}

TEST_F(SettingsTest, NewControlsTakeTheStyleOfTheirContext)
{
    writeSettings(s(u"[OPERADOR_DEFAULTStyles]\nStyles=4\n"));
    TBarRep rep;
    rep.UserControl_InitProperties();
    EXPECT_EQ(rep.settings().Style, 5);
    EXPECT_EQ(rep.settings().NormalBackColor, core::rgb(122, 122, 122));

    // With the file gone the second control gets style 1, not the 5 that the first one found.
    QFile::remove(programFile(s(u"Osmirel.INI")));
    UtilVinto vinto;
    vinto.UserControl_InitProperties();
    EXPECT_EQ(vinto.settings().Style, 1);
    EXPECT_EQ(vinto.settings().ActiveBackColor, core::rgb(20, 78, 170));
}

} // namespace
