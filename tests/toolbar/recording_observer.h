/*
 * Turns the callbacks of a toolbar model into lines of a string list, so that a test can compare
 * both what was asked for and in which order. A test creates the observer, passes it by reference
 * to the model, acts on the model and then reads the list. The model subclass adds no behaviour
 * and only opens members to the tests.
 */
#pragma once

#include "toolbar/toolbar_model.h"
#include "toolbar/toolbar_observer.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace toolbar::testing {

// Records what the model asks for, in order, as short lines ("layout", "repaint 2", "click Pantalla").
class RecordingObserver : public ToolbarObserver {
public:
    void onLayout() override { log << QStringLiteral("layout"); }
    void onLayoutItem(int slot) override { log << QStringLiteral("layoutItem %1").arg(slot); }
    void onRepaintItem(int slot) override { log << QStringLiteral("repaint %1").arg(slot); }
    void onCheckClick(const QString& tag, bool checked) override
    {
        // Both values go into one arg call, so a percent sign and digit inside the tag are not
        // taken for a placeholder.
        log << QStringLiteral("checkClick %1 %2").arg(tag, checked ? u"True" : u"False");
    }
    void onClick(const QString& tag) override { log << QStringLiteral("click ") + tag; }
    void onPropertyChanged(const QString& name) override { log << QStringLiteral("changed ") + name; }

    // Emptying the log here lets the next comparison see only the callbacks that come after this
    // call.
    QStringList takeLog()
    {
        QStringList out = log;
        log.clear();
        return out;
    }
    // The count compares whole entries, so "layoutItem 0" is not counted as a layout.
    int layouts() const { return static_cast<int>(log.count(QStringLiteral("layout"))); }

    QStringList log;
};

// The model with the members that only one control makes public opened for tests.
class TestModel : public ToolbarModel {
public:
    TestModel(ToolbarKind kind, ToolbarObserver& observer) : ToolbarModel(kind, observer) {}

    // A using declaration keeps a member's name, so the lower-case addItem needs this forwarder,
    // which also supplies the defaults.
    bool AddItem(const QString& tag, const QString& caption, const QString& toolTip = {}, bool checkable = false)
    {
        return addItem(tag, caption, toolTip, checkable);
    }
    using ToolbarModel::AppendItem;
    using ToolbarModel::Capacity;
    using ToolbarModel::EnsureCapacity;
    using ToolbarModel::EnsureDefaultItems;
    using ToolbarModel::InitProperties;
    using ToolbarModel::ItemAttention;
    using ToolbarModel::ItemCheckable;
    using ToolbarModel::ItemChecked;
    using ToolbarModel::mutableItem;
    using ToolbarModel::mutableSettings;
    using ToolbarModel::SetItemAttention;
    using ToolbarModel::SetItemCheckable;
    using ToolbarModel::SetItemChecked;
};

} // namespace toolbar::testing
