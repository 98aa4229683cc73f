#pragma once

class QPainter;

namespace toolbar {

class ToolbarModel;
struct ToolbarScene;

// Paints a laid-out toolbar: background, fill band, then each item's box, icon, marks, caption and badge.
void paintScene(QPainter& painter, const ToolbarScene& scene, const ToolbarModel& model);

} // namespace toolbar
