/*
 * Draws a finished toolbar scene with QPainter; positions, colours and texts come from the scene.
 * Its shapes are in twips and become pixels only as they are drawn. paintScene fills the
 * background, then paints the items one after another, each from its box up to its badge, so later
 * parts cover earlier ones. The helpers share one painter and do not restore the pen or font they
 * set, so each sets its own before drawing.
 */
#include "toolbar/scene_painter.h"

#include "toolbar/item_icons.h"
#include "toolbar/qt_text_measure.h"
#include "toolbar/toolbar_colors.h"
#include "toolbar/toolbar_layout.h"
#include "toolbar/toolbar_units.h"

#include <QColor>
#include <QPainter>

namespace toolbar {

namespace {

QColor qtColor(core::OleColor c)
{
    return QColor(core::redOf(c), core::greenOf(c), core::blueOf(c));
}

void fill(QPainter& p, const QRectF& twips, core::OleColor colour)
{
    p.fillRect(toPixels(twips), qtColor(colour));
}

void line(QPainter& p, QPointF from, QPointF to, core::OleColor colour)
{
    // Width 0 makes a cosmetic pen, one pixel wide whatever the painter's scale.
    p.setPen(QPen(qtColor(colour), 0));
    p.drawLine(toPixels(from), toPixels(to));
}

void circle(QPainter& p, QPointF centre, double radius, core::OleColor colour)
{
    p.setPen(QPen(qtColor(colour), 0));
    p.setBrush(qtColor(colour));
    const double r = toPixels(radius);
    p.drawEllipse(QPointF(toPixels(centre)), r, r);
    // Without this reset the box outlines of later items would be drawn filled.
    p.setBrush(Qt::NoBrush);
}

// The item's picture for its state, fitted into the icon canvas.
void paintIcon(QPainter& p, const ItemScene& item, int iconPx)
{
    if (item.icon.isNull())
        return;
    const QRect canvas = toPixels(item.box);
    const QRect place = fitIcon(item.icon.size(), canvas.size(), iconPx);
    if (place.isEmpty())
        return;
    // fitIcon answers relative to the canvas, so its rectangle is moved to the box's corner;
    // drawImage scales the picture to it.
    p.drawImage(place.translated(canvas.topLeft()), item.icon);
}

void paintCheckMark(QPainter& p, const CheckMark& mark, core::OleColor back)
{
    // Cleared even when no box follows, so that nothing painted earlier shows through the mark's
    // area.
    fill(p, mark.cleared, back);
    if (!mark.boxed)
        return;
    const QPointF o = mark.origin;
    p.setPen(QPen(QColor(238, 238, 238), 0));
    p.drawRect(QRect(toPixels(o), toPixels(o + QPointF(230, 230))));
    // Draws a tick as two joined lines, in twips from the mark's origin: (44, 126) to (84, 166) to
    // (178, 60), all shifted by dx and dy.
    auto stroke = [&](double dx, double dy, core::OleColor colour) {
        line(p, o + QPointF(44 + dx, 126 + dy), o + QPointF(84 + dx, 166 + dy), colour);
        line(p, o + QPointF(84 + dx, 166 + dy), o + QPointF(178 + dx, 60 + dy), colour);
    };
    if (mark.ticked) {
        // The shaded stroke goes first, so the white ones on either side cover it where they
        // overlap.
        stroke(1, 1, ShiftColor(back, -55));
        const core::OleColor white = core::rgb(255, 255, 255);
        stroke(0, 0, white);
        stroke(2, 2, white);
    } else {
        stroke(0, 0, ShiftColor(back, 34));
    }
}

void paintCaption(QPainter& p, const ItemScene& item)
{
    fill(p, item.caption, item.look.back);
    p.setFont(qtFont(item.look.captionFont));
    p.setPen(qtColor(item.look.captionColor));
    const int flags = Qt::AlignHCenter | Qt::AlignTop | (item.captionWraps ? Qt::TextWordWrap : 0);
    p.drawText(toPixels(item.caption), flags, item.captionText);
}

void paintBadge(QPainter& p, const ItemScene& item)
{
    fill(p, item.badge, item.look.badgeBack);
    p.setFont(qtFont({QStringLiteral("MS Sans Serif"), 8.25, false}));
    p.setPen(qtColor(item.look.badgeTextColor));
    p.drawText(toPixels(item.badge), Qt::AlignCenter, item.look.badgeText);
}

} // namespace

void paintScene(QPainter& p, const ToolbarScene& scene)
{
    p.fillRect(p.window(), qtColor(scene.back));
    if (scene.fillBand)
        fill(p, *scene.fillBand, scene.fillColour);
    for (const ItemScene& item : scene.items) {
        if (item.boxShown || item.iconShown)
            fill(p, item.box, item.look.back);
        if (item.boxShown && item.look.boxBorder) {
            p.setPen(QPen(Qt::black, 0));
            // An outline drawn with a one-pixel pen reaches one pixel beyond the rectangle's size,
            // so both sides shrink by one to stay inside the box.
            p.drawRect(toPixels(item.box).adjusted(0, 0, -1, -1));
        }
        if (item.iconShown)
            paintIcon(p, item, scene.iconPx);
        if (item.captionShown)
            paintCaption(p, item);
        // The marks stay visible where a caption covers the whole box.
        if (item.check)
            paintCheckMark(p, *item.check, item.look.back);
        if (item.dot) {
            // The shadow goes first because the dot has the same radius and must lie over it.
            circle(p, item.dot->shadowCentre, item.dot->radius, item.dot->shadowColour);
            circle(p, item.dot->centre, item.dot->radius, item.dot->colour);
        }
        if (item.badgeShown)
            paintBadge(p, item);
    }
}

} // namespace toolbar
