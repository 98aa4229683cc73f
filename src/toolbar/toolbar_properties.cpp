/*
 * Carries out property assignments on the toolbar and works out the caption font and colour style
 * from the user and database context. A typical setter corrects the value, stores it in the
 * settings shared with the model, asks for a relayout and then notifies under the property name
 * that was used. The order matters, because the layout and whoever is notified must find the new
 * value in place. Several properties are aliases of one setting and differ only in the name they
 * report. Item states go by key instead, and the default items are ensured before any of them is
 * read or changed.
 */
#include "toolbar/toolbar_properties.h"

#include "core/text.h"
#include "core/vb_error.h"
#include "toolbar/item_icons.h"
#include "toolbar/item_state_stems.h"
#include "toolbar/mod_util_vinto_bar.h"
#include "toolbar/toolbar_colors.h"
#include "toolbar/toolbar_units.h"

namespace toolbar {

ToolbarProperties::ToolbarProperties(ToolbarKind kind, ToolbarObserver& observer) : ToolbarModel(kind, observer) {}

void ToolbarProperties::UserControl_InitProperties()
{
    InitProperties(ContextStyle(), PxToTwips(42));
}

// The section name joins the user and database names in upper case: user1 and db1 give
// USER1_DB1Font. A missing entry and a blank one both end as Segoe UI. Only the name is stored;
// the caller asks for the layout.
void ToolbarProperties::ApplyCaptionFont()
{
    const QString section = ModUtilVintoBar::UsuarioEntorno().toUpper() + u'_'
        + ModUtilVintoBar::BaseEntorno().toUpper() + QStringLiteral("Font");
    const QString segoe = QStringLiteral("Segoe UI");
    const QString name =
        core::trim(ModUtilVintoBar::LeeIni(QStringLiteral("osmirel.ini"), section, QStringLiteral("Font"), segoe));
    setCaptionFontName(name.isEmpty() ? segoe : name);
}

// Falls back to style 2 for a result outside 1 to 5, so callers can pass it on without checking
// the range.
int ToolbarProperties::ContextStyle() const
{
    const int style = ModUtilVintoBar::ObtieneEstiloBarra(settings().ContextUserName, settings().ContextDbName);
    return style >= 1 && style <= 5 ? style : 2;
}

void ToolbarProperties::applyContextStyle()
{
    ApplyColorStyle(NormalizeStyle(ContextStyle()));
}

// Not const, although it reads: EnsureDefaultItems may have to change the model before the key can
// be looked up.
core::Variant ToolbarProperties::GetItemEnabledProp(const QString& key)
{
    EnsureDefaultItems();
    return ItemEnabled(key);
}

core::Variant ToolbarProperties::GetItemVisibleProp(const QString& key)
{
    EnsureDefaultItems();
    return ItemVisible(key);
}

// The name passed in is the property the caller assigned, and it is what gets notified, not the
// item key.
void ToolbarProperties::LetItemEnabledProp(const QString& key, const core::Variant& value, const QString& name)
{
    EnsureDefaultItems();
    SetItemEnabled(key, value.toBool());
    notify(name);
}

void ToolbarProperties::LetItemVisibleProp(const QString& key, const core::Variant& value, const QString& name)
{
    EnsureDefaultItems();
    SetItemVisible(key, value.toBool());
    notify(name);
}

// Serves item-state properties by name: findItemStateName splits the name into an item key and
// whether Enabled or Visible is meant. An unknown name raises 438, the Visual Basic error for an
// unsupported member.
core::Variant ToolbarProperties::ItemStateProperty(const QString& name)
{
    const std::optional<ItemStateName> found = findItemStateName(name);
    if (!found)
        throw core::VbError(438, QStringLiteral("Object doesn't support this property or method"));
    return found->enabled ? GetItemEnabledProp(found->key) : GetItemVisibleProp(found->key);
}

void ToolbarProperties::LetItemStateProperty(const QString& name, const core::Variant& value)
{
    const std::optional<ItemStateName> found = findItemStateName(name);
    // Checked before anything is touched, so an unknown name leaves the items as they were and
    // notifies nobody.
    if (!found)
        throw core::VbError(438, QStringLiteral("Object doesn't support this property or method"));
    if (found->enabled)
        LetItemEnabledProp(found->key, value, name);
    else
        LetItemVisibleProp(found->key, value, name);
}

// The reference points into the model's settings, so the layout already sees the new value. Layout
// and notification also happen when the value has not changed.
void ToolbarProperties::storeAndRelayout(bool& setting, bool value, const QString& name)
{
    setting = value;
    LayoutItems();
    notify(name);
}

// Keeps the rule that something not checkable is not checked: switching the ability off clears the
// check as well. Switching it on leaves the check as it is. Only the ability's name is notified,
// even if the check was cleared.
void ToolbarProperties::setCheckable(bool& checkable, bool& checked, bool value, const QString& name)
{
    checkable = value;
    if (!value)
        checked = false;
    LayoutItems();
    notify(name);
}

// While the ability is off, the assignment is dropped without a layout or a notification. Callers
// must therefore set the ability before the check.
void ToolbarProperties::setChecked(bool checkable, bool& checked, bool value, const QString& name)
{
    if (!checkable)
        return;
    storeAndRelayout(checked, value, name);
}

void ToolbarProperties::LetImpresoraCheckable(bool value)
{
    ToolbarSettings& s = mutableSettings();
    setCheckable(s.ImpresoraCheckable, s.ImpresoraChecked, value, QStringLiteral("ImpresoraCheckable"));
}

void ToolbarProperties::LetImpresoraChecked(bool value)
{
    ToolbarSettings& s = mutableSettings();
    setChecked(s.ImpresoraCheckable, s.ImpresoraChecked, value, QStringLiteral("ImpresoraChecked"));
}

void ToolbarProperties::LetCompartirCheckable(bool value)
{
    ToolbarSettings& s = mutableSettings();
    setCheckable(s.CompartirCheckable, s.CompartirChecked, value, QStringLiteral("CompartirCheckable"));
}

void ToolbarProperties::LetCompartirChecked(bool value)
{
    ToolbarSettings& s = mutableSettings();
    setChecked(s.CompartirCheckable, s.CompartirChecked, value, QStringLiteral("CompartirChecked"));
}

void ToolbarProperties::LetGroupGap(float value)
{
    // A negative group gap becomes 0, unlike the item gap, which may go down to -300.
    mutableSettings().GroupGap = value < 0 ? 0 : value;
    LayoutItems();
    notify(QStringLiteral("GroupGap"));
}

void ToolbarProperties::LetGroupBreakAfterTag(const QString& value)
{
    mutableSettings().GroupBreakAfterTag = core::trim(value).toUpper();
    LayoutItems();
    notify(QStringLiteral("GroupBreakAfterTag"));
}

// Writes the same setting as LetGroupBreakAfterTag but notifies only under its own name.
void ToolbarProperties::LetGroupBreakTag(const QString& value)
{
    mutableSettings().GroupBreakAfterTag = core::trim(value).toUpper();
    LayoutItems();
    notify(QStringLiteral("GroupBreakTag"));
}

void ToolbarProperties::LetSoloTitulo(bool value)
{
    storeAndRelayout(mutableSettings().SoloTitulo, value, QStringLiteral("SoloTitulo"));
}

void ToolbarProperties::LetShowCaptions(bool value)
{
    storeAndRelayout(mutableSettings().ShowCaptions, value, QStringLiteral("ShowCaptions"));
}

void ToolbarProperties::LetMostrarTitulo(bool value)
{
    storeAndRelayout(mutableSettings().ShowCaptions, value, QStringLiteral("MostrarTitulo"));
}

void ToolbarProperties::LetConTitulo(const core::Variant& value)
{
    storeAndRelayout(mutableSettings().ShowCaptions, value.toBool(), QStringLiteral("ConTitulo"));
}

void ToolbarProperties::LetHorizontal(bool value)
{
    // Choosing an orientation by hand ends the automatic one. This is done before the layout is
    // requested, and no change of AutoOrientacion is notified.
    mutableSettings().AutoOrientacion = false;
    storeAndRelayout(mutableSettings().Horizontal, value, QStringLiteral("Horizontal"));
}

void ToolbarProperties::LetModoHorizontal(bool value)
{
    mutableSettings().AutoOrientacion = false;
    storeAndRelayout(mutableSettings().Horizontal, value, QStringLiteral("ModoHorizontal"));
}

void ToolbarProperties::LetAutoOrientacion(bool value)
{
    storeAndRelayout(mutableSettings().AutoOrientacion, value, QStringLiteral("AutoOrientacion"));
}

void ToolbarProperties::LetEnabled(const core::Variant& value)
{
    const bool enabled = value.toBool();
    mutableSettings().Enabled = enabled;
    // The hover is dropped before the layout, so a disabled bar is not laid out with an item still
    // marked as hovered.
    if (!enabled)
        clearHover();
    LayoutItems();
    notify(QStringLiteral("Enabled"));
}

void ToolbarProperties::LetItemHeight(float value)
{
    // Heights below 480 are raised to it: 300 becomes 480.
    mutableSettings().ItemHeight = value < 480 ? 480 : value;
    LayoutItems();
    notify(QStringLiteral("ItemHeight"));
}

void ToolbarProperties::LetItemGap(float value)
{
    // TBarRep takes 120 whatever value is assigned. UtilVinto keeps the value down to a limit of
    // -300, so -500 becomes -300.
    if (kind() == ToolbarKind::TBarRep)
        mutableSettings().ItemGap = 120;
    else
        mutableSettings().ItemGap = value < -300 ? -300 : value;
    LayoutItems();
    notify(QStringLiteral("ItemGap"));
}

void ToolbarProperties::LetButtonGap(float value)
{
    mutableSettings().ItemGap = value < -300 ? -300 : value;
    LayoutItems();
    notify(QStringLiteral("ButtonGap"));
}

// Goes through LetButtonGap, so one assignment lays out once and notifies twice: first ButtonGap,
// then SeparacionBotones. LetTopBotones and LetTamanoIcono work the same way.
void ToolbarProperties::LetSeparacionBotones(float value)
{
    LetButtonGap(value);
    notify(QStringLiteral("SeparacionBotones"));
}

void ToolbarProperties::LetTopOffset(float value)
{
    mutableSettings().TopOffset = value;
    LayoutItems();
    notify(QStringLiteral("TopOffset"));
}

void ToolbarProperties::LetTopBotones(float value)
{
    LetTopOffset(value);
    notify(QStringLiteral("TopBotones"));
}

void ToolbarProperties::LetIconSize(float value)
{
    ToolbarSettings& s = mutableSettings();
    if (kind() == ToolbarKind::TBarRep) {
        s.IconPx = 42;
        s.IconSize = PxToTwips(42);
    } else {
        // For UtilVinto, zero or a negative size is ignored entirely: nothing is stored, laid out
        // or notified. LetIconPx instead turns such a value into 42.
        if (value <= 0)
            return;
        s.IconSize = value;
        const int px = TwipsToPx(value);
        // A positive size too small to make one pixel gives 42 pixels, while IconSize keeps the
        // value assigned.
        s.IconPx = px <= 0 ? 42 : px;
    }
    LayoutItems();
    notify(QStringLiteral("IconSize"));
}

void ToolbarProperties::LetIconPx(int value)
{
    ToolbarSettings& s = mutableSettings();
    s.IconPx = kind() == ToolbarKind::TBarRep || value <= 0 ? 42 : value;
    // The twips size follows from the corrected pixel size, the reverse of LetIconSize. On
    // UtilVinto, 24 pixels at 15 twips each give 360; on TBarRep the size stays 42 pixels.
    s.IconSize = PxToTwips(s.IconPx);
    LayoutItems();
    notify(QStringLiteral("IconPx"));
}

void ToolbarProperties::LetTamanoIcono(int value)
{
    LetIconPx(value);
    notify(QStringLiteral("TamanoIcono"));
}

void ToolbarProperties::LetImageFolder(const QString& value)
{
    // The folder must be stored before RefreshIcons runs.
    mutableSettings().ImageFolder = WithBackslash(value);
    RefreshIcons();
    notify(QStringLiteral("ImageFolder"));
}

void ToolbarProperties::LetDebugMode(bool value)
{
    mutableSettings().DebugMode = value;
    notify(QStringLiteral("DebugMode"));
}

void ToolbarProperties::LetContextUserName(const QString& value)
{
    mutableSettings().ContextUserName = core::trim(value);
    // The style depends on both context names, so changing either one selects it again. It
    // replaces a style set earlier through LetEstilo.
    applyContextStyle();
    notify(QStringLiteral("ContextUserName"));
}

void ToolbarProperties::LetContextDbName(const QString& value)
{
    mutableSettings().ContextDbName = core::trim(value);
    applyContextStyle();
    notify(QStringLiteral("ContextDbName"));
}

void ToolbarProperties::LetEstiloVSCode(bool value)
{
    mutableSettings().EstiloVSCode = value;
    // Only switching on applies the preset, with the current captions and icon size. Switching off
    // stores the flag and asks for a layout, without choosing another style here.
    if (value)
        AplicarEstiloVSCode(settings().ShowCaptions, settings().IconPx);
    LayoutItems();
    notify(QStringLiteral("EstiloVSCode"));
}

void ToolbarProperties::LetEstilo(int value)
{
    ApplyColorStyle(NormalizeStyle(value));
    notify(QStringLiteral("Estilo"));
}

// The argument is ignored: assigning Theme applies the style of the context names again. LetEstilo
// is the setter that takes a style number.
void ToolbarProperties::LetTheme(int)
{
    applyContextStyle();
    notify(QStringLiteral("Theme"));
}

void ToolbarProperties::LetNormalBackColor(core::OleColor value)
{
    mutableSettings().NormalBackColor = value;
    LayoutItems();
    notify(QStringLiteral("NormalBackColor"));
}

void ToolbarProperties::LetActiveBackColor(core::OleColor value)
{
    mutableSettings().ActiveBackColor = value;
    LayoutItems();
    notify(QStringLiteral("ActiveBackColor"));
}

void ToolbarProperties::LetActiveBarColor(core::OleColor value)
{
    mutableSettings().ActiveBarColor = value;
    LayoutItems();
    notify(QStringLiteral("ActiveBarColor"));
}

// This setting and MensajeEnabled are only stored and notified; neither asks for a layout.
void ToolbarProperties::LetMensajesVisible(const core::Variant& value)
{
    mutableSettings().MensajesVisible = value.toBool();
    notify(QStringLiteral("MensajesVisible"));
}

void ToolbarProperties::LetMensajeEnabled(const core::Variant& value)
{
    mutableSettings().MensajeEnabled = value.toBool();
    notify(QStringLiteral("MensajeEnabled"));
}

} // namespace toolbar
