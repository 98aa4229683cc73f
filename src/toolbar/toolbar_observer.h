#pragma once

#include <QString>

namespace toolbar {

// What the item model tells whoever shows it: what to lay out or repaint, and the control's events.
class ToolbarObserver {
public:
    virtual ~ToolbarObserver() = default;

    // A relayout of the whole bar that was not held back by BeginUpdate.
    virtual void onLayout() = 0;
    virtual void onLayoutItem(int slot) = 0;
    virtual void onRepaintItem(int slot) = 0;

    virtual void onCheckClick(const QString& tag, bool checked) = 0;
    virtual void onClick(const QString& tag) = 0;
    virtual void onPropertyChanged(const QString& name) = 0;
};

} // namespace toolbar
