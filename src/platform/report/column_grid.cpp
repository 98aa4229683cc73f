#include "platform/report/column_grid.h"

#include <algorithm>
#include <set>

namespace report {

namespace {

constexpr int Slack = 15; // a pixel: boxes this close to an edge are on it

// Where the texts of some bands start (all bands when `bands` is empty).
std::set<int> textLefts(const Document& doc, std::initializer_list<BandKind> bands)
{
    std::set<int> lefts;
    for (const Page& page : doc.pages)
        for (const PageItem& item : page.items)
            if (item.kind == PageItem::Kind::Text
                && (bands.size() == 0
                    || std::find(bands.begin(), bands.end(), doc.lines[size_t(item.line)].band) != bands.end()))
                lefts.insert(std::max(0, item.rect.left() - doc.setup.marginLeft));
    return lefts;
}

// The column an x position falls in.
int columnAt(const ColumnGrid& grid, int x)
{
    const auto after = std::upper_bound(grid.edges.begin(), grid.edges.end(), x + Slack);
    return std::clamp(int(after - grid.edges.begin()) - 1, 0, grid.columnCount() - 1);
}

} // namespace

ColumnGrid columnGrid(const Document& doc)
{
    // A page header of one title names no columns: the detail lines' positions do then.
    std::set<int> lefts = textLefts(doc, {BandKind::PageHeader});
    if (lefts.size() < 2)
        lefts = textLefts(doc, {BandKind::PageHeader, BandKind::Detail});
    if (lefts.size() < 2)
        lefts = textLefts(doc, {});
    lefts.insert(0);
    int right = doc.setup.width - doc.setup.marginLeft - doc.setup.marginRight;
    for (const Page& page : doc.pages)
        for (const PageItem& item : page.items)
            if (item.kind == PageItem::Kind::Text)
                right = std::max(right, item.rect.right() + 1 - doc.setup.marginLeft);
    ColumnGrid grid;
    for (int left : lefts)
        if (grid.edges.empty() || left - grid.edges.back() > Slack)
            grid.edges.push_back(left);
    grid.edges.push_back(std::max(right, grid.edges.back() + Slack));
    return grid;
}

std::vector<GridCell> placeOnGrid(const ColumnGrid& grid, const Document& doc, const std::vector<const PageItem*>& row)
{
    std::vector<GridCell> cells;
    const int count = grid.columnCount();
    for (const PageItem* item : row) {
        const int left = item->rect.left() - doc.setup.marginLeft;
        int column = columnAt(grid, left);
        if (!cells.empty() && column < cells.back().column + 1)
            column = cells.back().column + 1;
        if (column >= count) { // no room left: it shares the last cell
            cells.back().items.push_back(item);
            continue;
        }
        const int last = std::max(column, columnAt(grid, left + item->rect.width() - 2 * Slack));
        cells.push_back({{item}, column, last - column + 1});
    }
    for (size_t i = 0; i + 1 < cells.size(); ++i)
        cells[i].span = std::min(cells[i].span, cells[i + 1].column - cells[i].column);
    return cells;
}

} // namespace report
