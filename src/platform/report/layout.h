#pragma once

#include "platform/report/page_model.h"
#include "platform/report/totals.h"

#include <functional>
#include <memory>

namespace report {

// A band or sub-report line as rendered, positions relative to its own top left corner.
struct RenderedLine {
    BandKind band = BandKind::Detail;
    int group = 0;
    int height = 0;
    std::vector<PageItem> items;
};

// Renders the lines of a sub-report object for the current row of the outer report.
using SubreportRenderer = std::function<std::vector<RenderedLine>(const ReportObject&, RunContext&)>;

struct LayoutInput {
    const Definition& definition;
    const DataTable& table;
    const GroupedRows& rows;
    const FormulaSet& formulas;
    SubreportRenderer subreports;
    int totalPages = 0; // known from an earlier pass when a formula shows the page count
    // The page count shows only in what fields print (no height, suppression or total depends on it):
    // those fields are filled in once the pages are known, so one pass is enough.
    bool pageCountLater = false;
};

// Whether `e`, or a formula it names, shows the page count.
bool usesPageCount(const Expression& e, const FormulaSet& formulas);

class Layout;

// Lays a report out a page at a time, for those who show the first pages while the rest is still being laid out.
class PageLayout {
public:
    explicit PageLayout(const LayoutInput& input); // `input` and what it names outlive the layout
    ~PageLayout();
    PageLayout(const PageLayout&) = delete;
    PageLayout& operator=(const PageLayout&) = delete;

    // Lays rows out until one more page is finished, or to the end; false once the whole report is laid out
    // (page counts filled in).
    bool layOutPage();
    // The pages finished so far.
    const Document& document() const;
    // The whole document, what is left laid out first.
    Document take();

private:
    std::unique_ptr<Layout> layout_;
};

// Lays the report out once into pages: report header, page headers and footers (footers keep their
// place at the bottom, never overlapped), groups with their headers, kept together or repeated on
// a new page when the definition asks, details and totals.
Document layOut(const LayoutInput& input);

} // namespace report
