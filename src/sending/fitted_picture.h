#pragma once

#include <QImage>
#include <QRectF>
#include <QWidget>

#include <functional>

namespace sending {

// The picture in a file (written with "\" or "/", in any case); VbError 53 for a missing file, 481 for one
// that is not a picture.
QImage loadPicture(const QString& path);

// Where a picture of `picture` size is drawn in a box of `box` size: fitted with its proportions kept (never
// enlarged) and centred.
QRectF fittedRect(QSizeF picture, QSizeF box);

// A picture box that paints the picture it holds fitted and centred in itself, and again after every resize.
class FittedPicture : public QWidget {
public:
    explicit FittedPicture(QWidget* parent = nullptr);

    const QImage& picture() const { return picture_; }
    // Holds and paints the picture; a null picture leaves the box as it was.
    void setPicture(const QImage& picture);
    // Empties the picture and the box.
    void clear();
    // The rectangle the picture is painted in; empty without a picture.
    QRectF pictureRect() const;

    // Called on a double click; none by default.
    std::function<void()> onDoubleClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QImage picture_;
};

} // namespace sending
