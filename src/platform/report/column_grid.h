#pragma once

#include "platform/report/page_model.h"

#include <vector>

namespace report {

// The columns of the tabular outputs (HTML, spreadsheet): they start where the page header's texts
// start, so amounts and texts stay under their headings. A page header with a single position (a
// title) adds the detail band's positions; a report with neither takes every text's.
struct ColumnGrid {
    std::vector<int> edges; // twips from the left margin, ascending; column i runs from edges[i] to edges[i + 1]

    int columnCount() const { return int(edges.size()) - 1; }
    int width(int column) const { return edges[size_t(column) + 1] - edges[size_t(column)]; }
};

ColumnGrid columnGrid(const Document& doc);

// One cell of a row: its texts (more than one only where texts crowd into the last column), the
// column it starts in, and how many columns it spans.
struct GridCell {
    std::vector<const PageItem*> items;
    int column = 0;
    int span = 1;
};

// A row's texts (left to right, as pageLines gives them) on the grid: each in the column its left
// edge falls in, spanning the columns its box reaches into; a text whose column is taken moves to
// the next free one.
std::vector<GridCell> placeOnGrid(const ColumnGrid& grid, const Document& doc, const std::vector<const PageItem*>& row);

} // namespace report
