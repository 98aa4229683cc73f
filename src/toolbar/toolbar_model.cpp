/*
 * Keeps a toolbar's items and settings and decides what each call, key or mouse event does to
 * them. Operations by name go through FindItem, change the slot and then tell the observer. Full
 * layouts pass through LayoutItems, which BeginUpdate and EndUpdate hold back and merge, while
 * notices about a single slot go out at once. TBarRep has a fixed number of slots and UtilVinto
 * grows; in both, items_ and boxTags_ keep the same size and the first count_ slots are in use.
 * activeIndex_ and hoverIndex_ hold a slot or -1.
 */
#include "toolbar/toolbar_model.h"

#include "core/text.h"
#include "core/vb_error.h"
#include "platform/sys/program_end.h"
#include "toolbar/item_icons.h"
#include "toolbar/toolbar_colors.h"
#include "toolbar/toolbar_units.h"

#include <array>

namespace toolbar {

namespace {

const QString Impresora = QStringLiteral("IMPRESORA");
const QString Compartir = QStringLiteral("COMPARTIR");
constexpr int Int16Max = 32767;

core::VbError overflow()
{
    return core::VbError(6, QStringLiteral("Overflow"));
}

struct ItemRow {
    const char16_t* key;
    const char16_t* caption;
    const char16_t* toolTip;
};

// The 19-item set of UtilVinto, in slot order.
constexpr std::array<ItemRow, 19> DefaultItems = {{
    {u"NUEVO", u"Nuevo", u"Crear nuevo"},
    {u"BORRAR", u"Borrar", u"Borrar actual"},
    {u"REPORTE", u"Reporte", u"Abrir reportes / impresiones"},
    {u"CONSULTAR", u"Consultar", u"Consultar"},
    {u"PLANILLA", u"Planilla", u"Abrir planilla"},
    {u"CANCELAR", u"Cancelar", u"Cancelar edicion en curso"},
    {u"GRABAR", u"Grabar", u"Grabar cambios"},
    {u"CERRAR", u"Cerrar", u"Cerrar formulario"},
    {u"CLIENTE", u"Cliente", u"Seleccionar cliente"},
    {u"PEDIDO", u"Pedido", u"Facturar desde pedido"},
    {u"REMITO", u"Remito", u"Facturar desde remito"},
    {u"CAJERO", u"Caja", u"Opciones de caja"},
    {u"UNIDADNEGOCIO", u"Unidad de Negocio", u"Unidad de negocio"},
    {u"IMPORTAR", u"Importar", u"Importar datos"},
    {u"PROCESARIA", u"Procesar con I.A.", u"Procesar con inteligencia artificial"},
    {u"PANTALLA", u"Pantalla", u"Enviar a pantalla"},
    {u"IMPRESORA", u"Impresora", u"Imprimir"},
    {u"COMPARTIR", u"Compartir", u"Compartir"},
    {u"AJUSTES", u"Ajustes", u"Ajustes"},
}};

constexpr std::array<ItemRow, 6> SampleItems = {{
    {u"FILES", u"Files", u"Explorador"},
    {u"SEARCH", u"Search", u"Busqueda"},
    {u"GIT", u"Source", u"Control de codigo"},
    {u"RUN", u"Run", u"Run y debug"},
    {u"EXT", u"Ext", u"Extensiones"},
    {u"AI", u"AI", u"Asistente"},
}};

struct FunctionKey {
    int keyCode;
    const char16_t* itemKey;
};

constexpr std::array<FunctionKey, 7> FunctionKeys = {{
    {27, u"CANCELAR"},
    {113, u"GRABAR"},
    {114, u"NUEVO"},
    {115, u"REPORTE"},
    {116, u"CONSULTAR"},
    {117, u"PLANILLA"},
    {121, u"BORRAR"},
}};

QString text(const char16_t* s)
{
    return QString::fromUtf16(s);
}

} // namespace

// Only allocates and makes no observer call: ToolbarControl passes itself as the observer while it
// is still being constructed.
ToolbarModel::ToolbarModel(ToolbarKind kind, ToolbarObserver& observer) : kind_(kind), observer_(observer)
{
    if (kind_ == ToolbarKind::TBarRep) {
        items_.resize(FixedSlots);
        boxTags_.resize(FixedSlots);
    } else {
        EnsureCapacity(18);
    }
}

void ToolbarModel::ResetSlot(int slot)
{
    // Because of at(), a slot outside the storage throws instead of writing out of bounds.
    items_.at(static_cast<std::size_t>(slot)) = ToolbarItem{};
}

void ToolbarModel::resetAllSlots()
{
    for (int i = 0; i < slotCount(); ++i)
        ResetSlot(i);
}

// Matches without regard to case or to blanks around the text. Blank text gives -1, so an item
// with an empty key is never found, and among duplicate keys the first slot wins.
int ToolbarModel::FindItem(const QString& text) const
{
    const QString wanted = core::trim(text).toUpper();
    if (wanted.isEmpty())
        return -1;
    for (int i = 0; i < count_; ++i) {
        if (items_[static_cast<std::size_t>(i)].Key.toUpper() == wanted)
            return i;
    }
    return -1;
}

// AppendItem uses this to choose which default items start visible. Of the 19 items in the
// UtilVinto set, these seven show at first and the other twelve wait for SetItemVisible.
bool ToolbarModel::IsCoreKey(const QString& text)
{
    static const QStringList core = {QStringLiteral("NUEVO"),     QStringLiteral("BORRAR"),   QStringLiteral("REPORTE"),
                                     QStringLiteral("CONSULTAR"), QStringLiteral("CANCELAR"), QStringLiteral("GRABAR"),
                                     QStringLiteral("CERRAR")};
    return core.contains(core::trim(text).toUpper());
}

bool ToolbarModel::IsItemAvailable(const QString& text) const
{
    const int i = FindItem(text);
    return i >= 0 && item(i).Visible && item(i).Enabled;
}

// For the default items the index equals their slot in DefaultItems. Some indexes have aliases:
// CAJA and CAJERO both give 11. Unknown text gives -1, which HasIcon reads as no base icon.
int ToolbarModel::BaseIconIndex(ToolbarKind kind, const QString& text)
{
    struct Row {
        const char16_t* key;
        int index;
    };
    static constexpr Row rows[] = {
        {u"NUEVO", 0},
        {u"BORRAR", 1},
        {u"REPORTE", 2},
        {u"CONSULTAR", 3},
        {u"PLANILLA", 4},
        {u"CANCELAR", 5},
        {u"GRABAR", 6},
        {u"CERRAR", 7},
        {u"CLIENTE", 8},
        {u"PEDIDO", 9},
        {u"REMITO", 10},
        {u"CAJERO", 11},
        {u"CAJA", 11},
        {u"UNIDADNEGOCIO", 12},
        {u"UNIDAD DE NEGOCIO", 12},
        {u"CAMBIAR", 12},
        {u"CHANGE", 12},
        {u"IMPORTAR", 13},
        {u"PROCESARIA", 14},
        {u"PROCESAR IA", 14},
        {u"PROCESAR CON IA", 14},
        {u"PROCESAR CON I.A.", 14},
        {u"PANTALLA", 15},
        {u"IMPRESORA", 16},
        {u"COMPARTIR", 17},
        {u"AJUSTES", 18},
    };
    const QString key = core::trim(text).toUpper();
    // This short form is accepted for TBarRep only; UtilVinto gets -1 for it.
    if (kind == ToolbarKind::TBarRep && key == u"CONSULTA")
        return 3;
    for (const Row& row : rows) {
        if (key == QStringView(row.key))
            return row.index;
    }
    return -1;
}

// Writes straight into the first five slots, relying on the constructor having allocated them for
// either kind. All five become visible, including PANTALLA, which is not a core key. Icon files
// are not looked up here.
void ToolbarModel::LoadDefaultItemsReportes()
{
    const std::array<ItemRow, 5> rows = {{
        {u"PANTALLA", u"Pantalla", u"Enviar a pantalla"},
        {u"IMPRESORA", u"Impresora", u"Imprimir"},
        {u"CONSULTAR", u"Consultar", u"Consultar"},
        {u"COMPARTIR", kind_ == ToolbarKind::TBarRep ? u"Mensaje" : u"Compartir",
         kind_ == ToolbarKind::TBarRep ? u"Mensaje" : u"Compartir"},
        {u"CERRAR", u"Cerrar", u"Cerrar formulario"},
    }};
    resetAllSlots();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        ToolbarItem& slot = items_[i];
        slot.Key = text(rows[i].key);
        slot.Caption = text(rows[i].caption);
        slot.ToolTip = text(rows[i].toolTip);
        slot.Visible = true;
        boxTags_[i] = slot.Caption;
    }
    count_ = static_cast<int>(rows.size());
    activeIndex_ = -1;
    hoverIndex_ = -1;
    LayoutItems();
}

