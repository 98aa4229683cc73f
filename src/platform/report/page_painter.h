#pragma once

#include "platform/report/page_model.h"

class QPainter;

namespace report {

// Paints one page of the model. The painter's coordinates must be twips (a device at 1440 dots
// per inch, or a painter scaled to it).
void paintPage(QPainter& painter, const Page& page);

} // namespace report
