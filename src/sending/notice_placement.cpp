/*
 * Works out where a notice goes from plain rectangles, without touching a window. taskbarOf finds
 * the band missing from the available area in pixels, taskbarEdge turns it into a side and a
 * thickness in twips, and noticePosition sets the notice against that side.
 */
#include "sending/notice_placement.h"

namespace ModNotificacion {
namespace {

// The thickness is counted at a fixed 15 twips per pixel, whatever the screen's own resolution.
constexpr int TwipsPerTaskbarPixel = 15;
constexpr int NarrowTaskbar = 600;

} // namespace

std::optional<TaskbarRect> taskbarOf(const QRect& screen, const QRect& available)
{
    const int width = screen.width();
    const int height = screen.height();
    const int left = available.left() - screen.left();
    const int top = available.top() - screen.top();
    // Built from widths because QRect::right() is one less than left plus width; the result lies
    // just outside the area.
    const int right = left + available.width();
    const int bottom = top + available.height();
    // A 1920 x 1080 screen with 1920 x 1040 available gives {0, 1040, 1920, 1080}, which
    // taskbarEdge reports as Bottom with 40 * 15 = 600 twips.
    if (bottom < height)
        return TaskbarRect{0, bottom, width, height};
    if (right < width)
        return TaskbarRect{right, 0, width, height};
    if (left > 0)
        return TaskbarRect{0, 0, left, height};
    if (top > 0)
        return TaskbarRect{0, 0, width, top};
    return std::nullopt;
}

TaskbarEdge taskbarEdge(const TaskbarRect& taskbar)
{
    const int height = (taskbar.bottom - taskbar.top) * TwipsPerTaskbarPixel;
    if (taskbar.left <= 0 && taskbar.top > 0)
        return {TaskbarSide::Bottom, height};
    if (taskbar.left > 0 && taskbar.top <= 0)
        return {TaskbarSide::Right, (taskbar.right - taskbar.left) * TwipsPerTaskbarPixel};
    // A left and a top band both start at the corner, so the right edge tells them apart: 80 means
    // left, 1920 means top.
    if (taskbar.left <= 0 && taskbar.top <= 0 && taskbar.right < NarrowTaskbar)
        return {TaskbarSide::Left, taskbar.right * TwipsPerTaskbarPixel};
    if (taskbar.left <= 0 && taskbar.top <= 0 && taskbar.right > NarrowTaskbar)
        return {TaskbarSide::Top, height};
    return {TaskbarSide::None, 0};
}

std::optional<QPoint> noticePosition(const TaskbarEdge& edge, const QSize& screen, const QSize& notice)
{
    switch (edge.side) {
    case TaskbarSide::Bottom:
        // On 28800 x 16200 twips, a 3000 x 1500 notice with offset 600 goes to (25800, 14100).
        return QPoint(screen.width() - notice.width(), screen.height() - notice.height() - edge.offset);
    case TaskbarSide::Right:
        return QPoint(screen.width() - notice.width() - edge.offset, screen.height() - notice.height());
    case TaskbarSide::Left: return QPoint(edge.offset, screen.height() - notice.height());
    case TaskbarSide::Top: return QPoint(screen.width() - notice.width(), edge.offset);
    case TaskbarSide::None: break;
    }
    return std::nullopt;
}

} // namespace ModNotificacion
