#pragma once

#include "toolbar/toolbar_layout.h"
#include "toolbar/toolbar_properties.h"

#include <QWidget>

namespace toolbar {

// The widget both toolbar controls are: it shows the model's items and turns the mouse into hover,
// clicks and the control's events. Creating it is the control's initialisation; the host then gives it
// its starting values (UserControl_InitProperties) or its stored ones.
class ToolbarControl : public QWidget, private ToolbarObserver, public ToolbarProperties {
    Q_OBJECT

public:
    // Brings the control to life on its window: the stored design of this control (named by its
    // objectName) on that window, else the starting values of a new instance.
    void loadDesign(const QString& window);

signals:
    void click(const QString& BTag);
    void CheckClick(const QString& BTag, bool Checked);
    // A property was written (the host's persisted properties changed).
    void PropertyChanged(const QString& name);

protected:
    ToolbarControl(ToolbarKind kind, QWidget* parent);

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool event(QEvent* event) override;

private:
    void onLayout() override;
    void onLayoutItem(int slot) override;
    void onRepaintItem(int slot) override;
    void onCheckClick(const QString& tag, bool checked) override;
    void onClick(const QString& tag) override;
    void onPropertyChanged(const QString& name) override;

    int slotAt(QPointF pixels) const;

    ToolbarScene scene_;
    int pressedSlot_ = -1;
};

} // namespace toolbar