void ToolbarModel::LoadDefaultItems()
{
    if (kind_ == ToolbarKind::TBarRep) {
        LoadDefaultItemsReportes();
        return;
    }
    // Outside an update bracket the observer sees two layouts: this call's empty bar, then the
    // full set. A caller that wants one should wrap the load in BeginUpdate and EndUpdate.
    ClearItems();
    for (const ItemRow& row : DefaultItems)
        AppendItem(text(row.key), text(row.caption), text(row.toolTip));
    activeIndex_ = -1;
    LayoutItems();
}

void ToolbarModel::LoadVSCodeSample()
{
    ClearItems();
    // Uses addItem because it makes items visible; AppendItem would hide them, as none of these
    // keys is a core key.
    for (const ItemRow& row : SampleItems)
        addItem(text(row.key), text(row.caption), text(row.toolTip), false);
}

// Empties the slots but keeps their number, and leaves boxTags_ alone, so AppendItem can still
// find captions there.
void ToolbarModel::ClearItems()
{
    resetAllSlots();
    count_ = 0;
    activeIndex_ = -1;
    hoverIndex_ = -1;
    LayoutItems();
}

// Adds an item or, when the key exists, updates it in place. An update replaces caption and
// tooltip, makes the item visible and looks its icons up again, but keeps its enabled state, badge
// and attention mark. Returns false for a blank key or a full TBarRep.
bool ToolbarModel::addItem(const QString& BTag, const QString& BCaption, const QString& BToolTip, bool bCheckable)
{
    if (core::trim(BTag).isEmpty())
        return false;
    int i = FindItem(BTag);
    const bool isNew = i < 0;
    if (isNew) {
        if (kind_ == ToolbarKind::TBarRep && count_ >= FixedSlots)
            return false;
        // The new item's slot will be count_, so that index must exist before the reference to the
        // slot is taken; growing may move the items.
        if (kind_ == ToolbarKind::UtilVinto)
            EnsureCapacity(count_);
        i = count_++;
    }
    ToolbarItem& slot = mutableItem(i);
    slot.Key = core::trim(BTag);
    slot.Caption = BCaption;
    slot.ToolTip = core::trim(BToolTip).isEmpty() ? BCaption : BToolTip;
    slot.Visible = true;
    if (isNew)
        slot.Enabled = true;
    assignItemIcons(slot, iconFilesFor(ResolveImageFolder(settings_.ImageFolder), slot.Key.toUpper()));
    LayoutItems();
    // For UtilVinto, passing false when updating an existing item also clears its tick, through
    // SetItemCheckable. TBarRep ignores the argument.
    if (kind_ == ToolbarKind::UtilVinto)
        SetItemCheckable(slot.Key, bCheckable);
    return true;
}

