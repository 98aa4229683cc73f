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

namespace toolbar {

namespace {

constexpr int GapAbsent = 32767;

bool readBool(const PropertyStore& store, const QString& name, bool defaultValue)
{
    return store.ReadProperty(name, defaultValue).toBool();
}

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
    store.WriteProperty(name(u"Enabled"), s.Enabled, true);
    store.WriteProperty(name(u"ShowCaptions"), s.ShowCaptions, true);
    if (!rep)
        store.WriteProperty(name(u"SoloTitulo"), s.SoloTitulo, false);
    store.WriteProperty(name(u"MostrarTitulo"), s.ShowCaptions, true);
    store.WriteProperty(name(u"ConTitulo"), s.ShowCaptions, true);
    store.WriteProperty(name(u"Horizontal"), s.Horizontal, false);
    store.WriteProperty(name(u"ModoHorizontal"), s.Horizontal, false);
    store.WriteProperty(name(u"AutoOrientacion"), s.AutoOrientacion, true);
    store.WriteProperty(name(u"ItemHeight"), double(s.ItemHeight), rep ? 840.0 : 520.0);
    store.WriteProperty(name(u"ItemGap"), double(s.ItemGap), rep ? 30.0 : 0.0);
    if (!rep) {
        store.WriteProperty(name(u"ButtonGap"), double(s.ItemGap), 0.0);
        store.WriteProperty(name(u"SeparacionBotones"), double(s.ItemGap), 0.0);
    }
    store.WriteProperty(name(u"TopOffset"), double(s.TopOffset), 10.0);
    store.WriteProperty(name(u"TopBotones"), double(s.TopOffset), 10.0);
    store.WriteProperty(name(u"GroupGap"), double(s.GroupGap), 0.0);
    store.WriteProperty(name(u"GroupBreakAfterTag"), s.GroupBreakAfterTag, QString());
    store.WriteProperty(name(u"GroupBreakTag"), s.GroupBreakAfterTag, QString());
    store.WriteProperty(name(u"IconSize"), double(s.IconSize), 480.0);
    store.WriteProperty(name(u"IconPx"), s.IconPx, 32);
    store.WriteProperty(name(u"TamanoIcono"), s.IconPx, 32);
    store.WriteProperty(name(u"Estilo"), s.Style, 2);
    store.WriteProperty(name(u"Theme"), s.Style, 2);
    store.WriteProperty(name(u"NormalBackColor"), s.NormalBackColor, 3421236);
    store.WriteProperty(name(u"ActiveBackColor"), s.ActiveBackColor, 4210752);
    store.WriteProperty(name(u"ActiveBarColor"), s.ActiveBarColor, 16777215);
    store.WriteProperty(name(u"ImageFolder"), s.ImageFolder, QString());
    store.WriteProperty(name(u"ContextUserName"), s.ContextUserName, QString());
    store.WriteProperty(name(u"ContextDbName"), s.ContextDbName, QString());
    store.WriteProperty(name(u"DebugMode"), s.DebugMode, false);
    store.WriteProperty(name(u"EstiloVSCode"), s.EstiloVSCode, false);
    store.WriteProperty(name(u"ImpresoraCheckable"), s.ImpresoraCheckable, true);
    store.WriteProperty(name(u"ImpresoraChecked"), s.ImpresoraChecked, false);
    store.WriteProperty(name(u"CompartirCheckable"), s.CompartirCheckable, false);
    store.WriteProperty(name(u"CompartirChecked"), s.CompartirChecked, false);
    WriteItemStates(store);
}

void ToolbarProperties::WriteItemStates(PropertyStore& store) const
{
    forEachStoredStem(kind(), [&](const QString& stem, const QString& key) {
        store.WriteProperty(stem + QStringLiteral("Enabled"), ItemEnabled(key));
        store.WriteProperty(stem + QStringLiteral("Visible"), ItemVisible(key));
    });
}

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
        LayoutItems();
    }
    RefreshIcons();
}

