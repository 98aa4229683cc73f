#pragma once

#include "forms/themed_toolbar.h"
#include "toolbar/toolbar_control.h"

// The growable toolbar: slots grow on demand, items can be checkable and carry attention marks, and a
// title-only mode shows text tiles; its click names the item's key in upper case. The form theme finds
// it on its window by its class name and themes it.
class UtilVinto : public toolbar::ToolbarControl, public forms::ThemedToolbar {
    Q_OBJECT

public:
    explicit UtilVinto(QWidget* parent = nullptr);

    bool AddItem(const QString& BTag, const QString& BCaption, const QString& BToolTip = {}, bool bCheckable = false);

    void LetTheme(int value) override { ToolbarProperties::LetTheme(value); }
    void ApplyColorStyle(int nStyle) override { ToolbarModel::ApplyColorStyle(nStyle); }

    using ToolbarModel::ItemAttention;
    using ToolbarModel::ItemAviso;
    using ToolbarModel::ItemCheckable;
    using ToolbarModel::ItemChecked;
    using ToolbarModel::SetItemAttention;
    using ToolbarModel::SetItemAviso;
    using ToolbarModel::SetItemCheckable;
    using ToolbarModel::SetItemChecked;

    using ToolbarProperties::ButtonGap;
    using ToolbarProperties::LetButtonGap;
    using ToolbarProperties::LetSeparacionBotones;
    using ToolbarProperties::LetSoloTitulo;
    using ToolbarProperties::SeparacionBotones;
    using ToolbarProperties::SoloTitulo;
};