void ToolbarModel::RefreshIcons()
{
    const QString folder = ResolveImageFolder(settings_.ImageFolder);
    for (int i = 0; i < count_; ++i) {
        ToolbarItem& it = mutableItem(i);
        assignItemIcons(it, iconFilesFor(folder, it.Key.toUpper()));
    }
    LayoutItems();
}

void ToolbarModel::LoadIconsFromFolder(const QString& zFolder)
{
    settings_.ImageFolder = WithBackslash(zFolder);
    RefreshIcons();
}

bool ToolbarModel::SetItemIcon(const QString&, const QString&)
{
    return false;
}

void ToolbarModel::SetItemBadge(const QString& BTag, std::int32_t nCount)
{
    const int i = FindItem(BTag);
    if (i < 0)
        return;
    // Negative counts become 0, which the layout shows as no badge.
    mutableItem(i).Badge = nCount < 0 ? 0 : nCount;
    // Goes directly to the observer, so an open BeginUpdate does not delay it.
    observer_.onLayoutItem(i);
}

void ToolbarModel::SetItemAttention(const QString& BTag, bool bAttention, core::OleColor nColor)
{
    const int i = FindItem(BTag);
    if (i < 0)
        return;
    ToolbarItem& it = mutableItem(i);
    it.Attention = bAttention;
    // -1 means keep the colour the item already has.
    if (nColor != -1)
        it.AttentionColor = nColor;
    observer_.onLayoutItem(i);
}

