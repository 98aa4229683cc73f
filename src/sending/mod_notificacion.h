#pragma once

#include <QObject>
#include <QRect>
#include <QTimer>

class QWidget;

namespace ModNotificacion {

// The screen the notice is placed on: its whole area and the part left for windows (without the taskbar
// or panels), in pixels.
struct ScreenAreas {
    QRect geometry;
    QRect available;
};

// The primary screen's areas, or those a ScopedScreenAreas put in place.
ScreenAreas screenAreas();

// Stands in for the screen for its lifetime (tests).
class ScopedScreenAreas {
public:
    explicit ScopedScreenAreas(const ScreenAreas& areas);
    ~ScopedScreenAreas();
    ScopedScreenAreas(const ScopedScreenAreas&) = delete;
    ScopedScreenAreas& operator=(const ScopedScreenAreas&) = delete;

private:
    const ScreenAreas* previous_;
    ScreenAreas areas_;
};

// Shows the notice beside the taskbar (`closeFlag` 0) or shrinks it towards the taskbar and unloads it
// (any other value). Sizes are in twips: with a taskbar the window gets `width` × `height`, without one
// it keeps its size and goes to the bottom-right corner. `opacity` 255 is opaque. Shown, the notice stays
// above other windows without taking the focus, and grows by `step` until it is taller than 1515; closing
// shrinks it by `step` until it is lower than 520 (at once when it already is), then unloads it. The
// animation runs on a timer and returns at once.
void MuestraNotificacion(QWidget& window, qint32 closeFlag, quint8 opacity, qint16 step, qint16 width, qint16 height);

// A running grow or shrink: one pass per millisecond of sys::clock(), at most 1001, the passes due applied
// each time its timer fires.
class NoticeAnimation : public QObject {
    Q_OBJECT

public:
    enum class Kind { Grow, Shrink };

    // The animation running on the window, or nullptr.
    static NoticeAnimation* of(const QWidget& window);

    NoticeAnimation(QWidget& window, Kind kind, const QRect& twips, int step, bool moves);

    Kind kind() const { return kind_; }
    // The window's place and size in twips as the animation has left it.
    QRect twips() const { return twips_; }
    // Applies the passes due by now; at the end a shrink unloads the window.
    void tick();
    // Ends the animation where it is, without unloading the window.
    void stop();

private:
    bool reachedEnd() const;

    QWidget& window_;
    Kind kind_;
    QRect twips_;
    int step_;
    bool moves_;
    qint64 start_;
    int passes_ = 0;
    bool running_ = true;
    QTimer timer_;
};

} // namespace ModNotificacion
