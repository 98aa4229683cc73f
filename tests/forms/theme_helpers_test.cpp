/*
 * Checks the small functions the theme is built from, one at a time: colour mixing, the dark
 * colour test, toolbar themes, button roles, control type names, the start-up status text and font
 * replacement. Most tests walk a table of inputs and expected results and print the input on
 * failure. The widgets are made on the spot and never shown, so the functions have to work from
 * properties, names and classes alone.
 */
#include "test_window.h"

#include "forms/control_kind.h"
#include "forms/form_services.h"
#include "forms/form_theme.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontInfo>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace forms::testing {
namespace {

using core::OleColor;
using core::rgb;

struct MixRow {
    OleColor from, toward;
    float factor;
    OleColor want;
};

// Each channel is from + (toward - from) * factor, then rounded. In the last row green goes from
// 67 to 57 by 0.55f, which is slightly more than 0.55, so the result is just under 61.5 and gives
// 61; an exact 61.5 would round to the even 62.
TEST(MezclaColor, MovesEachChannelAndRoundsHalfToEven)
{
    const MixRow rows[] = {
        {rgb(216, 229, 242), rgb(46, 160, 67), 0.55f, rgb(122, 191, 146)}, // 122.4999... with the float factor
        {rgb(0, 0, 0), rgb(255, 255, 255), 0.5f, rgb(128, 128, 128)},      // 127.5 to even
        {rgb(0, 0, 0), rgb(5, 3, 1), 0.5f, rgb(2, 2, 0)},                  // 2.5, 1.5, 0.5
        {rgb(10, 20, 30), rgb(200, 100, 0), 0.0f, rgb(10, 20, 30)},
        {rgb(10, 20, 30), rgb(200, 100, 0), 1.0f, rgb(200, 100, 0)},
        {rgb(64, 67, 72), rgb(196, 57, 57), 0.55f, rgb(137, 61, 64)},
    };
    for (const MixRow& row : rows)
        EXPECT_EQ(ModGlobal::MezclaColor(row.from, row.toward, row.factor), row.want) << row.from << " " << row.toward;
}

TEST(EsColorOscuro, LuminanceBelow140IsDark)
{
    // Greys fix the limit: 139 is dark, 140 is not. Pure green is light while pure red and pure
    // blue are dark, so the channels do not weigh the same; a plain mean would give 85 for all
    // three.
    const std::pair<OleColor, bool> rows[] = {
        {rgb(0, 0, 0), true},        {rgb(255, 255, 255), false},
        {rgb(140, 140, 140), false}, {rgb(139, 139, 139), true},
        {rgb(122, 191, 146), false}, {rgb(137, 61, 64), true},
        {rgb(255, 0, 0), true},      {rgb(0, 255, 0), false},
        {rgb(0, 0, 255), true},      {static_cast<OleColor>(0x8000000Fu), true}, // a system colour is not resolved
    };
    for (const auto& [colour, dark] : rows)
        EXPECT_EQ(ModGlobal::EsColorOscuro(colour), dark) << colour;
}

// Within 0 to 4 the theme is the style plus 1. Anything outside, negative values included, falls
// back to 2.
TEST(TemaBarraSegunEstilo, StylesZeroToFourGiveOneToFiveElseTwo)
{
    const std::pair<std::int16_t, std::int16_t> rows[] = {{0, 1}, {1, 2}, {2, 3},  {3, 4},
                                                          {4, 5}, {5, 2}, {-1, 2}, {99, 2}};
    for (const auto& [style, theme] : rows)
        EXPECT_EQ(ModGlobal::TemaBarraSegunEstilo(style), theme) << style;
}

struct RoleRow {
    const char16_t* caption;
    bool cancel;
    bool isDefault;
    std::int16_t role;
};

// The order of the checks decides the mixed cases. "Ver" marked both cancel and default gives 2,
// so cancel wins. "Grabar y Salir" gives 1 although "Salir" alone gives 2, so the accepting words
// are tried before the cancelling ones. The & of a shortcut does not hide a word.
TEST(TipoBoton, CancelThenDefaultThenTheCaptionsWords)
{
    const RoleRow rows[] = {
        {u"Grabar y Salir", false, false, 1}, {u"&Aceptar", false, false, 1}, {u"Ver", true, true, 2},
        {u"Salir", false, false, 2},          {u"Ver", false, false, 0},      {u"Ver", false, true, 1},
        {u"&Conectar", false, false, 1},      {u"Eliminar", false, false, 2}, {u"Reintentar", false, false, 0},
    };
    for (const RoleRow& row : rows) {
        QPushButton button(QString::fromUtf16(row.caption));
        button.setProperty("Cancel", row.cancel);
        button.setDefault(row.isDefault);
        EXPECT_EQ(ModGlobal::TipoBoton(button), row.role) << QString::fromUtf16(row.caption).toStdString();
    }
}

TEST(TipoBoton, TheRejectButtonOfAButtonBoxIsACancelButton)
{
    QDialogButtonBox box;
    // Despite its name this button has the reject role. Both buttons carry the same neutral
    // caption, so only the role in the box can make the results differ.
    QPushButton* ok = box.addButton(QStringLiteral("Ver"), QDialogButtonBox::RejectRole);
    QPushButton* plain = box.addButton(QStringLiteral("Ver"), QDialogButtonBox::ActionRole);
    EXPECT_EQ(ModGlobal::TipoBoton(*ok), 2);
    EXPECT_EQ(ModGlobal::TipoBoton(*plain), 0);
}

TEST(ControlKind, EachWidgetClassHasItsTypeName)
{
    using Make = std::function<QWidget*()>;
    // Functions instead of widgets, so each one is created and deleted in its own turn. Order
    // matters inside controlKind: labels, text edits, lists, trees and tables all derive from
    // QFrame in Qt and must not end up as "Frame". QPlainTextEdit derives from it too, yet is
    // expected under its own class name.
    const std::pair<Make, const char16_t*> rows[] = {
        {[] { return new QLineEdit; }, u"TextBox"},
        {[] { return new QTextEdit; }, u"TextBox"},
        {[] { return new QTextBrowser; }, u"TextBox"},
        {[] { return new QLabel; }, u"Label"},
        {[] { return new QPushButton; }, u"CommandButton"},
        {[] { return new QCheckBox; }, u"CheckBox"},
        {[] { return new QRadioButton; }, u"OptionButton"},
        {[] { return new QComboBox; }, u"ComboBox"},
        {[] { return new QListWidget; }, u"ListBox"},
        {[] { return new QTreeWidget; }, u"ListView"},
        {[] { return new QTableWidget; }, u"MSFlexGrid"},
        {[] { return new QGroupBox; }, u"Frame"},
        {[] { return new QFrame; }, u"Frame"},
        {[] { return new QTabWidget; }, u"SSTab"},
        {[] { return new QPlainTextEdit; }, u"QPlainTextEdit"},
        {[] { return new QWidget; }, u"QWidget"},
    };
    for (const auto& [make, kind] : rows) {
        const std::unique_ptr<QWidget> widget(make());
        EXPECT_EQ(controlKind(*widget), QString::fromUtf16(kind)) << widget->metaObject()->className();
    }
}

TEST(ControlKind, AWidgetMayDeclareItsOwnTypeName)
{
    QTableWidget grid;
    // The property replaces the name taken from the class, so the grid no longer counts as
    // MSFlexGrid. isKind ignores case, as the lower-case query shows.
    grid.setProperty("TypeName", QStringLiteral("ZRDBGRID"));
    EXPECT_EQ(controlKind(grid), QStringLiteral("ZRDBGRID"));
    EXPECT_TRUE(isKind(grid, u"zrdbgrid"));
    EXPECT_FALSE(isKind(grid, u"MSFlexGrid"));
}

TEST(MuestraEstadoInicio, ShowsTheTextOnTheSplashAndTheMainWindow)
{
    QWidget splash;
    // MuestraEstadoInicio is given no window, so these object names are what connects the test's
    // widgets to it.
    splash.setObjectName(QStringLiteral("FrmSplash"));
    auto* version = new QLabel(&splash);
    version->setObjectName(QStringLiteral("lblVersion"));
    // Hidden on purpose, so that the later check proves the call made the label visible again.
    version->setVisible(false);
    QWidget main;
    main.setObjectName(QStringLiteral("frmMDI"));
    auto* caption = new QLabel(&main);
    caption->setObjectName(QStringLiteral("LblDescBotonera"));

    ModGlobal::MuestraEstadoInicio(QStringLiteral("  Cargando  "), true);
    EXPECT_EQ(splash.windowTitle(), QStringLiteral("KORVA GESTION - Cargando"));
    EXPECT_EQ(version->text(), QStringLiteral("Cargando"));
    // isHidden() looks at the label's own flag; isVisible() would be false anyway because the
    // splash window is never shown.
    EXPECT_FALSE(version->isHidden());
    EXPECT_EQ(caption->text(), QStringLiteral("Cargando"));

    // Blank text is trimmed to nothing, and the main window then shows "..." instead of an empty
    // caption.
    ModGlobal::MuestraEstadoInicio(QStringLiteral("   "), false);
    EXPECT_EQ(caption->text(), QStringLiteral("..."));
}

TEST(FormServices, TheWindowsFacesAreDrawnWithTheNarrowDejaVuFaces)
{
    forms::installFormServices();
    const std::pair<const char16_t*, const char16_t*> faces[] = {
        {u"Segoe UI", u"DejaVu Sans Condensed"},         {u"MS Sans Serif", u"DejaVu Sans Condensed"},
        {u"Tahoma", u"DejaVu Sans Condensed"},           {u"Arial", u"DejaVu Sans Condensed"},
        {u"Times New Roman", u"DejaVu Serif Condensed"},
    };
    for (const auto& [named, drawn] : faces) {
        QFont font(QString::fromUtf16(named));
        font.setPointSizeF(9);
        // QFont keeps the name that was asked for, while QFontInfo tells the family really used.
        // The test therefore needs the DejaVu faces to be available to the application.
        EXPECT_EQ(QFontInfo(font).family(), QString::fromUtf16(drawn)) << QString::fromUtf16(named).toStdString();
    }
}

} // namespace
} // namespace forms::testing