bool ToolbarModel::ItemAttention(const QString& BTag) const
{
    const int i = FindItem(BTag);
    return i >= 0 && item(i).Attention;
}

void ToolbarModel::SetItemAviso(const QString& BTag, bool bAviso, core::OleColor nColor)
{
    SetItemAttention(BTag, bAviso, nColor);
}

bool ToolbarModel::ItemAviso(const QString& BTag) const
{
    return ItemAttention(BTag);
}

void ToolbarModel::SetItemVisible(const QString& BTag, bool bVisible)
{
    const int i = FindItem(BTag);
    // An unchanged state returns early and saves a full layout. Visibility needs one because the
    // other items move to fill or make room.
    if (i < 0 || item(i).Visible == bVisible)
        return;
    mutableItem(i).Visible = bVisible;
    if (!bVisible && activeIndex_ == i)
        activeIndex_ = -1;
    LayoutItems();
}

bool ToolbarModel::ItemVisible(const QString& BTag) const
{
    const int i = FindItem(BTag);
    return i >= 0 && item(i).Visible;
}

void ToolbarModel::SetItemEnabled(const QString& BTag, bool bEnabled)
{
    const int i = FindItem(BTag);
    if (i < 0 || item(i).Enabled == bEnabled)
        return;
    mutableItem(i).Enabled = bEnabled;
    // A disabled item must not stay highlighted, so it gives up both the active and the hover
    // place.
    if (!bEnabled) {
        if (activeIndex_ == i)
            activeIndex_ = -1;
        if (hoverIndex_ == i)
            hoverIndex_ = -1;
    }
    RepaintItem(i);
}

bool ToolbarModel::ItemEnabled(const QString& BTag) const
{
    const int i = FindItem(BTag);
    return i >= 0 && item(i).Enabled;
}

// Marks an item as active without raising a click. Unknown, hidden or disabled items leave the
// current one unchanged.
void ToolbarModel::SetActive(const QString& BTag)
{
    const int i = FindItem(BTag);
    if (i < 0 || !item(i).Visible || !item(i).Enabled)
        return;
    activeIndex_ = i;
    LayoutItems();
}

// Translates a key code into a click on the matching item. It notifies the observer directly
// rather than through ItemClick, so no check box toggles, the active item stays, and an exception
// from the handler reaches the caller.
void ToolbarModel::KeyAnalisis(int KeyCode)
{
    QString key;
    for (const FunctionKey& f : FunctionKeys) {
        if (f.keyCode == KeyCode)
            key = text(f.itemKey);
    }
    if (key.isEmpty())
        return;
    if (!IsItemAvailable(key)) {
        // Code 27 falls back to CERRAR when CANCELAR is hidden, disabled or absent. For the other
        // codes an unavailable item ends the call.
        if (KeyCode != 27 || !IsItemAvailable(QStringLiteral("CERRAR")))
            return;
        key = QStringLiteral("CERRAR");
    }
    observer_.onClick(key);
}

