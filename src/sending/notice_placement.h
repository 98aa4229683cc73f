#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

namespace ModNotificacion {

// The taskbar's rectangle in pixels as the system reports a window's (right and bottom just outside it).
struct TaskbarRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

enum class TaskbarSide { Bottom, Right, Left, Top, None };

struct TaskbarEdge {
    TaskbarSide side = TaskbarSide::Bottom;
    int offset = 0; // the taskbar's thickness in twips, at 15 twips per pixel
};

// The band a screen keeps for its taskbar or panel: what its available area leaves out, relative to the
// screen's own corner. nullopt when nothing is left out (no taskbar). With several bands the bottom one is
// taken, then the right, the left and the top one.
std::optional<TaskbarRect> taskbarOf(const QRect& screen, const QRect& available);

// The side the taskbar stands on and its thickness: at the bottom when it starts at the left edge below
// the top, on the right when it starts at the top right of the left edge, on the left or at the top when it
// starts at the corner (narrower than 600 pixels: left); any other rectangle gives no side.
TaskbarEdge taskbarEdge(const TaskbarRect& taskbar);

// Where the notice's top-left corner goes, in twips within the screen, beside the taskbar; nullopt for no
// side (the notice stays where it is).
std::optional<QPoint> noticePosition(const TaskbarEdge& edge, const QSize& screen, const QSize& notice);

} // namespace ModNotificacion
