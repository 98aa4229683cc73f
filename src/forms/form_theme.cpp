/*
 * Restyles a whole window in place. The user's font, size and style number are read from the
 * suite's settings, gathered into one Theme and carried over the tree of child widgets. A first
 * walk sets fonts and colours by the kind of control, a second one hands the matching theme to
 * toolbars, and captions are fitted last. Palette changes go through one guarded setter, so a
 * control that fails to take a colour does not stop the rest.
 */
#include "forms/form_theme.h"

#include "core/numbers.h"
#include "core/program_name.h"
#include "core/text.h"
#include "db/db_dll.h"
#include "forms/caption_fit.h"
#include "forms/control_kind.h"
#include "forms/theme_palette.h"
#include "forms/themed_toolbar.h"
#include "forms/widget_colors.h"
#include "platform/suite/install_settings.h"
#include "platform/sys/program_end.h"
#include "session/suite_objects.h"

#include <QFontInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <optional>

namespace ModGlobal {

std::int16_t gEstiloActual = 0;

} // namespace ModGlobal

namespace {

using core::OleColor;
using forms::ThemePalette;

constexpr OleColor White = core::rgb(255, 255, 255);
constexpr OleColor Black = core::rgb(0, 0, 0);

// A step that fails is passed over; the theme goes on with the next one.
template <class Step>
void guarded(Step&& step)
{
    try {
        step();
    } catch (const sys::ProgramEnded&) {
        // Passed on, because the catch-all below would swallow the signal that the program is
        // ending and keep it running.
        throw;
    } catch (...) {
    }
}

bool isOneOf(const QString& text, std::initializer_list<const char16_t*> names)
{
    for (const char16_t* name : names) {
        if (core::equalsNoCase(text, QStringView(name)))
            return true;
    }
    return false;
}

// The user's value in the section USER_DB<key> of the suite's settings file, trimmed.
QString userSetting(const QString& key, const QString& defaultValue)
{
    // The key follows the database name with no separator and serves again as the entry's name:
    // user "ana" on database "ventas" reads Font from section ANA_VENTASFont.
    const QString section =
        ModGlobal::gEntorno().NombreUsuario().toUpper() + u'_' + ModGlobal::gDB().gDBName.toUpper() + key;
    return core::trim(ModGlobal::gIni().LeeValor(QStringLiteral("osmirel.ini"), section, key, defaultValue));
}

// The suite's configuration program sets fonts of its own.
bool isConfigurationProgram()
{
    const QString program = suite::installSettings().value(u"Programas", u"Configuracion");
    return !program.isEmpty() && core::equalsNoCase(core::programName(), program);
}

// Built once per theme call and read by the steps for single controls. The palette is a reference,
// so a Theme must not be kept beyond that call. An empty fontName or a fontSize of 0 or less keeps
// the control's own.
struct Theme {
    const ThemePalette& palette;
    bool flat;
    bool fonts;
    QString fontName;
    double fontSize = 0;
};

void setColor(QWidget& control, QPalette::ColorRole role, OleColor colour)
{
    guarded([&] { forms::setWidgetColor(control, role, colour); });
}

// An opaque background: a label's back style 1, a flat button's face.
void setOpaqueBackground(QWidget& control, OleColor colour)
{
    setColor(control, QPalette::Window, colour);
    control.setAutoFillBackground(true);
}

void applyFont(QWidget& control, const Theme& theme)
{
    if (!isOneOf(forms::controlKind(control),
                 {u"CommandButton", u"Label", u"TextBox", u"CheckBox", u"OptionButton", u"ComboBox", u"ListBox",
                  u"SSTab", u"ListView", u"MSFlexGrid", u"Frame"}))
        return;
    QFont font = control.font();
    // A font set in pixels reports a point size of -1; QFontInfo then gives the size really in
    // use.
    const double size = font.pointSizeF() > 0 ? font.pointSizeF() : QFontInfo(font).pointSizeF();
    // Marlett draws symbols in place of letters, so another family would show stray characters.
    // Sizes above 12 are kept as they are: 12 is still replaced, 12.5 is not.
    if (core::equalsNoCase(font.family(), u"Marlett") || size > 12)
        return;
    if (!theme.fontName.isEmpty())
        font.setFamilies({theme.fontName});
    if (theme.fontSize > 0)
        font.setPointSizeF(theme.fontSize);
    control.setFont(font);
}

// Text that is not white takes the palette's colour and lets the container's background show
// through. White text on a filled background turns white or black by how dark that fill is; white
// text without a fill gets a black one, since it could vanish on a light form.
void applyLabel(QLabel& label, const ThemePalette& palette)
{
    if (isOneOf(label.objectName(), {u"LblDescAux", u"LblTotal", u"LblVuelto"}))
        return;
    if (forms::widgetColor(label, QPalette::WindowText) != White) {
        setColor(label, QPalette::WindowText, palette.text);
        label.setAutoFillBackground(false);
    } else if (label.autoFillBackground()) {
        const bool dark = ModGlobal::EsColorOscuro(forms::widgetColor(label, QPalette::Window));
        setColor(label, QPalette::WindowText, dark ? White : Black);
    } else {
        setOpaqueBackground(label, Black);
        setColor(label, QPalette::WindowText, White);
    }
}

// Fixed single border, flat.
void setFlatBorder(QWidget& textBox)
{
    if (auto* edit = qobject_cast<QLineEdit*>(&textBox)) {
        edit->setFrame(true);
    } else if (auto* frame = qobject_cast<QFrame*>(&textBox)) {
        frame->setFrameStyle(QFrame::Box | QFrame::Plain);
        frame->setLineWidth(1);
    }
}

void applyFlatButton(QPushButton& button, const ThemePalette& palette)
{
    button.setFlat(true);
    const std::int16_t role = ModGlobal::TipoBoton(button);
    const OleColor face = role == 1
        ? ModGlobal::MezclaColor(palette.buttonFace, forms::AcceptAccent, forms::AccentFactor)
        : role == 2 ? ModGlobal::MezclaColor(palette.buttonFace, forms::CancelAccent, forms::AccentFactor)
                    : palette.buttonFace;
    setColor(button, QPalette::Button, face);
    // Styles commonly leave the face of a flat button unpainted until it is pressed, so the widget
    // fills it itself. Both roles hold the same face.
    setOpaqueBackground(button, face);
    // Judged on the tinted face, not the palette's, so the caption stays readable after the blend.
    setColor(button, QPalette::ButtonText, ModGlobal::EsColorOscuro(face) ? White : Black);
}

void applyGrid(QWidget& grid, const ThemePalette& palette)
{
    setColor(grid, QPalette::Base, palette.inputBack);
    setColor(grid, QPalette::Text, palette.text);
    auto* table = qobject_cast<QTableView*>(&grid);
    if (!table)
        return;
    // Grid lines have no palette role, so their colour goes through a style sheet, which replaces
    // one the table already had.
    const QColor lines = forms::toQColor(palette.gridLines);
    table->setStyleSheet(QStringLiteral("QTableView { gridline-color: %1; }").arg(lines.name()));
    for (QHeaderView* fixed : {table->horizontalHeader(), table->verticalHeader()}) {
        setColor(*fixed, QPalette::Button, palette.headerBack);
        setColor(*fixed, QPalette::Window, palette.headerBack);
        setColor(*fixed, QPalette::ButtonText, palette.text);
        setColor(*fixed, QPalette::Mid, palette.headerGridLines);
        setColor(*fixed, QPalette::Dark, palette.headerGridLines);
    }
}

void applyColors(QWidget& control, const Theme& theme)
{
    const ThemePalette& palette = theme.palette;
    const QString kind = forms::controlKind(control);
    const auto is = [&](const char16_t* name) { return core::equalsNoCase(kind, QStringView(name)); };
    // A control on a tab page takes the system's button face, the colour given to the tab control
    // itself; elsewhere it takes the form's background.
    const auto onTabOrForm = [&] {
        return ModGlobal::EstaDentroDeSSTab(control) ? forms::SystemButtonFace : palette.formBack;
    };
    if (is(u"Label")) {
        if (auto* label = qobject_cast<QLabel*>(&control))
            applyLabel(*label, palette);
    } else if (is(u"Frame")) {
        // Frames and check boxes leave the painting to their container, whose panel the style shades.
        setColor(control, QPalette::Window, onTabOrForm());
        setColor(control, QPalette::WindowText, palette.frameText);
    } else if (is(u"TextBox")) {
        // A white text box keeps both its colours; one with another base, such as a grey box,
        // takes the palette's. The flat border below does not depend on this test.
        if (forms::widgetColor(control, QPalette::Base) != White) {
            setColor(control, QPalette::Base, palette.inputBack);
            setColor(control, QPalette::Text, palette.text);
        }
        if (theme.flat)
            setFlatBorder(control);
    } else if (is(u"ComboBox")) {
        // The closed box of a list-only combo is drawn as a button.
        for (QPalette::ColorRole back : {QPalette::Base, QPalette::Button})
            setColor(control, back, palette.inputBack);
        for (QPalette::ColorRole text : {QPalette::Text, QPalette::ButtonText})
            setColor(control, text, palette.text);
    } else if (is(u"ListBox") || is(u"ListView")) {
        setColor(control, QPalette::Base, palette.inputBack);
        setColor(control, QPalette::Text, palette.text);
    } else if (is(u"CheckBox") || is(u"OptionButton")) {
        setColor(control, QPalette::Window, onTabOrForm());
        setColor(control, QPalette::WindowText, palette.text);
    } else if (is(u"CommandButton")) {
        if (auto* button = qobject_cast<QPushButton*>(&control)) {
            if (theme.flat)
                applyFlatButton(*button, palette);
            else
                setColor(*button, QPalette::ButtonText, palette.buttonText);
        }
    } else if (is(u"SSTab")) {
        setColor(control, QPalette::Window, forms::SystemButtonFace);
        setColor(control, QPalette::WindowText, palette.text);
    } else if (is(u"MSFlexGrid")) {
        applyGrid(control, palette);
    }
}

// The controls that hold no controls of the window: their own child widgets are parts of them.
bool isSingleControl(const QWidget& control)
{
    // Frames and tab controls are left out, so the walk goes into them. An editable combo is
    // listed: its inner line edit must not be styled as a text box of the window.
    return isOneOf(forms::controlKind(control),
                   {u"TextBox", u"Label", u"CommandButton", u"CheckBox", u"OptionButton", u"ComboBox", u"ListBox",
                    u"ListView", u"MSFlexGrid"});
}

// Every control of the window in creation order, those inside frames, tabs and other containers included.
template <class Visit>
void forEachControl(QWidget& container, Visit&& visit)
{
    // Runs over Qt's live child list, so `visit` must not add or remove children of the container.
    // A container is visited before what it holds.
    for (QObject* child : container.children()) {
        auto* control = qobject_cast<QWidget*>(child);
        if (!control || control->isWindow())
            continue;
        visit(*control);
        if (!isSingleControl(*control))
            forEachControl(*control, visit);
    }
}

void themeToolbar(QWidget& control, std::int16_t toolbarTheme)
{
    if (!isOneOf(forms::controlKind(control), {u"UtilVintoBar", u"UtilVinto"}))
        return;
    auto* toolbar = dynamic_cast<forms::ThemedToolbar*>(&control);
    if (!toolbar)
        return;
    guarded([&] { toolbar->LetTheme(toolbarTheme); });
    guarded([&] { toolbar->ApplyColorStyle(toolbarTheme); });
}

} // namespace

