// Writing the toolbar's properties into its host's store and reading them back.
#include "toolbar/toolbar_properties.h"

#include "core/numbers.h"
#include "core/text.h"
#include "platform/sys/folders.h"
#include "toolbar/item_state_stems.h"
#include "toolbar/mod_util_vinto_bar.h"
#include "toolbar/property_store.h"
#include "toolbar/toolbar_colors.h"
#include "toolbar/toolbar_units.h"

#include <functional>
#include <initializer_list>

namespace toolbar {

namespace {

// Marks a missing ButtonGap or SeparacionBotones key when UtilVinto loads its gap. A float holds
// the number exactly, so readSettings can test it with ==; a stored gap of 32767 would count as
// absent.
constexpr int GapAbsent = 32767;

// The value each stored setting has when its key is absent: what a save leaves out and a load falls back to.
ToolbarSettings storedDefaults(ToolbarKind kind)
{
    const bool rep = kind == ToolbarKind::TBarRep;
    // Fields not assigned below keep the values ToolbarSettings starts with, and those serve as
    // defaults too. Saving and loading both call this function, so changing a number here also
    // changes what an existing store loads wherever the key was left out.
    ToolbarSettings d;
    d.Enabled = true;
    d.ShowCaptions = true;
    d.AutoOrientacion = true;
    // A new UtilVinto starts at 520, which is also what it leaves out when saving.
    d.ItemHeight = rep ? 840 : 520;
    d.ItemGap = rep ? 30 : 0;
    d.TopOffset = 10;
    d.IconSize = 480;
    d.IconPx = 32;
    d.Style = 2;
    d.NormalBackColor = core::rgb(52, 52, 52);
    d.ActiveBackColor = core::rgb(64, 64, 64);
    d.ActiveBarColor = core::rgb(255, 255, 255);
    d.ImpresoraCheckable = true;
    return d;
}

// UtilVinto reads an absent ItemGap as TBarRep's 30 and then takes 30 as no gap.
constexpr float ItemGapAsRead = 30;

bool readBool(const PropertyStore& store, const QString& name, bool defaultValue)
{
    return store.ReadProperty(name, defaultValue).toBool();
}

// Numbers travel through the store as double. A float survives the trip there and back unchanged,
// which the == tests on the gaps in readSettings rely on.
float readSingle(const PropertyStore& store, const QString& name, float defaultValue)
{
    return static_cast<float>(store.ReadProperty(name, static_cast<double>(defaultValue)).toDouble());
}

int readInt(const PropertyStore& store, const QString& name, int defaultValue)
{
    return core::cInt(store.ReadProperty(name, defaultValue));
}

QString readText(const PropertyStore& store, const QString& name, const QString& defaultValue)
{
    return store.ReadProperty(name, defaultValue).toText();
}

QString name(const char16_t* text)
{
    return QString::fromUtf16(text);
}

// The item-state stems a control keeps, in order, with their item keys. UtilVinto keeps the CONSULTAR
// pair once, under "consultar".
void forEachStoredStem(ToolbarKind kind, const std::function<void(const QString& stem, const QString& key)>& f)
{
    // Saving and loading both walk this table through here, so for one kind of control they use
    // the same key names in the same order.
    for (const ItemStateStem& row : ItemStateStems) {
        if (kind == ToolbarKind::UtilVinto && QStringView(row.stem) == u"Consulta")
            continue;
        f(QString::fromUtf16(row.stem), QString::fromUtf16(row.key));
    }
}

} // namespace

void ToolbarProperties::UserControl_WriteProperties(PropertyStore& store) const
{
    const ToolbarSettings& s = settings();
    const bool rep = kind() == ToolbarKind::TBarRep;
    const ToolbarSettings d = storedDefaults(kind());
    // Each setting under its name and its aliases.
    const auto write = [&](std::initializer_list<const char16_t*> names, const core::Variant& value,
                           const core::Variant& defaultValue) {
        // Every alias gets the same value and the same default, so it makes no difference after a
        // save which alias the load prefers.
        for (const char16_t* n : names)
            store.WriteProperty(name(n), value, defaultValue);
    };
    write({u"Enabled"}, s.Enabled, d.Enabled);
    write({u"ShowCaptions", u"MostrarTitulo", u"ConTitulo"}, s.ShowCaptions, d.ShowCaptions);
    if (!rep)
        write({u"SoloTitulo"}, s.SoloTitulo, d.SoloTitulo);
    write({u"Horizontal", u"ModoHorizontal"}, s.Horizontal, d.Horizontal);
    write({u"AutoOrientacion"}, s.AutoOrientacion, d.AutoOrientacion);
    write({u"ItemHeight"}, double(s.ItemHeight), double(d.ItemHeight));
    write({u"ItemGap"}, double(s.ItemGap), double(d.ItemGap));
    // UtilVinto needs the gap under these names as well, because the load takes an ItemGap of 30
    // for no gap. A gap of 30 is saved as ButtonGap 30, which readSettings looks at first, and so
    // comes back as 30 and not as 0.
    if (!rep)
        write({u"ButtonGap", u"SeparacionBotones"}, double(s.ItemGap), double(d.ItemGap));
    write({u"TopOffset", u"TopBotones"}, double(s.TopOffset), double(d.TopOffset));
    write({u"GroupGap"}, double(s.GroupGap), double(d.GroupGap));
    write({u"GroupBreakAfterTag", u"GroupBreakTag"}, s.GroupBreakAfterTag, d.GroupBreakAfterTag);
    write({u"IconSize"}, double(s.IconSize), double(d.IconSize));
    write({u"IconPx", u"TamanoIcono"}, s.IconPx, d.IconPx);
    // The load does not take the style from these keys; readSettings has applyContextStyle choose
    // it from the context names.
    write({u"Estilo", u"Theme"}, s.Style, d.Style);
    write({u"NormalBackColor"}, s.NormalBackColor, d.NormalBackColor);
    write({u"ActiveBackColor"}, s.ActiveBackColor, d.ActiveBackColor);
    write({u"ActiveBarColor"}, s.ActiveBarColor, d.ActiveBarColor);
    write({u"ImageFolder"}, s.ImageFolder, d.ImageFolder);
    write({u"ContextUserName"}, s.ContextUserName, d.ContextUserName);
    write({u"ContextDbName"}, s.ContextDbName, d.ContextDbName);
    write({u"DebugMode"}, s.DebugMode, d.DebugMode);
    write({u"EstiloVSCode"}, s.EstiloVSCode, d.EstiloVSCode);
    write({u"ImpresoraCheckable"}, s.ImpresoraCheckable, d.ImpresoraCheckable);
    write({u"ImpresoraChecked"}, s.ImpresoraChecked, d.ImpresoraChecked);
    write({u"CompartirCheckable"}, s.CompartirCheckable, d.CompartirCheckable);
    write({u"CompartirChecked"}, s.CompartirChecked, d.CompartirChecked);
    WriteItemStates(store);
}

void ToolbarProperties::WriteItemStates(PropertyStore& store) const
{
    forEachStoredStem(kind(), [&](const QString& stem, const QString& key) {
        store.WriteProperty(stem + QStringLiteral("Enabled"), ItemEnabled(key));
        store.WriteProperty(stem + QStringLiteral("Visible"), ItemVisible(key));
    });
}

// The default items are ensured before any key is looked up. Each item's present state is the
// fallback, so a key absent from the store leaves that item as it was.
void ToolbarProperties::ReadItemStates(const PropertyStore& store)
{
    EnsureDefaultItems();
    forEachStoredStem(kind(), [&](const QString& stem, const QString& key) {
        SetItemEnabled(key, readBool(store, stem + QStringLiteral("Enabled"), ItemEnabled(key)));
        SetItemVisible(key, readBool(store, stem + QStringLiteral("Visible"), ItemVisible(key)));
    });
}

void ToolbarProperties::UserControl_ReadProperties(const PropertyStore& store)
{
    {
        // The relayouts asked for while loading collapse into one.
        const UpdateScope update(*this);
        readSettings(store);
        ReadItemStates(store);
        // readSettings mostly writes the fields directly, without asking for a layout, so one is
        // requested here. It stays pending until the scope closes at the brace below.
        LayoutItems();
    }
    // Has to come after readSettings, which sets ImageFolder and the icon size.
    RefreshIcons();
}

void ToolbarProperties::readSettings(const PropertyStore& store)
{
    const bool rep = kind() == ToolbarKind::TBarRep;
    const ToolbarSettings d = storedDefaults(kind());
    ToolbarSettings& s = mutableSettings();

    s.Enabled = readBool(store, name(u"Enabled"), d.Enabled);
    // Three names share one setting, each read falling back to the result of the one before.
    // ConTitulo therefore wins over MostrarTitulo, and that over ShowCaptions: with ShowCaptions
    // true and MostrarTitulo false stored, the result is false.
    bool captions = readBool(store, name(u"ShowCaptions"), d.ShowCaptions);
    if (!rep)
        s.SoloTitulo = readBool(store, name(u"SoloTitulo"), d.SoloTitulo);
    captions = readBool(store, name(u"MostrarTitulo"), captions);
    s.ShowCaptions = readBool(store, name(u"ConTitulo"), captions);

    // The inner read is the fallback, so ModoHorizontal wins over Horizontal when both are stored.
    s.Horizontal = readBool(store, name(u"ModoHorizontal"), readBool(store, name(u"Horizontal"), d.Horizontal));
    s.AutoOrientacion = readBool(store, name(u"AutoOrientacion"), d.AutoOrientacion);

    s.ItemHeight = readSingle(store, name(u"ItemHeight"), d.ItemHeight);

    const float itemGap = readSingle(store, name(u"ItemGap"), ItemGapAsRead);
    if (rep) {
        s.ItemGap = itemGap;
    } else {
        // UtilVinto takes the first gap it finds: ButtonGap, then SeparacionBotones, then ItemGap.
        // With only ItemGap stored, 45 gives 45, while 30 gives the default 0, just as a missing
        // key does.
        float gap = readSingle(store, name(u"ButtonGap"), GapAbsent);
        if (gap == GapAbsent)
            gap = readSingle(store, name(u"SeparacionBotones"), GapAbsent);
        if (gap == GapAbsent)
            gap = itemGap == ItemGapAsRead ? d.ItemGap : itemGap;
        // Same lower limit as LetItemGap and LetButtonGap: a stored -500 becomes -300. Negative
        // gaps down to that limit are allowed.
        s.ItemGap = gap < -300 ? -300 : gap;
    }

    s.TopOffset = readSingle(store, name(u"TopOffset"), readSingle(store, name(u"TopBotones"), d.TopOffset));
    s.GroupGap = readSingle(store, name(u"GroupGap"), d.GroupGap);
    const QString groupTag =
        readText(store, name(u"GroupBreakAfterTag"), readText(store, name(u"GroupBreakTag"), d.GroupBreakAfterTag));
    // Trimmed and in upper case, the same form the LetGroupBreakAfterTag and LetGroupBreakTag
    // setters store.
    s.GroupBreakAfterTag = core::trim(groupTag).toUpper();

    s.IconSize = readSingle(store, name(u"IconSize"), d.IconSize);
    // Without a pixel size in the store, the twips size decides: at 15 twips per pixel, the
    // default 480 gives 32. TamanoIcono wins over IconPx.
    int iconPx = readInt(store, name(u"IconPx"), TwipsToPx(s.IconSize));
    iconPx = readInt(store, name(u"TamanoIcono"), iconPx);
    // TBarRep has a fixed icon size of 42 pixels, whatever the store says. UtilVinto falls back to
    // 42 only for zero or a negative size.
    if (rep || iconPx <= 0)
        iconPx = 42;
    s.IconPx = iconPx;
    // The pixel size has the last word, and the twips size read above is replaced to match it.
    // Stored IconSize 480 with IconPx 40 ends as 40 pixels and, at 15 twips per pixel, 600 twips.
    s.IconSize = PxToTwips(iconPx);

    // The stored context names count for the style they select.
    s.ContextUserName = readText(store, name(u"ContextUserName"), d.ContextUserName);
    s.ContextDbName = readText(store, name(u"ContextDbName"), d.ContextDbName);
    // Both context names must be in the settings before this call, since ContextStyle reads them
    // from there.
    applyContextStyle();

    const QString programFolder = ModUtilVintoBar::AgregaBarraFinal(sys::programFolder());
    // When the entry is missing, TBarRep gets an empty text and UtilVinto the program folder; the
    // next step leads both to the program folder. The stored ImageFolder key is not consulted.
    const QString pathSistema =
        core::trim(ModUtilVintoBar::LeeIni(QStringLiteral("osmirel.ini"), QStringLiteral("KorvaGestion"),
                                           QStringLiteral("PathSistema"), rep ? QString() : programFolder));
    const QString base = pathSistema.isEmpty() ? programFolder : ModUtilVintoBar::AgregaBarraFinal(pathSistema);
    s.ImageFolder = base + QStringLiteral("img_menu\\");

    s.DebugMode = readBool(store, name(u"DebugMode"), d.DebugMode);
    s.EstiloVSCode = readBool(store, name(u"EstiloVSCode"), d.EstiloVSCode);
    // A TBarRep loads with the printer check off even if the store holds true; only UtilVinto
    // reads the key.
    s.ImpresoraCheckable = rep ? false : readBool(store, name(u"ImpresoraCheckable"), d.ImpresoraCheckable);
    s.ImpresoraChecked = readBool(store, name(u"ImpresoraChecked"), d.ImpresoraChecked);
    s.CompartirCheckable = readBool(store, name(u"CompartirCheckable"), d.CompartirCheckable);
    s.CompartirChecked = readBool(store, name(u"CompartirChecked"), d.CompartirChecked);
    // Comes after applyContextStyle, so the preset is applied on top of the context's style. It
    // takes the captions and icon size settled above in place of its own defaults of true and 32.
    if (s.EstiloVSCode)
        AplicarEstiloVSCode(s.ShowCaptions, s.IconPx);
}

// The caption font is read again before the layout is requested, so the layout works with the new
// font. Icons are reloaded only for UtilVinto.
void ToolbarProperties::ActualizarBotones()
{
    ApplyCaptionFont();
    if (kind() == ToolbarKind::UtilVinto)
        RefreshIcons();
    LayoutItems();
}

} // namespace toolbar
