/*
 * Reads picture files into images and paints one scaled inside a widget. The target rectangle is
 * worked out from the widget's current size at each paint, so nothing is stored that a resize
 * could make stale.
 */
#include "sending/fitted_picture.h"

#include "sending/rt_img_thumbs.h"

#include "core/paths.h"
#include "core/vb_error.h"

#include <QPainter>

namespace sending {

QImage loadPicture(const QString& path)
{
    const std::optional<QString> found = core::findPathNoCase(core::normalizeSeparators(path));
    if (!found)
        throw core::VbError(53, QStringLiteral("File not found"));
    QImage picture(*found);
    if (picture.isNull())
        throw core::VbError(481, QStringLiteral("Invalid picture"));
    return picture;
}

QRectF fittedRect(QSizeF picture, QSizeF box)
{
    float width = 0, height = 0;
    // AjustaProporcion returns the fitted size through width and height. Half of the space left
    // over on each axis becomes the margin: a 100 x 50 result in a 200 x 200 box starts at (50,
    // 75).
    Rt_ImgThumbs::AjustaProporcion(float(picture.width()), float(picture.height()), float(box.width()),
                                   float(box.height()), width, height);
    return {(box.width() - width) / 2, (box.height() - height) / 2, width, height};
}

FittedPicture::FittedPicture(QWidget* parent) : QWidget(parent) {}

void FittedPicture::setPicture(const QImage& picture)
{
    if (picture.isNull())
        return;
    picture_ = picture;
    update();
}

void FittedPicture::clear()
{
    picture_ = QImage();
    update();
}

QRectF FittedPicture::pictureRect() const
{
    return picture_.isNull() ? QRectF() : fittedRect(picture_.size(), size());
}

void FittedPicture::paintEvent(QPaintEvent*)
{
    if (picture_.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(pictureRect(), picture_);
}

void FittedPicture::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Calling an empty std::function would throw, hence the test.
    if (onDoubleClick)
        onDoubleClick();
    QWidget::mouseDoubleClickEvent(event);
}

} // namespace sending
