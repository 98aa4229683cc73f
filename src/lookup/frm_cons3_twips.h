#pragma once

#include "platform/sys/screen_metrics.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

// The list window's controls placed and read back in twips, as its layout counts them.
namespace lookup::twips {

inline int px(double twips)
{
    return sys::twipsToPixelsX(static_cast<int>(std::lround(twips)));
}
inline int py(double twips)
{
    return sys::twipsToPixelsY(static_cast<int>(std::lround(twips)));
}

inline void placeTwips(QWidget& control, double left, double top, double width, double height)
{
    control.setGeometry(px(left), py(top), px(width), py(height));
}

inline int leftOf(const QWidget& c)
{
    return sys::pixelsToTwipsX(c.x());
}
inline int widthOf(const QWidget& c)
{
    return sys::pixelsToTwipsX(c.width());
}
inline int heightOf(const QWidget& c)
{
    return sys::pixelsToTwipsY(c.height());
}
inline void setLeft(QWidget& c, double left)
{
    c.move(px(left), c.y());
}
inline void setTop(QWidget& c, double top)
{
    c.move(c.x(), py(top));
}
inline void setWidth(QWidget& c, double width)
{
    c.resize(std::max(0, px(width)), c.height());
}
inline void setHeight(QWidget& c, double height)
{
    c.resize(c.width(), std::max(0, py(height)));
}
// The window's outer width (frame included), as the suite's windows count it.
inline void setOuterWidth(QWidget& window, double width)
{
    // The frame is known once the window exists on the screen, shown or not.
    if (!window.testAttribute(Qt::WA_WState_Created))
        window.winId();
    const int decoration = window.frameGeometry().width() - window.width();
    window.resize(px(width) - decoration, window.height());
}

// The primary screen's width; 0 without a screen.
inline double screenWidth()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? sys::pixelsToTwipsX(screen->geometry().width()) : 0;
}

} // namespace lookup::twips