// Returns references to where the flags of an item live, so callers can read or write without
// knowing the place. IMPRESORA and COMPARTIR keep theirs in the settings, which is why resetting
// the slots does not clear them; other items keep their own.
ToolbarModel::CheckFlags ToolbarModel::checkFlags(int slot)
{
    ToolbarItem& it = mutableItem(slot);
    const QString k = it.Key.toUpper();
    if (k == Impresora)
        return {settings_.ImpresoraCheckable, settings_.ImpresoraChecked};
    if (k == Compartir)
        return {settings_.CompartirCheckable, settings_.CompartirChecked};
    return {it.Checkable, it.Checked};
}

bool ToolbarModel::ItemCheckableAt(int slot) const
{
    // The cast is needed because checkFlags hands out writable references; this getter only reads
    // through them.
    return inItems(slot) && const_cast<ToolbarModel*>(this)->checkFlags(slot).checkable;
}

bool ToolbarModel::ItemCheckedAt(int slot) const
{
    return inItems(slot) && const_cast<ToolbarModel*>(this)->checkFlags(slot).checked;
}

void ToolbarModel::SetItemCheckedAt(int slot, bool value)
{
    if (inItems(slot))
        checkFlags(slot).checked = value;
}

bool ToolbarModel::isEnabledForPaint(int slot) const
{
    return inItems(slot) && item(slot).Enabled && settings_.Enabled;
}

void ToolbarModel::SetItemCheckable(const QString& BTag, bool bCheckable)
{
    const int i = FindItem(BTag);
    if (i < 0)
        return;
    const CheckFlags flags = checkFlags(i);
    flags.checkable = bCheckable;
    // An item that is no longer checkable loses its tick, so it starts unticked if it is made
    // checkable again.
    if (!bCheckable)
        flags.checked = false;
    RepaintItem(i);
}

bool ToolbarModel::ItemCheckable(const QString& BTag) const
{
    return ItemCheckableAt(FindItem(BTag));
}

void ToolbarModel::SetItemChecked(const QString& BTag, bool bChecked)
{
    const int i = FindItem(BTag);
    // Also covers an unknown key, whose slot is -1.
    if (!ItemCheckableAt(i))
        return;
    SetItemCheckedAt(i, bChecked);
    RepaintItem(i);
}

bool ToolbarModel::ItemChecked(const QString& BTag) const
{
    return ItemCheckedAt(FindItem(BTag));
}

// Makes sure slot n exists. Here n and capacity are highest indexes, not counts, hence the - 1 and
// + 1 around the sizes.
void ToolbarModel::EnsureCapacity(int n)
{
    if (n < 0)
        return;
    const int capacity = slotCount() - 1;
    int grown;
    if (capacity > 0) {
        if (n <= capacity)
            return;
        grown = capacity;
        while (grown < n) {
            // Capacity grows 18, 37, 75 and so on: asking for slot 19 gives 38 slots. From 18 the
            // last allowed step is 19455, as the next, 38911, throws. The throw comes before
            // resizing, so storage is left as it was.
            grown = grown * 2 + 1;
            if (grown > Int16Max)
                throw overflow();
        }
    } else {
        grown = n > 18 ? n : 18;
    }
    // Existing slots keep their contents; the new ones start reset.
    items_.resize(static_cast<std::size_t>(grown) + 1);
    boxTags_.resize(static_cast<std::size_t>(grown) + 1);
}

// Adds at the end without looking for a duplicate key or asking for a layout; LoadDefaultItems
// does that once after its loop. A full TBarRep drops the item silently.
void ToolbarModel::AppendItem(const QString& key, const QString& caption, const QString& toolTip)
{
    if (kind_ == ToolbarKind::TBarRep) {
        if (count_ >= FixedSlots)
            return;
    } else {
        EnsureCapacity(count_);
    }
    const int i = count_++;
    QString& tag = boxTags_.at(static_cast<std::size_t>(i));
    const QString left = core::trim(tag);
    ToolbarItem& it = mutableItem(i);
    it.Key = key;
    // A box tag already stored for this slot, if not blank, supplies the caption. The tag then
    // takes the passed caption, ready for the next append here.
    it.Caption = left.isEmpty() ? caption : left;
    it.ToolTip = toolTip;
    it.Visible = IsCoreKey(key);
    it.Enabled = true;
    it.Badge = 0;
    tag = caption;
}

