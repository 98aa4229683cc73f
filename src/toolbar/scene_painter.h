#pragma once

class QPainter;

namespace toolbar {

struct ToolbarScene;

// Paints a laid-out toolbar: background, fill band, then each item's box, icon, marks, caption and badge.
void paintScene(QPainter& painter, const ToolbarScene& scene);

} // namespace toolbar
