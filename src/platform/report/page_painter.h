#pragma once

#include "platform/report/page_model.h"

#include <QPageSize>

class QPainter;

namespace report {

// Paints one page of the model. The painter's coordinates must be twips (a device at 1440 dots
// per inch, or a painter scaled to it).
void paintPage(QPainter& painter, const Page& page);

// The paper of one page: the setup's width and the page's own height (a roll page is as long as its
// content). The PDF wants the exact size; a printer may take the nearest paper it has.
QPageSize pageSizeOf(const PageSetup& setup, const Page& page, QPageSize::SizeMatchPolicy match);

} // namespace report
