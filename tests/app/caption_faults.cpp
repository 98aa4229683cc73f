/*
 * Judges whether a window's captions can be read from font metrics, style rectangles and the
 * widget tree, without rendering anything. Each visible child widget is turned into zero or more
 * Caption records, whose rectangles are in the control's own coordinates and are moved to window
 * coordinates for comparisons between widgets. A caption is compared with its own room first, then
 * with what its containers let show, then with the controls stacked above it; a fault in either of
 * the first two ends the work on that caption. Sizes are read as they stand, so the window must be
 * laid out before the call.
 */
#include "caption_faults.h"

#include "forms/caption_fit.h"

#include "toolbar/caption_fit.h"
#include "toolbar/qt_text_measure.h"
#include "toolbar/toolbar_control.h"
#include "toolbar/toolbar_layout.h"
#include "toolbar/toolbar_units.h"

#include "core/text.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolButton>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The line box and the ink are kept apart because another control may overlap the blank part of a
// line without hiding a letter.
struct Caption {
    QWidget* control;
    QString text;
    QRect room;  // where the control may draw it, in its own coordinates
    QRect drawn; // where it is drawn: the text's advance and line height
    QRect ink;   // the pixels its letters mark
};

// An unnamed control is reported by its class, for example as QLabel.
QString nameOf(const QWidget& control)
{
    return control.objectName().isEmpty() ? QString::fromLatin1(control.metaObject()->className())
                                          : control.objectName();
}

// The size is never shrunk to the room: a 120 px text centred in a 100 px room starts 10 px left
// of it, and that overhang is what the room test finds.
Caption placed(QWidget& control, const QString& text, const QRect& room, Qt::Alignment alignment)
{
    const QFontMetrics metrics(control.font());
    const QSize size(metrics.horizontalAdvance(text), metrics.height());
    const QRect drawn = QStyle::alignedRect(Qt::LeftToRight, alignment, size, room);
    // The tight rectangle is measured from the baseline, with negative y above it, so the ascent
    // is added: with a line top of 4 and an ascent of 12, a letter top at -9 lands at 7.
    return {&control, text, room, drawn,
            metrics.tightBoundingRect(text).translated(drawn.left(), drawn.top() + metrics.ascent())};
}

std::vector<Caption> captionsOf(QWidget& control)
{
    if (auto* label = qobject_cast<QLabel*>(&control)) {
        // The text is measured as a single line, which would make a wrapped label look too wide,
        // so those are left out.
        if (label->text().isEmpty() || label->wordWrap())
            return {};
        // Qt reads an ampersand as a shortcut mark only in a label that has a buddy.
        const QString text = label->buddy() ? forms::shownCaption(label->text()) : label->text();
        // QLabel's indent is negative when unset and counts as zero here. A margin of 2 and an
        // indent of 4 take 6 px off each side.
        const int inset = label->margin() + std::max(label->indent(), 0);
        return {placed(control, text, label->contentsRect().adjusted(inset, 0, -inset, 0), label->alignment())};
    }
    if (auto* button = qobject_cast<QAbstractButton*>(&control)) {
        const QString text = forms::shownCaption(button->text()).trimmed();
        if (text.isEmpty())
            return {};
        if (auto* tool = qobject_cast<QToolButton*>(button)) {
            if (!forms::showsCaption(*tool))
                return {};
            // A 60 px wide button leaves 54 px for its text.
            return {placed(control, text, control.rect().adjusted(3, 0, -3, 0), Qt::AlignCenter)};
        }
        QStyleOptionButton option;
        // initFrom fills in the general widget state but no button text, so the text is set
        // separately, shortcut mark included.
        option.initFrom(button);
        option.text = button->text();
        const bool check = qobject_cast<QCheckBox*>(button) != nullptr;
        const bool radio = qobject_cast<QRadioButton*>(button) != nullptr;
        // For check boxes and radio buttons the contents rectangle leaves out the indicator,
        // beside which the text starts at the left; a push button centres its text.
        const QStyle::SubElement room = check ? QStyle::SE_CheckBoxContents
            : radio                           ? QStyle::SE_RadioButtonContents
                                              : QStyle::SE_PushButtonContents;
        const QRect contents = control.style()->subElementRect(room, &option, &control);
        return {placed(control, text, contents, check || radio ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter)};
    }
    if (auto* bar = dynamic_cast<toolbar::ToolbarControl*>(&control)) {
        std::vector<Caption> items;
        // The items are laid out afresh for the control's present size, in twips, and their
        // caption boxes are converted back to pixels below.
        const toolbar::ToolbarScene scene =
            toolbar::LayoutItems(*bar, toolbar::toTwips(control.size()), toolbar::QtTextMeasure());
        for (const toolbar::ItemScene& item : scene.items) {
            const QString text = core::trim(bar->item(item.slot).Caption);
            if (text.isEmpty())
                continue;
            const QRect box = toolbar::toPixels(item.caption);
            // A caption cut short shows a shorter text: its room is then narrower than what it needs.
            const bool whole = item.captionShown && item.captionText == toolbar::withNoBreakSpaces(text);
            // An empty room cannot contain the box, so a shortened or hidden caption fails the
            // room test with a width of 0.
            items.push_back({&control, text, whole ? box : QRect(), box, box});
        }
        return items;
    }
    return {};
}