void ToolbarModel::EnsureDefaultItems()
{
    if (count_ > 0)
        return;
    if (kind_ == ToolbarKind::TBarRep)
        LoadDefaultItemsReportes();
    else
        LoadDefaultItems();
}

// Brackets nest, and each needs its own EndUpdate, or layouts stay held back.
void ToolbarModel::BeginUpdate()
{
    if (updateDepth_ >= Int16Max)
        throw overflow();
    ++updateDepth_;
}

void ToolbarModel::EndUpdate()
{
    // A surplus EndUpdate leaves the depth at 0, so it cannot upset a later bracket.
    if (updateDepth_ > 0)
        --updateDepth_;
    // Only the outermost EndUpdate lays out, and only if something asked: two addItem calls inside
    // a bracket cause one layout.
    if (updateDepth_ == 0 && layoutPending_) {
        layoutPending_ = false;
        LayoutItems();
    }
}

void ToolbarModel::LayoutItems()
{
    if (updateDepth_ >= 1) {
        layoutPending_ = true;
        return;
    }
    observer_.onLayout();
}

void ToolbarModel::RepaintItem(int slot)
{
    // Hidden items have nothing to repaint. The check also lets callers pass -1 for no item, as
    // SetHoverItem does with the old slot.
    if (inItems(slot) && item(slot).Visible)
        observer_.onRepaintItem(slot);
}

// Puts every setting at its starting value and then loads the default items of the kind. Colours
// and items each request a layout, so the observer may be called several times unless an update is
// open.
void ToolbarModel::InitProperties(int contextStyle, float iconSizeTwips)
{
    const bool rep = kind_ == ToolbarKind::TBarRep;
    if (!rep)
        EnsureCapacity(18);
    ToolbarSettings& s = settings_;
    s.ItemHeight = rep ? 840 : 520;
    s.ItemGap = rep ? 120 : 0;
    s.TopOffset = 10;
    s.GroupGap = 0;
    s.GroupBreakAfterTag.clear();
    s.IconPx = 42;
    s.IconSize = iconSizeTwips;
    s.ShowCaptions = true;
    s.SoloTitulo = false;
    s.Horizontal = false;
    s.AutoOrientacion = true;
    activeIndex_ = -1;
    hoverIndex_ = -1;
    ApplyColorStyle(NormalizeStyle(contextStyle));
    s.ImageFolder.clear();
    s.DebugMode = false;
    s.EstiloVSCode = false;
    s.Enabled = true;
    // Only UtilVinto starts with a checkable IMPRESORA. The loaders below do not touch these four
    // flags, so setting them first is enough.
    s.ImpresoraCheckable = !rep;
    s.ImpresoraChecked = false;
    s.CompartirCheckable = false;
    s.CompartirChecked = false;
    if (rep)
        LoadDefaultItemsReportes();
    else
        LoadDefaultItems();
}

// Replaces all three colours, so any set individually must be applied after the style.
void ToolbarModel::ApplyColorStyle(int nStyle)
{
    settings_.Style = NormalizeStyle(nStyle);
    const StyleColors colours = styleColors(settings_.Style);
    settings_.NormalBackColor = colours.normalBack;
    settings_.ActiveBackColor = colours.activeBack;
    settings_.ActiveBarColor = colours.activeBar;
    LayoutItems();
}

// Switches to the dark preset but leaves the Style number alone, so the title-only fallbacks below
// still take their colours from that style. The second argument is unused.
void ToolbarModel::AplicarEstiloVSCode(bool MostrarTitulos, int)
{
    ToolbarSettings& s = settings_;
    s.EstiloVSCode = true;
    s.Horizontal = false;
    s.ShowCaptions = MostrarTitulos;
    s.IconPx = 42;
    s.IconSize = PxToTwips(42);
    if (MostrarTitulos)
        s.ItemHeight = kind_ == ToolbarKind::TBarRep ? 840 : 520;
    else
        s.ItemHeight = 600;
    s.ItemGap = 0;
    const StyleColors dark = darkPresetColors();
    s.NormalBackColor = dark.normalBack;
    s.ActiveBackColor = dark.activeBack;
    s.ActiveBarColor = dark.activeBar;
    LayoutItems();
}