namespace ModGlobal {

void AplicarEstiloFormulario(QWidget& formulario, bool plano, int estilo)
{
    QString fontName;
    QString fontSize;
    // Read one by one: a failed read leaves its text empty, or the style at its former value, and
    // the others still count.
    guarded([&] { fontName = userSetting(QStringLiteral("Font"), QStringLiteral("Segoe UI")); });
    guarded([&] { fontSize = userSetting(QStringLiteral("FontSize"), QStringLiteral("9")); });
    guarded([&] { gEstiloActual = core::cInt(core::val(userSetting(QStringLiteral("Styles"), QStringLiteral("4")))); });
    if (estilo >= 0)
        gEstiloActual = static_cast<std::int16_t>(estilo);
    // Taken from the style after the caller's override: style 4, the default setting, gives
    // toolbar theme 5.
    const std::int16_t toolbarTheme = TemaBarraSegunEstilo(gEstiloActual);
    const bool mainWindow = core::equalsNoCase(formulario.objectName(), u"FRMMDI");
    bool fonts = true;
    guarded([&] { fonts = !isConfigurationProgram(); });
    const Theme theme{forms::themePalette(gEstiloActual, mainWindow), plano, fonts, fontName, core::val(fontSize)};

    guarded([] { MuestraEstadoInicio(QStringLiteral("Aplicando estilo liviano..."), true); });
    setColor(formulario, QPalette::Window, theme.palette.formBack);
    // The main window has its background set above but gets no pass over fonts and colours; its
    // toolbars and captions are still handled below.
    if (!mainWindow) {
        forEachControl(formulario, [&](QWidget& control) {
            if (theme.fonts)
                guarded([&] { applyFont(control, theme); });
            guarded([&] { applyColors(control, theme); });
        });
    }
    forEachControl(formulario, [&](QWidget& control) { themeToolbar(control, toolbarTheme); });
    // Comes after the fonts, since the room a caption takes depends on them.
    guarded([&] { forms::fitCaptions(formulario); });
}

bool EstaDentroDeSSTab(const QWidget& control)
{
    // Starts at the parent, so a tab control does not count as inside itself. One 15 containers
    // out is found, one 16 out is not.
    const QWidget* container = control.parentWidget();
    for (int step = 0; step < 15; ++step) {
        if (!container || container->isWindow())
            return false;
        if (forms::isKind(*container, u"SSTab"))
            return true;
        container = container->parentWidget();
    }
    return false;
}

} // namespace ModGlobal