void ToolbarProperties::readSettings(const PropertyStore& store)
{
    const bool rep = kind() == ToolbarKind::TBarRep;
    ToolbarSettings& s = mutableSettings();

    s.Enabled = readBool(store, name(u"Enabled"), true);
    bool captions = readBool(store, name(u"ShowCaptions"), true);
    if (!rep)
        s.SoloTitulo = readBool(store, name(u"SoloTitulo"), false);
    captions = readBool(store, name(u"MostrarTitulo"), captions);
    s.ShowCaptions = readBool(store, name(u"ConTitulo"), captions);

    s.Horizontal = readBool(store, name(u"ModoHorizontal"), readBool(store, name(u"Horizontal"), false));
    s.AutoOrientacion = readBool(store, name(u"AutoOrientacion"), true);

    // A new UtilVinto starts at 520, which is also what it leaves out when saving.
    s.ItemHeight = readSingle(store, name(u"ItemHeight"), rep ? 840 : 520);

    const float itemGap = readSingle(store, name(u"ItemGap"), 30);
    if (rep) {
        s.ItemGap = itemGap;
    } else {
        float gap = readSingle(store, name(u"ButtonGap"), GapAbsent);
        if (gap == GapAbsent)
            gap = readSingle(store, name(u"SeparacionBotones"), GapAbsent);
        if (gap == GapAbsent)
            gap = itemGap == 30 ? 0 : itemGap;
        s.ItemGap = gap < -300 ? -300 : gap;
    }

    s.TopOffset = readSingle(store, name(u"TopOffset"), readSingle(store, name(u"TopBotones"), 10));
    s.GroupGap = readSingle(store, name(u"GroupGap"), 0);
    const QString groupTag = readText(store, name(u"GroupBreakAfterTag"), readText(store, name(u"GroupBreakTag"), {}));
    s.GroupBreakAfterTag = core::trim(groupTag).toUpper();

    s.IconSize = readSingle(store, name(u"IconSize"), 480);
    int iconPx = readInt(store, name(u"IconPx"), TwipsToPx(s.IconSize));
    iconPx = readInt(store, name(u"TamanoIcono"), iconPx);
    if (rep || iconPx <= 0)
        iconPx = 42;
    s.IconPx = iconPx;
    s.IconSize = PxToTwips(iconPx);

    // The stored context names count for the style they select.
    s.ContextUserName = readText(store, name(u"ContextUserName"), {});
    s.ContextDbName = readText(store, name(u"ContextDbName"), {});
    applyContextStyle();

    const QString programFolder = ModUtilVintoBar::AgregaBarraFinal(sys::programFolder());
    const QString pathSistema = core::trim(ModUtilVintoBar::LeeIni(QStringLiteral("osmirel.ini"),
                                                                   QStringLiteral("KorvaGestion"),
                                                                   QStringLiteral("PathSistema"),
                                                                   rep ? QString() : programFolder));
    const QString base = pathSistema.isEmpty() ? programFolder : ModUtilVintoBar::AgregaBarraFinal(pathSistema);
    s.ImageFolder = base + QStringLiteral("img_menu\\");

    s.DebugMode = readBool(store, name(u"DebugMode"), false);
    s.EstiloVSCode = readBool(store, name(u"EstiloVSCode"), false);
    s.ImpresoraCheckable = rep ? false : readBool(store, name(u"ImpresoraCheckable"), true);
    s.ImpresoraChecked = readBool(store, name(u"ImpresoraChecked"), false);
    s.CompartirCheckable = readBool(store, name(u"CompartirCheckable"), false);
    s.CompartirChecked = readBool(store, name(u"CompartirChecked"), false);
    if (s.EstiloVSCode)
        AplicarEstiloVSCode(s.ShowCaptions, s.IconPx);

}

void ToolbarProperties::ActualizarBotones()
{
    ApplyCaptionFont();
    if (kind() == ToolbarKind::UtilVinto)
        RefreshIcons();
    LayoutItems();
}

} // namespace toolbar
