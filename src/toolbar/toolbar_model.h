#pragma once

#include "core/ole_color.h"
#include "toolbar/toolbar_item.h"
#include "toolbar/toolbar_kind.h"
#include "toolbar/toolbar_observer.h"
#include "toolbar/toolbar_settings.h"

#include <QString>

#include <vector>

namespace toolbar {

// The item model both toolbar controls share: the item slots, the control-wide item state, the item
// operations, the mouse state and the colour style. Widget-free; it tells its observer what to lay out,
// repaint and raise. Members named as the controls' interface; those only one control has are protected
// here and made public by that control.
class ToolbarModel {
public:
    static constexpr int FixedSlots = 19;

    ToolbarModel(ToolbarKind kind, ToolbarObserver& observer);
    virtual ~ToolbarModel() = default;
    ToolbarModel(const ToolbarModel&) = delete;
    ToolbarModel& operator=(const ToolbarModel&) = delete;

    ToolbarKind kind() const { return kind_; }
    int Count() const { return count_; }
    int ActiveIndex() const { return activeIndex_; }
    int HoverIndex() const { return hoverIndex_; }
    int UpdateDepth() const { return updateDepth_; }
    bool LayoutPending() const { return layoutPending_; }
    // Slots whose item controls exist: 19 for TBarRep, Capacity + 1 for UtilVinto.
    int slotCount() const { return static_cast<int>(items_.size()); }
    const ToolbarItem& item(int slot) const { return items_.at(static_cast<std::size_t>(slot)); }
    const ToolbarSettings& settings() const { return settings_; }

    // Item operations.
    void LoadDefaultItems();
    void LoadDefaultItemsReportes();
    void ClearItems();
    bool SetItemIcon(const QString& BTag, const QString& zFile);
    void SetItemBadge(const QString& BTag, std::int32_t nCount);
    void SetItemVisible(const QString& BTag, bool bVisible);
    bool ItemVisible(const QString& BTag) const;
    void SetItemEnabled(const QString& BTag, bool bEnabled);
    bool ItemEnabled(const QString& BTag) const;
    void SetActive(const QString& BTag);
    // Windows virtual-key code; raises click for the function keys of the toolbar.
    void KeyAnalisis(int KeyCode);
    void LoadVSCodeSample();
    void LoadIconsFromFolder(const QString& zFolder);
    void RefreshIcons();

    void BeginUpdate();
    void EndUpdate();
    // BeginUpdate for its lifetime: the relayouts asked for meanwhile run once when it ends.
    class UpdateScope {
    public:
        explicit UpdateScope(ToolbarModel& model) : model_(model) { model_.BeginUpdate(); }
        ~UpdateScope() { model_.EndUpdate(); }
        UpdateScope(const UpdateScope&) = delete;
        UpdateScope& operator=(const UpdateScope&) = delete;

    private:
        ToolbarModel& model_;
    };

    // Colour style (1..5, anything else 2) and the dark preset.
    void ApplyColorStyle(int nStyle);
    void AplicarEstiloVSCode(bool MostrarTitulos = true, int TamIconoPx = 32);

    // Mouse: the mouse moved over an item (-1: over the background), the hovered item, a click on an item.
    void MouseMoveOver(int slot);
    void SetHoverItem(int slot);
    void ItemClick(int slot);
    // The control lost the focus.
    void LostFocus();

    int FindItem(const QString& text) const;
    static bool IsCoreKey(const QString& text);
    bool IsItemAvailable(const QString& text) const;
    static int BaseIconIndex(ToolbarKind kind, const QString& text);

    // The check ability and state of a slot's key: IMPRESORA and COMPARTIR through the control-wide flags,
    // other keys through the item's own (which only UtilVinto sets).
    bool ItemCheckableAt(int slot) const;
    bool ItemCheckedAt(int slot) const;
    // The item and the control-wide Enabled both True.
    bool isEnabledForPaint(int slot) const;
    // The item shows an icon: its own picture, or a key with a base icon.
    bool HasIcon(int slot) const;

    // The control's own back colour (TBarRep NormalBackColor, UtilVinto BarBackColor).
    core::OleColor ControlBackColor() const;
    core::OleColor BarBackColor() const;
    core::OleColor HighlightBackColor() const;
    core::OleColor SeparatorColor() const;

    // The font of the item captions (the settings file's choice).
    const QString& captionFontName() const { return captionFontName_; }
    void setCaptionFontName(const QString& name) { captionFontName_ = name; }

protected:
    bool addItem(const QString& BTag, const QString& BCaption, const QString& BToolTip, bool bCheckable);

    // UtilVinto only.
    void SetItemAttention(const QString& BTag, bool bAttention, core::OleColor nColor = -1);
    bool ItemAttention(const QString& BTag) const;
    void SetItemAviso(const QString& BTag, bool bAviso, core::OleColor nColor = -1);
    bool ItemAviso(const QString& BTag) const;
    void SetItemCheckable(const QString& BTag, bool bCheckable);
    bool ItemCheckable(const QString& BTag) const;
    void SetItemChecked(const QString& BTag, bool bChecked);
    bool ItemChecked(const QString& BTag) const;
    int Capacity() const { return kind_ == ToolbarKind::UtilVinto ? slotCount() - 1 : 0; }
    void EnsureCapacity(int n);

    void AppendItem(const QString& key, const QString& caption, const QString& toolTip);
    void EnsureDefaultItems();
    void SetItemCheckedAt(int slot, bool value);
    // The starting values of a new instance; IconSize from the screen's twips per pixel.
    void InitProperties(int contextStyle, float iconSizeTwips);

    // A relayout of the whole bar, held back while an update is open.
    void LayoutItems();
    void RepaintItem(int slot);

    ToolbarSettings& mutableSettings() { return settings_; }
    ToolbarItem& mutableItem(int slot) { return items_.at(static_cast<std::size_t>(slot)); }
    ToolbarObserver& observer() { return observer_; }
    void clearHover() { hoverIndex_ = -1; }

private:
    void ResetSlot(int slot);
    void resetAllSlots();
    bool inItems(int slot) const { return slot >= 0 && slot < count_; }
    // Where the check ability and state of a slot's key live.
    struct CheckFlags {
        bool& checkable;
        bool& checked;
    };
    CheckFlags checkFlags(int slot);
    QString clickText(int slot) const;

    ToolbarKind kind_;
    ToolbarObserver& observer_;
    std::vector<ToolbarItem> items_;
    // The tag text of each item box: survives slot resets and carries a caption into a later AppendItem.
    std::vector<QString> boxTags_;
    ToolbarSettings settings_;
    int count_ = 0;
    int activeIndex_ = -1;
    int hoverIndex_ = -1;
    int updateDepth_ = 0;
    bool layoutPending_ = false;
    QString captionFontName_ = QStringLiteral("Segoe UI");
};

} // namespace toolbar
