/*
 * Joins the toolbar model to a Qt widget. Model changes arrive through the observer callbacks,
 * which rebuild scene_ in twips and schedule a repaint. Painting and hit testing read that same
 * scene, so a click is matched against the last layout. Mouse input becomes a slot number for the
 * model, whose answers leave as signals.
 */
#include "toolbar/toolbar_control.h"

#include "toolbar/property_store.h"
#include "toolbar/qt_text_measure.h"
#include "toolbar/scene_painter.h"
#include "toolbar/toolbar_units.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace toolbar {

// ToolbarObserver is declared before ToolbarProperties among the bases, so it already exists when
// the model takes this reference.
ToolbarControl::ToolbarControl(ToolbarKind kind, QWidget* parent)
    : QWidget(parent), ToolbarProperties(kind, static_cast<ToolbarObserver&>(*this))
{
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    ApplyCaptionFont();
    LayoutItems();
}

void ToolbarControl::loadDesign(const QString& window)
{
    // The object name is the lookup key, so it must be set before this call.
    if (const std::optional<PropertyStore> stored = PropertyStore::design(window, objectName()))
        UserControl_ReadProperties(*stored);
    else
        UserControl_InitProperties();
}

void ToolbarControl::onLayout()
{
    scene_ = toolbar::LayoutItems(*this, toTwips(size()), QtTextMeasure());
    update();
}

void ToolbarControl::onLayoutItem(int)
{
    // A scene item holds its look and picture, so a change to one slot also needs the scene
    // rebuilt.
    onLayout();
}

void ToolbarControl::onRepaintItem(int)
{
    onLayout();
}

void ToolbarControl::onCheckClick(const QString& tag, bool checked)
{
    emit CheckClick(tag, checked);
}

void ToolbarControl::onClick(const QString& tag)
{
    emit click(tag);
}

void ToolbarControl::onPropertyChanged(const QString& name)
{
    emit PropertyChanged(name);
}

void ToolbarControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintScene(painter, scene_);
}

void ToolbarControl::resizeEvent(QResizeEvent*)
{
    LayoutItems();
}

int ToolbarControl::slotAt(QPointF pixels) const
{
    return itemAt(scene_, toTwips(pixels));
}

void ToolbarControl::mouseMoveEvent(QMouseEvent* event)
{
    MouseMoveOver(slotAt(event->position()));
}

void ToolbarControl::mousePressEvent(QMouseEvent* event)
{
    pressedSlot_ = event->button() == Qt::LeftButton ? slotAt(event->position()) : -1;
}

void ToolbarControl::mouseReleaseEvent(QMouseEvent* event)
{
    // Cleared before ItemClick, because click handlers run inside that call.
    const int pressed = pressedSlot_;
    pressedSlot_ = -1;
    // A click needs the left button pressed and released on the same slot; moving off before
    // release cancels it.
    if (event->button() == Qt::LeftButton && pressed >= 0 && slotAt(event->position()) == pressed)
        ItemClick(pressed);
}

void ToolbarControl::focusOutEvent(QFocusEvent*)
{
    LostFocus();
}

bool ToolbarControl::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const int slot = slotAt(help->pos());
        const QString tip = slot >= 0 ? item(slot).ToolTip : QString();
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, this);
        return true;
    }
    return QWidget::event(event);
}

} // namespace toolbar