core::OleColor ToolbarModel::BarBackColor() const
{
    // In title-only mode a light background gives way to the style's own: white under style 2
    // becomes rgb(42, 42, 42).
    if (settings_.SoloTitulo && IsLightColor(settings_.NormalBackColor))
        return styleColors(settings_.Style).normalBack;
    return settings_.NormalBackColor;
}

// Outside title-only mode this equals the normal background. In that mode, one light colour of the
// two is enough to use the style's active colour.
core::OleColor ToolbarModel::HighlightBackColor() const
{
    if (!settings_.SoloTitulo)
        return settings_.NormalBackColor;
    if (IsLightColor(settings_.NormalBackColor) || IsLightColor(settings_.ActiveBackColor))
        return styleColors(settings_.Style).activeBack;
    return settings_.ActiveBackColor;
}

core::OleColor ToolbarModel::ControlBackColor() const
{
    return kind_ == ToolbarKind::TBarRep ? settings_.NormalBackColor : BarBackColor();
}

core::OleColor ToolbarModel::SeparatorColor() const
{
    // Slightly lighter than the control's background: a component of 42 becomes 70.
    return ShiftColor(ControlBackColor(), 28);
}

bool ToolbarModel::HasIcon(int slot) const
{
    if (!inItems(slot))
        return false;
    return item(slot).HasCustomPicture || BaseIconIndex(kind_, item(slot).Key) >= 0;
}

void ToolbarModel::MouseMoveOver(int slot)
{
    SetHoverItem(inItems(slot) && item(slot).Visible && item(slot).Enabled ? slot : -1);
}

void ToolbarModel::SetHoverItem(int slot)
{
    // A disabled control or a slot out of range counts as no hover.
    if (!settings_.Enabled || slot < -1 || slot >= count_)
        slot = -1;
    // Mouse moves within one item end here and cause no repaint.
    if (slot == hoverIndex_)
        return;
    const int old = hoverIndex_;
    // Set before the repaints, since the observer rebuilds looks from the model's current state.
    hoverIndex_ = slot;
    RepaintItem(old);
    RepaintItem(slot);
}

// The two kinds identify a clicked item differently: TBarRep by its caption as written, UtilVinto
// by its key in upper case.
QString ToolbarModel::clickText(int slot) const
{
    return kind_ == ToolbarKind::TBarRep ? item(slot).Caption : item(slot).Key.toUpper();
}

// Carries out a click in a fixed order: toggle and report the check box, move the active mark,
// then report the click. Handlers of the click therefore see the new checked and active state.
// Disabled or hidden items do nothing.
void ToolbarModel::ItemClick(int slot)
{
    if (!settings_.Enabled || !inItems(slot) || !item(slot).Visible || !item(slot).Enabled)
        return;
    if (ItemCheckableAt(slot)) {
        const bool state = !ItemCheckedAt(slot);
        SetItemCheckedAt(slot, state);
        // Reports the caption for both kinds, unlike the click below. It runs outside the try
        // block, so an exception from this notice reaches the caller.
        observer_.onCheckClick(item(slot).Caption, state);
    }
    const QString tag = clickText(slot);
    const int old = activeIndex_;
    activeIndex_ = slot;
    if (old != slot)
        RepaintItem(old);
    RepaintItem(slot);
    try {
        observer_.onClick(tag);
    } catch (const sys::ProgramEnded&) {
        throw;
    } catch (...) {
        // A failing click handler counts as a done click.
    }
}

void ToolbarModel::LostFocus()
{
    // Both highlights go when focus leaves, and one layout refreshes whichever items carried them.
    hoverIndex_ = -1;
    activeIndex_ = -1;
    LayoutItems();
}

} // namespace toolbar