// The part of the control its containers let show, in window coordinates.
QRegion shownPart(const QWidget& control, const QWidget& window)
{
    QRegion part(QRect(control.mapTo(&window, QPoint(0, 0)), control.size()));
    // The walk starts at the control itself so that its own mask counts too, then narrows the
    // region parent by parent.
    for (const QWidget* w = &control; w && w != &window; w = w->parentWidget()) {
        const QPoint origin = w->mapTo(&window, QPoint(0, 0));
        QRegion own(QRect(origin, w->size()));
        // An empty mask means that none is set; intersecting with it would leave nothing.
        if (!w->mask().isEmpty())
            own &= w->mask().translated(origin);
        part &= own;
    }
    return part;
}

// The control's ancestor (or itself) that is a child of `common`.
const QWidget* childOf(const QWidget* common, const QWidget* control)
{
    // `common` must be a true ancestor, or the climb would run past the topmost parent to null;
    // stackedAbove makes sure of that before calling.
    while (control->parentWidget() != common)
        control = control->parentWidget();
    return control;
}

// Qt paints later siblings over earlier ones, so the two branches under the nearest common
// ancestor are compared by their place in its child list: index 3 lies above index 1.
bool stackedAbove(const QWidget& upper, const QWidget& lower)
{
    const QWidget* common = upper.parentWidget();
    while (common && !common->isAncestorOf(&lower))
        common = common->parentWidget();
    if (!common)
        return false;
    const QObjectList& order = common->children();
    return order.indexOf(childOf(common, &upper)) > order.indexOf(childOf(common, &lower));
}

// A control that draws over the area it covers: one without shown controls of its own, or with a background.
bool drawsOver(const QWidget& w, const QWidget& window)
{
    // A filled background hides what is beneath it even between the inner controls.
    if (w.autoFillBackground())
        return true;
    for (const QObject* child : w.children()) {
        const auto* inner = qobject_cast<const QWidget*>(child);
        // A container with a shown child is passed over because that child is tested in its own
        // right.
        if (inner && !inner->isWindow() && inner->isVisibleTo(&window))
            return false;
    }
    return true;
}

// What of the window the control hides: a label without a background only where its text is drawn.
QRegion hiddenBy(QWidget& control, const QWidget& window)
{
    const QRegion shown = shownPart(control, window);
    if (!qobject_cast<QLabel*>(&control) || control.autoFillBackground())
        return shown;
    QRegion text;
    // An empty label yields no caption, so its region stays empty and it hides nothing.
    for (const Caption& caption : captionsOf(control))
        text += caption.ink.translated(control.mapTo(&window, QPoint(0, 0)));
    return shown & text;
}

} // namespace

QStringList captionFaults(QWidget& window)
{
    QStringList faults;
    const QList<QWidget*> controls = window.findChildren<QWidget*>();
    for (QWidget* control : controls) {
        // isVisibleTo tells whether the control would show if the window did, so the window itself
        // may still be hidden.
        if (control->isWindow() || !control->isVisibleTo(&window))
            continue;
        for (const Caption& caption : captionsOf(*control)) {
            const QString name = nameOf(*control) + u" \""_s + caption.text + u'"';
            // Height counts as well, so a caption can be reported although the two widths in the
            // message fit.
            if (!caption.room.contains(caption.drawn)) {
                faults << name + u" is cut: needs "_s + QString::number(caption.drawn.width()) + u" px, has "_s
                        + QString::number(caption.room.width());
                continue;
            }
            const QRect drawn = caption.drawn.translated(control->mapTo(&window, QPoint(0, 0)));
            if (!shownPart(*control, window).contains(drawn)) {
                faults << name + u" is cut by its container"_s;
                continue;
            }
            for (QWidget* other : controls) {
                // Ancestors and descendants overlap by nature and are not taken as covering each
                // other.
                if (other == control || other->isWindow() || !other->isVisibleTo(&window)
                    || other->isAncestorOf(control) || control->isAncestorOf(other) || !drawsOver(*other, window)
                    || !stackedAbove(*other, *control))
                    continue;
                // Every covering control gets its own line, so one caption can give several
                // faults.
                if (hiddenBy(*other, window).intersects(caption.ink.translated(control->mapTo(&window, QPoint(0, 0)))))
                    faults << name + u" is covered by "_s + nameOf(*other);
            }
        }
    }
    return faults;
}
