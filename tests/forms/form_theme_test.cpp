/*
 * Styles windows full of sample controls and compares the resulting colours, fonts, borders and
 * toolbar calls with fixed values. Most tests store settings with writeSettings, build a
 * ThemeWindow, adjust some controls, call AplicarEstiloFormulario and read the result back through
 * shown. Settings and control colours have to be in place before that call, because the styling
 * decides from what it finds. A style argument of -1 leaves the choice to the stored setting, and
 * the style used stays in the global gEstiloActual. The last test calls no styling itself and
 * relies on the styler installed for forms of lower layers.
 */
#include "test_window.h"
#include "theme_fixture.h"

#include "core/program_name.h"
#include "db/frm_reconectar.h"
#include "forms/form_theme.h"
#include "forms/theme_palette.h"
#include "forms/widget_colors.h"
#include "platform/ui/form_style.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QTreeWidget>

namespace forms::testing {
namespace {

using core::OleColor;
using core::rgb;

// On flat buttons Black is expected on light faces and White on dark ones; the label rule chooses
// between the same two.
constexpr OleColor White = rgb(255, 255, 255);
constexpr OleColor Black = rgb(0, 0, 0);

// Takes the button colour from the active Qt style's standard palette instead of a fixed number,
// so the expected tab colour follows whichever style the tests run under. It is rebuilt from red,
// green and blue because the comparisons are made between OleColor values.
OleColor styleButtonFace()
{
    const QColor face = QApplication::style()->standardPalette().color(QPalette::Button);
    return rgb(face.red(), face.green(), face.blue());
}

// ---- The nine colours of each style on the widgets that show them.

struct PaletteRow {
    // Becomes the suffix of the test's name, which GoogleTest wants unique and free of signs such
    // as a minus; hence StyleMinus1 for the setting "-1".
    const char* name;
    // The style as stored text, so a row also covers the reading of the setting.
    const char16_t* styles;
    // The name the window is built with. With the same setting "1", frmMdi expects the dark form
    // background 38, 40, 42 and frmPrueba the light 205, 208, 211.
    const char16_t* window;
    // Expected colours, each read from a widget that shows it. buttonFace is read from a flat
    // window and buttonText from a raised one.
    OleColor formBack, headerBack, inputBack, text, frameText, buttonFace, buttonText, gridLines, headerGridLines;
};

class PaletteTest : public ThemeTest, public ::testing::WithParamInterface<PaletteRow> {};

// Styles three windows from one stored setting: flat, raised and one with the row's own name. A
// frmMdi row can check only the form background, because that window leaves its controls alone;
// its other colours are partly covered by FlatButtonTest.
TEST_P(PaletteTest, ControlsTakeTheStylesColours)
{
    const PaletteRow& row = GetParam();
    writeSettings(nullptr, nullptr, row.styles);
    // The main window keeps its controls' colours, so the other window shows what its style gives them.
    ThemeWindow flat(QStringLiteral("frmPrueba"));
    ModGlobal::AplicarEstiloFormulario(flat, true, -1);
    // A raised window is needed as well, since a flat button's text turns black or white by its
    // face and so hides the palette's own colour. In style 0 that colour is 28, 44, 60, while the
    // flat button shows plain black.
    ThemeWindow raised(QStringLiteral("frmPrueba"));
    ModGlobal::AplicarEstiloFormulario(raised, false, -1);
    ThemeWindow named(QString::fromUtf16(row.window));
    ModGlobal::AplicarEstiloFormulario(named, true, -1);

    EXPECT_EQ(shown(named, QPalette::Window), row.formBack);
    // The flat and raised windows are named frmPrueba, so under style 1 they take the light
    // palette and would not match the dark colours of the frmMdi row.
    if (QString::fromUtf16(row.window) != u"frmMdi") {
        EXPECT_EQ(shown(flat, QPalette::Window), row.formBack);
        EXPECT_EQ(shown(*flat.grdDatos->horizontalHeader(), QPalette::Button), row.headerBack);
        EXPECT_EQ(shown(*flat.grdDatos->verticalHeader(), QPalette::Button), row.headerBack);
        for (QWidget* input : std::initializer_list<QWidget*>{flat.txtNombre, flat.txtNotas, flat.cboLista,
                                                              flat.lstItems, flat.lvwDatos, flat.grdDatos})
            EXPECT_EQ(shown(*input, QPalette::Base), row.inputBack) << input->objectName().toStdString();
        // The text colour is compared on one control fewer than the background: txtNotas is in the
        // list above but not in this one.
        for (QWidget* input : std::initializer_list<QWidget*>{flat.txtNombre, flat.cboLista, flat.lstItems,
                                                              flat.lvwDatos, flat.grdDatos})
            EXPECT_EQ(shown(*input, QPalette::Text), row.text) << input->objectName().toStdString();
        EXPECT_EQ(shown(*flat.lblTitulo, QPalette::WindowText), row.text);
        EXPECT_EQ(shown(*flat.chkActivo, QPalette::WindowText), row.text);
        EXPECT_EQ(shown(*flat.fraDatos, QPalette::WindowText), row.frameText);
        EXPECT_EQ(shown(*flat.cmdVer, QPalette::Button), row.buttonFace);
        EXPECT_EQ(shown(*raised.cmdVer, QPalette::ButtonText), row.buttonText);
        EXPECT_FALSE(raised.cmdVer->isFlat());
        // The grid has no palette role of its own, so its colour is looked for in the style sheet.
        // QColor::name() writes lower-case hexadecimal, so Style0's 210, 222, 234 has to appear
        // there as #d2deea.
        EXPECT_TRUE(flat.grdDatos->styleSheet().contains(forms::toQColor(row.gridLines).name()));
        // A header carries two colours in two roles: Button holds its background and Mid its
        // lines.
        EXPECT_EQ(shown(*flat.grdDatos->horizontalHeader(), QPalette::Mid), row.headerGridLines);
    }
}

// Setting "-1" expects the same nine colours as "7". Style 1 has two rows because the window's
// name chooses between its dark and its light palette.
INSTANTIATE_TEST_SUITE_P(
    Styles, PaletteTest,
    ::testing::Values(PaletteRow{"Style0", u"0", u"frmPrueba", rgb(239, 245, 250), rgb(214, 228, 240),
                                 rgb(255, 255, 255), rgb(34, 48, 62), rgb(78, 94, 110), rgb(216, 229, 242),
                                 rgb(28, 44, 60), rgb(210, 222, 234), rgb(184, 202, 218)},
                      PaletteRow{"Style1MainWindow", u"1", u"frmMdi", rgb(38, 40, 42), rgb(52, 54, 58), rgb(47, 50, 54),
                                 rgb(238, 238, 238), rgb(190, 194, 198), rgb(64, 67, 72), rgb(245, 245, 245),
                                 rgb(70, 74, 80), rgb(88, 92, 98)},
                      PaletteRow{"Style1", u"1", u"frmPrueba", rgb(205, 208, 211), rgb(184, 188, 192),
                                 rgb(242, 243, 244), rgb(0, 0, 0), rgb(20, 20, 20), rgb(218, 220, 222), rgb(0, 0, 0),
                                 rgb(198, 202, 206), rgb(170, 176, 182)},
                      PaletteRow{"Style2", u"2", u"frmPrueba", rgb(242, 241, 225), rgb(220, 218, 200),
                                 rgb(255, 255, 244), rgb(58, 56, 46), rgb(95, 92, 76), rgb(224, 221, 205),
                                 rgb(54, 52, 42), rgb(212, 208, 188), rgb(188, 184, 164)},
                      PaletteRow{"Style3", u"3", u"frmPrueba", rgb(238, 238, 244), rgb(222, 222, 232),
                                 rgb(255, 255, 255), rgb(48, 48, 62), rgb(86, 86, 104), rgb(220, 220, 232),
                                 rgb(42, 42, 56), rgb(210, 210, 222), rgb(188, 188, 206)},
                      PaletteRow{"Style4", u"4", u"frmPrueba", rgb(235, 236, 238), rgb(218, 220, 222),
                                 rgb(255, 255, 255), rgb(42, 44, 46), rgb(88, 90, 92), rgb(218, 221, 224),
                                 rgb(36, 38, 40), rgb(210, 212, 214), rgb(188, 192, 196)},
                      PaletteRow{"Style7", u"7", u"frmPrueba", rgb(244, 245, 247), rgb(232, 235, 239),
                                 rgb(255, 255, 255), rgb(38, 42, 46), rgb(86, 90, 96), rgb(224, 229, 234),
                                 rgb(34, 38, 42), rgb(214, 219, 224), rgb(190, 198, 206)},
                      PaletteRow{"StyleMinus1", u"-1", u"frmPrueba", rgb(244, 245, 247), rgb(232, 235, 239),
                                 rgb(255, 255, 255), rgb(38, 42, 46), rgb(86, 90, 96), rgb(224, 229, 234),
                                 rgb(34, 38, 42), rgb(214, 219, 224), rgb(190, 198, 206)}),
    [](const ::testing::TestParamInfo<PaletteRow>& info) { return std::string(info.param.name); });

// ---- Flat buttons: a face per role, text black or white by the face.

struct FacesRow {
    const char* name;
    // Passed as the style argument, so these tests store no setting. The main-window branch does
    // not read it and asks for the palette of style 1 directly. Style 9 expects the same plain
    // face as style 7 in the palette rows, 224, 229, 234.
    int style;
    const char16_t* window;
    // Faces for cmdVer, cmdAceptar and cmdSalir in that order. One text colour serves all three,
    // so the three faces of a row must fall on the same side of the dark test.
    OleColor plain, accept, cancel, text;
};

class FlatButtonTest : public ThemeTest, public ::testing::WithParamInterface<FacesRow> {};

// The accept and cancel faces are the palette's button colour mixed with an accent. In style 0 the
// plain 216, 229, 242 becomes 122, 191, 146 for accept, where green leads, and 205, 134, 140 for
// cancel, where red leads.
TEST_P(FlatButtonTest, FacesFollowTheButtonsRole)
{
    const FacesRow& row = GetParam();
    ThemeWindow window(QString::fromUtf16(row.window));
    if (QString::fromUtf16(row.window) == u"frmMdi") {
        // The main window's own buttons keep their look: the faces its palette gives, through the rule's helpers.
        const forms::ThemePalette& dark = forms::themePalette(1, true);
        EXPECT_EQ(dark.buttonFace, row.plain);
        EXPECT_EQ(ModGlobal::MezclaColor(dark.buttonFace, forms::AcceptAccent, forms::AccentFactor), row.accept);
        EXPECT_EQ(ModGlobal::MezclaColor(dark.buttonFace, forms::CancelAccent, forms::AccentFactor), row.cancel);
        // No widget shows the row's White text here, so the test checks its cause instead: all
        // three faces must count as dark.
        EXPECT_TRUE(ModGlobal::EsColorOscuro(row.plain) && ModGlobal::EsColorOscuro(row.accept)
                    && ModGlobal::EsColorOscuro(row.cancel));
        return;
    }
    ModGlobal::AplicarEstiloFormulario(window, true, row.style);
    const std::pair<QPushButton*, OleColor> faces[] = {
        {window.cmdVer, row.plain}, {window.cmdAceptar, row.accept}, {window.cmdSalir, row.cancel}};
    for (const auto& [button, face] : faces) {
        EXPECT_TRUE(button->isFlat());
        // Most Qt styles leave out a flat button's background until it is pressed, so the role's
        // colour is visible only if the widget fills its own background.
        EXPECT_TRUE(button->autoFillBackground());
        EXPECT_EQ(shown(*button, QPalette::Button), face) << button->objectName().toStdString();
        // Button and Window have to agree, so the face is the same whichever of the two roles gets
        // painted.
        EXPECT_EQ(shown(*button, QPalette::Window), face);
        EXPECT_EQ(shown(*button, QPalette::ButtonText), row.text);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Styles, FlatButtonTest,
    ::testing::Values(
        FacesRow{"Style0", 0, u"frmPrueba", rgb(216, 229, 242), rgb(122, 191, 146), rgb(205, 134, 140), Black},
        FacesRow{"Style1MainWindow", 1, u"frmMdi", rgb(64, 67, 72), rgb(54, 118, 69), rgb(137, 61, 64), White},
        FacesRow{"Style1", 1, u"frmPrueba", rgb(218, 220, 222), rgb(123, 187, 137), rgb(206, 130, 131), Black},
        FacesRow{"Style2", 2, u"frmPrueba", rgb(224, 221, 205), rgb(126, 187, 129), rgb(209, 131, 124), Black},
        FacesRow{"Style3", 3, u"frmPrueba", rgb(220, 220, 232), rgb(124, 187, 141), rgb(207, 130, 136), Black},
        FacesRow{"Style4", 4, u"frmPrueba", rgb(218, 221, 224), rgb(123, 187, 138), rgb(206, 131, 132), Black},
        FacesRow{"Other", 9, u"frmPrueba", rgb(224, 229, 234), rgb(126, 191, 142), rgb(209, 134, 137), Black}),
    [](const ::testing::TestParamInfo<FacesRow>& info) { return std::string(info.param.name); });

// ---- The label rule.

struct LabelRow {
    const char* name;
    // The name is part of the rule: a white transparent label called lbltotal is left as it is,
    // while the same label called lblAviso turns opaque with a black background.
    const char16_t* label;
    OleColor text; // -1: left to the system
    bool opaque;
    OleColor back; // -1: left to the system
    OleColor wantText;
    // Has no "not checked" value, because turning a label opaque or transparent is itself one of
    // the rule's results.
    bool wantOpaque;
    OleColor wantBack; // -1: not checked
};

class LabelRuleTest : public ThemeTest, public ::testing::WithParamInterface<LabelRow> {};

// Gives one label its name, colours and opacity, styles the window and compares what is left.
// Setting 4 fixes the text colour that a system-coloured label receives: 42, 44, 46.
TEST_P(LabelRuleTest, LabelsFollowTheFourSteps)
{
    const LabelRow& row = GetParam();
    writeSettings(nullptr, nullptr, u"4");
    ThemeWindow window;
    // Being a child of the window lets the styling reach the label and makes the window delete it.
    auto* label = new QLabel(QStringLiteral("1.234,00"), &window);
    label->setObjectName(QString::fromUtf16(row.label));
    // Leaving the colour unset is a case of its own: the label then follows the system colour, and
    // writing any number here would take it out of that case.
    if (row.text != -1)
        forms::setWidgetColor(*label, QPalette::WindowText, row.text);
    if (row.back != -1)
        forms::setWidgetColor(*label, QPalette::Window, row.back);
    label->setAutoFillBackground(row.opaque);

    ModGlobal::AplicarEstiloFormulario(window, true, -1);

    EXPECT_EQ(shown(*label, QPalette::WindowText), row.wantText);
    EXPECT_EQ(label->autoFillBackground(), row.wantOpaque);
    if (row.wantBack != -1) {
        EXPECT_EQ(shown(*label, QPalette::Window), row.wantBack);
    }
}

// White text has to stay readable. On an opaque 20, 60, 120 it counts as readable and stays, on
// 240, 240, 200 the text turns black, and with no background of its own the label is given a black
// one. Text in the system colour takes the style's text colour and loses its background, here 10,
// 10, 10.
INSTANTIATE_TEST_SUITE_P(
    Cases, LabelRuleTest,
    ::testing::Values(
        LabelRow{"TotalKeepsItsColours", u"lbltotal", White, false, -1, White, false, -1},
        LabelRow{"VueltoKeepsItsColours", u"LblVuelto", rgb(200, 0, 0), true, rgb(255, 255, 0), rgb(200, 0, 0), true,
                 rgb(255, 255, 0)},
        LabelRow{"SystemTextTakesTheTextColourAndTurnsTransparent", u"lblNombre", -1, true, rgb(10, 10, 10),
                 rgb(42, 44, 46), false, -1},
        LabelRow{"WhiteOnTransparentBecomesWhiteOnBlack", u"lblAviso", White, false, -1, White, true, Black},
        LabelRow{"WhiteOnDarkKeepsIt", u"lblAviso", White, true, rgb(20, 60, 120), White, true, rgb(20, 60, 120)},
        LabelRow{"WhiteOnLightTurnsBlack", u"lblAviso", White, true, rgb(240, 240, 200), Black, true,
                 rgb(240, 240, 200)},
        // The system's button face is a reference, read unresolved as dark.
        LabelRow{"WhiteOnSystemFaceStaysWhite", u"lblAviso", White, true, -1, White, true, -1}),
    [](const ::testing::TestParamInfo<LabelRow>& info) { return std::string(info.param.name); });

// ---- Text boxes, check boxes, fonts.

TEST_F(ThemeTest, AWhiteTextBoxKeepsItsColoursButGetsTheFlatBorder)
{
    // Style 2 has an input background of 255, 255, 244, close to white but not equal, so a kept
    // white can be told from a themed one.
    writeSettings(nullptr, nullptr, u"2");
    ThemeWindow window;
    // White set explicitly marks the box as coloured by its form. Its base is then no longer the
    // system's window colour, which is what txtNotas still has.
    forms::setWidgetColor(*window.txtNombre, QPalette::Base, White);
    forms::setWidgetColor(*window.txtNombre, QPalette::Text, rgb(0, 0, 128));
    // Both boxes start with the opposite of the flat border, one without a frame and one sunken,
    // so the later checks can pass only if the styling changed them.
    window.txtNombre->setFrame(false);
    window.txtNotas->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);

    ModGlobal::AplicarEstiloFormulario(window, true, -1);

    EXPECT_EQ(shown(*window.txtNombre, QPalette::Base), White);
    EXPECT_EQ(shown(*window.txtNombre, QPalette::Text), rgb(0, 0, 128));
    EXPECT_TRUE(window.txtNombre->hasFrame());
    // The box that follows the system's window colour takes the input background.
    EXPECT_EQ(shown(*window.txtNotas, QPalette::Base), rgb(255, 255, 244));
    // A text edit expresses the flat border through frame shape and shadow, whereas a line edit
    // can only switch its frame on or off.
    EXPECT_EQ(window.txtNotas->frameShape(), QFrame::Box);
    EXPECT_EQ(window.txtNotas->frameShadow(), QFrame::Plain);
}

// Without the flat option a removed frame stays removed, yet the colours are still applied.
// Nothing is stored here, so the expected background is the input colour of style 4.
TEST_F(ThemeTest, TextBoxesKeepTheirBorderWhenNotFlat)
{
    ThemeWindow window;
    window.txtNombre->setFrame(false);
    ModGlobal::AplicarEstiloFormulario(window, false, -1);
    EXPECT_FALSE(window.txtNombre->hasFrame());
    EXPECT_EQ(shown(*window.txtNombre, QPalette::Base), rgb(255, 255, 255));
}

// The container decides the background. On a tab page a check box matches the button face that the
// tab control itself shows; inside fraDatos it matches the form background of style 0, 239, 245,
// 250.
TEST_F(ThemeTest, CheckBoxesOnATabPageGetTheButtonFaceAndInAFrameTheFormBackground)
{
    writeSettings(nullptr, nullptr, u"0");
    ThemeWindow window;
    ModGlobal::AplicarEstiloFormulario(window, true, -1);

    EXPECT_TRUE(ModGlobal::EstaDentroDeSSTab(*window.chkEnPestana));
    EXPECT_FALSE(ModGlobal::EstaDentroDeSSTab(*window.chkEnMarco));
    // The window is the boundary case: no tab encloses it, although it contains one.
    EXPECT_FALSE(ModGlobal::EstaDentroDeSSTab(window));
    EXPECT_EQ(shown(*window.chkEnPestana, QPalette::Window), styleButtonFace());
    EXPECT_EQ(shown(*window.chkEnMarco, QPalette::Window), rgb(239, 245, 250));
    EXPECT_EQ(shown(*window.fraDatos, QPalette::Window), rgb(239, 245, 250));
    EXPECT_EQ(shown(*window.tabOpciones, QPalette::Window), styleButtonFace());
}

TEST_F(ThemeTest, AFrameOnATabPageGetsTheButtonFace)
{
    ThemeWindow window;
    // The parent is the first tab page and not the window, which is what turns the frame's
    // background from the form's colour, as on fraDatos, to the button face.
    auto* frame = new QGroupBox(QStringLiteral("Marco"), window.tabOpciones->widget(0));
    ModGlobal::AplicarEstiloFormulario(window, true, -1);
    EXPECT_EQ(shown(*frame, QPalette::Window), styleButtonFace());
}

TEST_F(ThemeTest, SmallFontsTakeTheConfiguredFontLargeAndSymbolFontsStay)
{
    // The spaces around the family and the unit behind the size belong to the test: the family has
    // to come out trimmed and only the leading 10.5 may count as the size.
    writeSettings(u" Liberation Serif ", u"10.5 pt", u"4");
    ThemeWindow window;
    // Three controls are set apart before styling: a label at 14 points, too large to be replaced;
    // a check box in Marlett, whose characters are symbols that a text font would not draw; and a
    // bold button, whose weight must survive the change of font.
    QFont large = window.lblTitulo->font();
    large.setPointSizeF(14);
    window.lblTitulo->setFont(large);
    QFont symbols(QStringLiteral("Marlett"));
    // 8 points is smaller than the 8.25 that txtNombre starts with, so size cannot be what spares
    // this control; its family has to be.
    symbols.setPointSizeF(8);
    window.chkActivo->setFont(symbols);
    QFont bold = window.cmdAceptar->font();
    bold.setBold(true);
    window.cmdAceptar->setFont(bold);

    ModGlobal::AplicarEstiloFormulario(window, true, -1);

    for (QWidget* control :
         std::initializer_list<QWidget*>{window.txtNombre, window.cmdVer, window.cboLista, window.lstItems,
                                         window.fraDatos, window.tabOpciones, window.lvwDatos, window.grdDatos}) {
        EXPECT_EQ(control->font().family(), QStringLiteral("Liberation Serif")) << control->objectName().toStdString();
        EXPECT_DOUBLE_EQ(control->font().pointSizeF(), 10.5);
    }
    EXPECT_TRUE(window.cmdAceptar->font().bold());
    EXPECT_DOUBLE_EQ(window.lblTitulo->font().pointSizeF(), 14);
    EXPECT_EQ(window.chkActivo->font().family(), QStringLiteral("Marlett"));
    EXPECT_DOUBLE_EQ(window.chkActivo->font().pointSizeF(), 8);
}

TEST_F(ThemeTest, TheConfigurationProgramKeepsItsFonts)
{
    // Names the running program itself as the configuration program, in capitals, so the match has
    // to hold across a difference in case.
    useConfigurationProgram(core::programName().toUpper());
    writeSettings(u"Liberation Serif", u"11", u"4");
    ThemeWindow window;
    ModGlobal::AplicarEstiloFormulario(window, true, -1);
    // 8.25 is the size the window was built with, so the stored 11 was not applied. The form
    // background below still changes, which shows that only the fonts are exempt.
    EXPECT_DOUBLE_EQ(window.txtNombre->font().pointSizeF(), 8.25);
    EXPECT_EQ(shown(window, QPalette::Window), rgb(235, 236, 238));
}

// ---- Settings.

TEST_F(ThemeTest, WithoutSettingsTheThemeIsSegoeNineStyleFourToolbarFive)
{
    // Nothing is stored, so each value below is a default; 235, 236, 238 is the form background of
    // style 4.
    ThemeWindow window;
    ModGlobal::AplicarEstiloFormulario(window, true, -1);
    EXPECT_EQ(ModGlobal::gEstiloActual, 4);
    // QFont::family() returns the name that was asked for, so this holds even on a machine without
    // that font.
    EXPECT_EQ(window.txtNombre->font().family(), QStringLiteral("Segoe UI"));
    EXPECT_DOUBLE_EQ(window.txtNombre->font().pointSizeF(), 9);
    EXPECT_EQ(shown(window, QPalette::Window), rgb(235, 236, 238));
    // The lists are compared in order: the theme is set first and the colour style applied after
    // it, both with the same number.
    EXPECT_EQ(window.barra->calls, QStringList({QStringLiteral("LetTheme 5"), QStringLiteral("ApplyColorStyle 5")}));
}

struct StylesRow {
    const char* name;
    const char16_t* styles;
    int style;
    // One more than the style in each row except for style -1, which expects 2.
    int toolbarTheme;
};

class StylesSettingTest : public ThemeTest, public ::testing::WithParamInterface<StylesRow> {};

TEST_P(StylesSettingTest, TheStoredTextGivesTheStyle)
{
    const StylesRow& row = GetParam();
    writeSettings(nullptr, nullptr, row.styles);
    // Seeds the global with a style that only the row "40000" expects. That number is beyond a
    // 16-bit integer and must leave the 3 in place, which gives toolbar theme 4.
    ModGlobal::gEstiloActual = 3;
    ThemeWindow window;
    ModGlobal::AplicarEstiloFormulario(window, true, -1);
    EXPECT_EQ(ModGlobal::gEstiloActual, row.style);
    // Index 1 is the second recorded call. value() returns an empty string if there is none, so a
    // missing call fails the comparison without reading past the list.
    EXPECT_EQ(window.barra->calls.value(1), QStringLiteral("ApplyColorStyle %1").arg(row.toolbarTheme));
}

// The text is read by its leading number: " 1 oscuro" gives 1, while "abc" and an empty text give
// 0. Halves go to the even neighbour, so 2.5 becomes 2 and 3.5 becomes 4.
INSTANTIATE_TEST_SUITE_P(Texts, StylesSettingTest,
                         ::testing::Values(StylesRow{"HalfRoundsDownToEven", u"2.5", 2, 3},
                                           StylesRow{"HalfRoundsUpToEven", u"3.5", 4, 5}, StylesRow{"Empty", u"", 0, 1},
                                           StylesRow{"NoNumber", u"abc", 0, 1},
                                           StylesRow{"LeadingNumber", u" 1 oscuro", 1, 2},
                                           StylesRow{"Negative", u"-1", -1, 2},
                                           StylesRow{"TooLargeKeepsTheLastStyle", u"40000", 3, 4}),
                         [](const ::testing::TestParamInfo<StylesRow>& info) { return std::string(info.param.name); });

// Argument 3 wins over the stored 2 and remains in gEstiloActual after the call. It does not bind
// later windows: the next one passes -1, reads the setting again and returns to 2.
TEST_F(ThemeTest, AStyleArgumentOverridesTheSettingAndStays)
{
    writeSettings(nullptr, nullptr, u"2");
    ThemeWindow window;
    ModGlobal::AplicarEstiloFormulario(window, true, 3);
    EXPECT_EQ(ModGlobal::gEstiloActual, 3);
    EXPECT_EQ(shown(window, QPalette::Window), rgb(238, 238, 244));
    EXPECT_EQ(window.barra->calls.value(1), QStringLiteral("ApplyColorStyle 4"));

    ThemeWindow next;
    ModGlobal::AplicarEstiloFormulario(next, true, -1);
    EXPECT_EQ(ModGlobal::gEstiloActual, 2);
}

// ---- The main window and toolbars.

TEST_F(ThemeTest, TheMainWindowKeepsItsControlsButItsToolbarsAreThemed)
{
    // Stores a font, a size and a style that would all show on the controls if the main window did
    // not exempt them.
    writeSettings(u"Liberation Serif", u"11", u"1");
    ThemeWindow window(QStringLiteral("frmMdi"));
    // 1, 2, 3 occurs in no palette row, so finding it afterwards shows that the box was left
    // alone.
    forms::setWidgetColor(*window.txtNombre, QPalette::Base, rgb(1, 2, 3));

    ModGlobal::AplicarEstiloFormulario(window, true, -1);

    EXPECT_EQ(shown(window, QPalette::Window), rgb(38, 40, 42));
    EXPECT_EQ(shown(*window.txtNombre, QPalette::Base), rgb(1, 2, 3));
    // An untouched button still reports the system's button-face reference; an assigned colour
    // would have replaced it.
    EXPECT_EQ(forms::widgetColor(*window.cmdVer, QPalette::Button), forms::SystemButtonFace);
    // A newly made label supplies the comparison value, so no fixed colour is assumed for an
    // unstyled one.
    EXPECT_EQ(forms::widgetColor(*window.lblTitulo, QPalette::WindowText),
              forms::widgetColor(QLabel(), QPalette::WindowText));
    EXPECT_FALSE(window.cmdVer->isFlat());
    EXPECT_DOUBLE_EQ(window.txtNombre->font().pointSizeF(), 8.25);
    EXPECT_EQ(window.barra->calls, QStringList({QStringLiteral("LetTheme 2"), QStringLiteral("ApplyColorStyle 2")}));
}

TEST_F(ThemeTest, ToolbarsAreFoundByTypeNameAndAFailureIsPassedOver)
{
    ThemeWindow window;
    // This one records calls just like the others but bears another type name, so its empty list
    // shows that the name decides.
    auto* other = new RecordingToolbar(QStringLiteral("TBarRep"), window.fraDatos);
    auto* inTab = new RecordingToolbar(QStringLiteral("utilvinto"), window.tabOpciones->widget(0));
    // The failing toolbar must still get its second call, and the toolbar on the tab page must
    // still get both.
    window.barra->failTheme = true;

    ModGlobal::AplicarEstiloFormulario(window, true, 0);

    EXPECT_EQ(window.barra->calls, QStringList({QStringLiteral("LetTheme 1"), QStringLiteral("ApplyColorStyle 1")}));
    EXPECT_EQ(inTab->calls, window.barra->calls);
    EXPECT_TRUE(other->calls.isEmpty());
}

// ---- The windows of lower layers through the seam.

TEST_F(ThemeTest, TheReconnectWindowTakesThePaletteOnceTheStylerIsInstalled)
{
    writeSettings(nullptr, nullptr, u"3");
    // The form comes out of its constructor already styled; the test never calls the styling for
    // it.
    frmReconectar themed;
    EXPECT_EQ(shown(themed, QPalette::Window), rgb(238, 238, 244));
    auto* close = themed.findChild<QPushButton*>(QStringLiteral("cmdCancelar"));
    // Ends the test here if the button is missing, since the next check dereferences the pointer.
    ASSERT_NE(close, nullptr);
    // The same cancel face that FlatButtonTest expects for style 3, so cmdCancelar is given the
    // cancel role.
    EXPECT_EQ(shown(*close, QPalette::Button), rgb(207, 130, 136));
    EXPECT_EQ(shown(*themed.findChild<QLabel*>(QStringLiteral("lblMensaje")), QPalette::WindowText), rgb(48, 48, 62));
    // No size is stored, so the label takes the default of 9 points.
    EXPECT_DOUBLE_EQ(themed.findChild<QLabel*>(QStringLiteral("lblMensaje"))->font().pointSizeF(), 9);

    // The styler acts while a form is being built, so a second form is needed to show the look
    // without it.
    ui::setFormStyler(nullptr);
    frmReconectar plain;
    EXPECT_NE(shown(plain, QPalette::Window), rgb(238, 238, 244));
    EXPECT_FALSE(plain.findChild<QPushButton*>(QStringLiteral("cmdCancelar"))->isFlat());
}

} // namespace
} // namespace forms::testing
