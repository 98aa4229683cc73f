/*
 * Shows a notice window next to the taskbar and animates its height as it appears or closes.
 * MuestraNotificacion works out place and size in twips, stops an animation already running on the
 * window and starts a new one if the height still has to change. The animation then lives as a
 * child of the window, driven by its timer, and removes itself at the end. Screen areas come from
 * the primary screen unless a scoped replacement is installed.
 */
#include "sending/mod_notificacion.h"

#include "sending/notice_placement.h"

#include "platform/sys/clock.h"
#include "platform/sys/screen_metrics.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace ModNotificacion {
namespace {

// Also ends an animation whose step is 0 or negative, which might otherwise never reach its
// height.
constexpr int MaxPasses = 1001;
constexpr int GrowUntilAbove = 1515;
constexpr int ShrinkUntilBelow = 520;
constexpr int FrameMs = 15;

// Points into the living ScopedScreenAreas and owns nothing; null means the real screen.
const ScreenAreas* installedAreas = nullptr;

// The window's place and size without its frame, as setGeometry takes them.
QRect windowTwips(const QWidget& window)
{
    const QRect pixels = window.geometry();
    return {sys::pixelsToTwipsX(pixels.x()), sys::pixelsToTwipsY(pixels.y()), sys::pixelsToTwipsX(pixels.width()),
            sys::pixelsToTwipsY(pixels.height())};
}

void place(QWidget& window, const QRect& twips)
{
    window.setGeometry(sys::twipsToPixels(twips.x(), twips.y(), twips.width(), twips.height()));
}

} // namespace

ScreenAreas screenAreas()
{
    if (installedAreas)
        return *installedAreas;
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? ScreenAreas{screen->geometry(), screen->availableGeometry()} : ScreenAreas{};
}

ScopedScreenAreas::ScopedScreenAreas(const ScreenAreas& areas) : previous_(installedAreas), areas_(areas)
{
    // Points at the object's own copy, so the caller's argument may be a temporary. Nested objects
    // must end in reverse order for the right areas to come back.
    installedAreas = &areas_;
}

ScopedScreenAreas::~ScopedScreenAreas()
{
    installedAreas = previous_;
}

void MuestraNotificacion(QWidget& window, qint32 closeFlag, quint8 opacity, qint16 step, qint16 width, qint16 height)
{
    QRect twips = windowTwips(window);
    // The animation's own twips are used because reading the window's pixels back would lose
    // precision. Stopping it keeps two animations from driving one window.
    if (NoticeAnimation* running = NoticeAnimation::of(window)) {
        twips = running->twips();
        running->stop();
    }
    const ScreenAreas screen = screenAreas();
    const std::optional<TaskbarRect> taskbar = taskbarOf(screen.geometry, screen.available);
    // Without a taskbar this default stands, bottom side with offset 0, which gives the
    // bottom-right corner.
    TaskbarEdge edge;
    if (taskbar) {
        // Applies to closing too, so a shrink starts from the `height` passed in.
        twips.setSize(QSize(width, height));
        edge = taskbarEdge(*taskbar);
    }
    window.setWindowOpacity(opacity / 255.0);
    // With the taskbar at the top the upper edge stays fixed and the height changes downwards;
    // otherwise the window moves to keep its lower edge in place.
    const bool moves = edge.side != TaskbarSide::Top;

    if (closeFlag != 0) {
        if (twips.height() < ShrinkUntilBelow) {
            window.close();
            return;
        }
        place(window, twips);
        // The window is the QObject parent and so owns the animation, which also deletes itself
        // when stopped.
        new NoticeAnimation(window, NoticeAnimation::Kind::Shrink, twips, step, moves);
        return;
    }

    const QSize screenTwips(sys::pixelsToTwipsX(screen.geometry.width()),
                            sys::pixelsToTwipsY(screen.geometry.height()));
    // The corner is relative to the screen, so the screen's own origin is added.
    if (const std::optional<QPoint> corner = noticePosition(edge, screenTwips, twips.size()))
        twips.moveTopLeft(*corner
                          + QPoint(sys::pixelsToTwipsX(screen.geometry.x()), sys::pixelsToTwipsY(screen.geometry.y())));
    place(window, twips);
    window.setAttribute(Qt::WA_ShowWithoutActivating);
    // Qt hides a window when its flags change, so this comes before show() and is skipped when the
    // flag is already set.
    if (!window.windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        window.setWindowFlag(Qt::WindowStaysOnTopHint);
    window.show();
    window.raise();
    if (twips.height() <= GrowUntilAbove)
        new NoticeAnimation(window, NoticeAnimation::Kind::Grow, twips, step, moves);
}

NoticeAnimation* NoticeAnimation::of(const QWidget& window)
{
    // A stopped animation remains a child until its deferred deletion runs, hence the check of
    // running_.
    for (NoticeAnimation* animation : window.findChildren<NoticeAnimation*>(QString(), Qt::FindDirectChildrenOnly))
        if (animation->running_)
            return animation;
    return nullptr;
}

NoticeAnimation::NoticeAnimation(QWidget& window, Kind kind, const QRect& twips, int step, bool moves)
    : QObject(&window), window_(window), kind_(kind), twips_(twips), step_(step), moves_(moves),
      start_(sys::clock().ticks())
{
    connect(&timer_, &QTimer::timeout, this, &NoticeAnimation::tick);
    timer_.start(FrameMs);
}

bool NoticeAnimation::reachedEnd() const
{
    return kind_ == Kind::Grow ? twips_.height() > GrowUntilAbove : twips_.height() < ShrinkUntilBelow;
}

void NoticeAnimation::tick()
{
    if (!running_)
        return;
    // Passes are counted from elapsed time, so a late timer catches up: 15 ms after the start, 15
    // passes are due.
    const qint64 due = std::min<qint64>(MaxPasses, sys::clock().ticks() - start_);
    while (passes_ < due && !reachedEnd()) {
        const int change = kind_ == Kind::Grow ? step_ : -step_;
        twips_.setHeight(twips_.height() + change);
        // Growing by 30 also moves the top up by 30; a shrink has a negative change and moves it
        // down.
        if (moves_)
            twips_.translate(0, -change);
        ++passes_;
    }
    place(window_, twips_);
    if (!reachedEnd() && passes_ < MaxPasses)
        return;
    // Stopping first means that code run by the close finds no running animation. The object is
    // still alive here, as its deletion is deferred.
    stop();
    if (kind_ == Kind::Shrink)
        window_.close();
}

void NoticeAnimation::stop()
{
    running_ = false;
    timer_.stop();
    // stop() can run inside the timer's own signal, where deleting the object at once would
    // destroy the timer in use.
    deleteLater();
}

} // namespace ModNotificacion
