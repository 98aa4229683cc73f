/*
 * Turns grouped rows into finished pages in one walk over the rows, stacking rendered bands
 * downward at y_. Each band goes through place, which makes room for body bands, renders the
 * objects into a RenderedLine and hands it to append, which fixes their positions on the page.
 * When something doesn't fit, finishPage and startPage run in the middle of that work and share
 * y_, pending_ and bodyStarted_ with it. Fields that show the page count can be left blank and are
 * filled in by fillPageCounts after the last page. PageLayout drives all this a page at a time;
 * layOut runs it to the end.
 */
#include "platform/report/layout.h"

#include "platform/report/picture_files.h"
#include "platform/report/report_error.h"
#include "platform/report/text_wrap.h"

#include "core/format.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <climits>
#include <optional>
#include <unordered_map>

namespace report {

class Layout {
public:
    explicit Layout(const LayoutInput& in)
        : in_(in), def_(in.definition), context_(in.table, in.formulas), totals_(def_.totals, in.rows, context_)
    {
        // Formulas reach totals through this callback, which reads pos_ at the moment of the call,
        // so setPosition must come before any evaluation. It captures `this`, so the object has to
        // stay where it was built; PageLayout keeps it behind a pointer.
        context_.setTotals([this](const QString& name) {
            if (!totals_.has(name))
                throw reportError(FormulaRunError, QStringLiteral("El total {#%1} no existe en el reporte").arg(name));
            return totals_.value(name, pos_);
        });
        const PageSetup& p = def_.page;
        doc_.name = def_.name;
        doc_.setup = p;
        const Band* footer = def_.band(BandKind::PageFooter);
        footerHeight_ = footer ? footer->height : 0;
        // The lowest edge a body band may reach. A page height of 1000, a bottom margin of 50 and
        // a footer of 80 give 870, and a band ending exactly there still fits. On a roll INT_MAX
        // makes the overflow tests false, so the report stays on one page.
        bodyBottom_ = p.isRoll() ? INT_MAX : p.height - p.marginBottom - footerHeight_;
        const Band* header = def_.band(BandKind::PageHeader);
        freshBodyTop_ = p.marginTop + (header ? header->height : 0);
        open_.assign(size_t(in.rows.levels()), false);
        // Without pageCountLater the set stays empty, and such fields are evaluated at once with
        // the total from the input.
        if (in.pageCountLater)
            for (const Band& band : def_.bands)
                for (const ReportObject& o : band.objects)
                    if (o.kind == ReportObject::Kind::Field && usesPageCount(o.value, in.formulas))
                        showsPageCount_.insert(&o);
    }

    // Lays out rows until one more page is finished, or to the end; false once the report is laid out.
    bool layOutPage()
    {
        if (done_)
            return false;
        const GroupedRows& rows = in_.rows;
        if (!started_) {
            // With no rows the position is -1: headers and footers still print, with no current
            // row.
            setPosition(rows.size() > 0 ? 0 : -1);
            startPage(true);
            started_ = true;
        }
        const size_t finished = doc_.pages.size();
        while (next_ < rows.size() && doc_.pages.size() == finished)
            layOutRow(next_++);
        // If the last row itself finished a page, the report footer waits for the next call. The
        // call that first returns false has still added at least one page, so callers must look at
        // document() once more after it.
        if (next_ < rows.size() || doc_.pages.size() > finished)
            return true;
        if (const Band* footer = def_.band(BandKind::ReportFooter))
            place(*footer);
        finishPage();
        fillPageCounts();
        done_ = true;
        return false;
    }

    const Document& document() const { return doc_; }
    Document take() { return std::move(doc_); }

private:
    void layOutRow(int pos)
    {
        const GroupedRows& rows = in_.rows;
        const Band* detail = def_.band(BandKind::Detail);
        setPosition(pos);
        for (int level = 0; level < rows.levels(); ++level)
            if (rows.startsGroup(level, pos))
                startGroup(level, pos, detail);
        // Before the row counts in the page totals: a row that moves on counts on the next page.
        makeRoom(bandHeight(detail));
        totals_.feed(pos);
        if (detail)
            place(*detail);
        // Innermost first, the reverse of the headers, so that groups nest.
        for (int level = rows.levels() - 1; level >= 0; --level)
            if (rows.endsGroup(level, pos)) {
                if (const Band* footer = def_.band(BandKind::GroupFooter, level + 1))
                    place(*footer);
                // Cleared only after the footer is placed: if the footer moves to a new page,
                // startPage still finds the group open and can repeat its header there.
                open_[size_t(level)] = false;
            }
    }

    // `pos` counts in print order and is mapped to a table row: with order {7, 2, 5}, position 1
    // is row 2. Every evaluation depends on the last call made here.
    void setPosition(int pos)
    {
        pos_ = pos;
        context_.setRow(pos >= 0 ? in_.rows.order[size_t(pos)] : -1);
    }

    // The page being laid out, from 1.
    int pageNumber() const { return int(doc_.pages.size()) + 1; }

    // A field that shows the page count, printed before the count was known: where it went and the
    // run's state at that point.
    struct Later {
        const ReportObject* object = nullptr;
        int pos = -1;
        int page = 0;
        int item = 0; // in its line, then on its page
        // A copy, because totals_ moves on as further rows are fed.
        std::vector<Totals::Accumulator> running;
    };

    // Pages waiting for their page counts are decoded once, filled in and kept again.
    void fillPageCounts()
    {
        const int pages = int(doc_.pages.size());
        std::optional<Page> page;
        int pageIndex = -1;
        // append fills later_ in page order, so the fields of one page are neighbours here.
        for (Later& later : later_) {
            if (later.page != pageIndex) {
                if (page)
                    doc_.pages.replace(size_t(pageIndex), *page);
                pageIndex = later.page;
                page = doc_.pages[size_t(pageIndex)];
            }
            // The field's formula may mix the page count with row values and running totals, so
            // all of them are put back before it is evaluated.
            setPosition(later.pos);
            context_.setPage(later.page + 1, pages);
            totals_.setRunning(std::move(later.running));
            PageItem& item = page->items[size_t(later.item)];
            item.value = context_.evaluate(later.object->value);
            item.text = core::format(item.value, later.object->format);
        }
        if (page)
            doc_.pages.replace(size_t(pageIndex), *page);
        later_.clear();
    }

    void startPage(bool first)
    {
        const size_t lastItems = page_.items.size();
        page_ = Page();
        page_.items.reserve(lastItems); // pages hold about as much as the one before
        y_ = def_.page.marginTop;
        context_.setPage(pageNumber(), in_.totalPages > 0 ? in_.totalPages : pageNumber());
        totals_.pageStarts();
        if (first)
            if (const Band* b = def_.band(BandKind::ReportHeader))
                place(*b);
        if (const Band* b = def_.band(BandKind::PageHeader))
            place(*b);
        // Levels count from 0 but bands number their groups from 1, hence the + 1 here and in the
        // other lookups.
        for (size_t level = 0; level < open_.size(); ++level)
            if (open_[level] && def_.groups[level].repeatHeader)
                if (const Band* b = def_.band(BandKind::GroupHeader, int(level) + 1))
                    place(*b);
        // Repeated group headers set this through place, but the page must still count as fresh,
        // or a tall band would move on again and leave a page with headers only.
        bodyStarted_ = false;
    }

    void finishPage()
    {
        if (const Band* footer = def_.band(BandKind::PageFooter)) {
            // On a sheet the footer goes to its fixed place however little the body used. On a
            // roll it follows the last line, and the page gets its length from where y_ ends up.
            if (!def_.page.isRoll())
                y_ = def_.page.height - def_.page.marginBottom - footerHeight_;
            place(*footer);
        }
        page_.height = def_.page.isRoll() ? y_ + def_.page.marginBottom : def_.page.height;
        doc_.pages.push_back(page_);
    }

    // Breaks only when the page already holds body content; a band too tall for any page would
    // otherwise leave an empty page behind it.
    void makeRoom(int height)
    {
        if (bodyStarted_ && y_ + height > bodyBottom_) {
            finishPage();
            startPage(false);
        }
    }

    void startGroup(int level, int pos, const Band* detail)
    {
        totals_.groupStarts(level);
        const GroupDef& g = def_.groups[size_t(level)];
        const Band* header = def_.band(BandKind::GroupHeader, level + 1);
        if (g.keepTogether) {
            const auto [begin, end] =
                in_.rows.instances[size_t(level)][size_t(in_.rows.instanceAt[size_t(level)][size_t(pos)])];
            const int height = measureGroup(level, begin, end);
            // A group too tall for a fresh page gains nothing by moving, so it starts where it is.
            // With a body from 100 to 870, a group of 770 can move but one of 771 breaks as it
            // comes.
            if (height <= bodyBottom_ - freshBodyTop_)
                makeRoom(height);
            // measureGroup leaves the position on the last row of the group; the header below
            // needs the first.
            setPosition(pos);
        }
        if (header && !context_.isTrue(header->suppress)) {
            // A header never stays alone at the foot of a page.
            makeRoom(bandHeight(header) + bandHeight(detail));
            place(*header);
        }
        // Set after the header is placed, so that a page break made for this header doesn't print
        // it twice.
        open_[size_t(level)] = true;
    }

    int bandHeight(const Band* band) { return band && !context_.isTrue(band->suppress) ? measureBand(*band) : 0; }

    // The height of a group instance as it would print (sub-report lines not counted).
    int measureGroup(int level, int begin, int end)
    {
        const GroupedRows& rows = in_.rows;
        const Band* detail = def_.band(BandKind::Detail);
        int height = 0;
        for (int pos = begin; pos < end; ++pos) {
            // Suppression and the height of growing texts can differ from row to row, so each row
            // becomes the current one in turn. Totals are not fed here.
            setPosition(pos);
            for (int l = level; l < rows.levels(); ++l)
                if (rows.startsGroup(l, pos))
                    height += bandHeight(def_.band(BandKind::GroupHeader, l + 1));
            height += bandHeight(detail);
            for (int l = level; l < rows.levels(); ++l)
                if (rows.endsGroup(l, pos))
                    height += bandHeight(def_.band(BandKind::GroupFooter, l + 1));
        }
        return height;
    }

    void place(const Band& band)
    {
        if (context_.isTrue(band.suppress))
            return;
        // Page headers and footers never ask for room: they are placed from inside startPage and
        // finishPage, and a break here would call those again.
        const bool body = band.kind != BandKind::PageHeader && band.kind != BandKind::PageFooter;
        const bool grows = canGrow(band);
        // A fixed height is known beforehand. A growing band has to be rendered to learn its
        // height, and is rendered again if it moves.
        if (body && !grows)
            makeRoom(band.height);
        std::vector<RenderedLine> extra;
        RenderedLine line = renderBand(band, &extra);
        if (body && grows && breaksPage(line.height)) {
            // `extra` keeps the sub-report lines of the first rendering; the second passes null so
            // that they are not added twice.
            makeRoom(line.height);
            // Page numbers and page totals are those of the page it moved to.
            line = renderBand(band, nullptr);
        }
        // Taller than a whole page: what fits goes on this page, the rest on the next.
        while (body && grows && !bodyStarted_ && y_ + line.height > bodyBottom_) {
            std::optional<RenderedLine> top = splitLine(line, bodyBottom_ - y_);
            // Nothing can be split off, so the line is placed whole and runs past the bottom edge;
            // another round would only give one more page without it.
            if (!top)
                break;
            append(std::move(*top));
            finishPage();
            startPage(false);
            // finishPage and startPage render bands of their own, which clears pending_, so the
            // notes for the rest of the line are put back here.
            pending_ = std::move(restPending_);
        }
        append(std::move(line));
        for (RenderedLine& sub : extra) {
            makeRoom(sub.height);
            append(std::move(sub));
        }
        if (body && band.kind != BandKind::ReportHeader)
            bodyStarted_ = true;
    }

    // Splits off the part of `line` above `room`: whole objects, and the lines of wrapped texts that
    // fit; `line` keeps the rest, all of it moved up by the same distance. Nothing when nothing fits.
    std::optional<RenderedLine> splitLine(RenderedLine& line, int room)
    {
        // The lines of a wrapped text above `cut`.
        auto linesAbove = [](const PageItem& item, int cut) {
            // Counts whole lines only and leaves at least one for the rest. A top of 10, a spacing
            // of 20 and a cut at 75 give (75 - 10) / 20 = 3 lines.
            return item.lines.size() > 1 && item.rect.top() < cut
                ? std::min<qsizetype>((cut - item.rect.top()) / lineSpacing(item.style->font), item.lines.size() - 1)
                : 0;
        };
        // The cut lies where nothing is cut but between the lines of a text.
        int cut = room;
        // Raising the cut for one object can make it run through another, so all are checked until
        // nothing changes. With room 95, a box from 60 to 90 fits at first; a seven-line text from
        // 0 with spacing 20 then raises the cut to 80, the box raises it to 60, and three text
        // lines stay above it. The cut only ever goes up, so the loop ends.
        for (bool moved = true; moved;) {
            moved = false;
            for (const PageItem& item : line.items) {
                if (item.rect.top() + item.rect.height() <= cut)
                    continue;
                const qsizetype fit = linesAbove(item, cut);
                const int at = item.rect.top() + (fit > 0 ? int(fit) * lineSpacing(item.style->font) : 0);
                if (at < cut) {
                    cut = at;
                    moved = true;
                }
            }
        }
        RenderedLine top{line.band, line.group, cut, {}};
        RenderedLine rest{line.band, line.group, line.height - cut, {}};
        std::vector<std::pair<bool, int>> placed; // per item: in the top part, its index there
        // Works on copies: when nothing fits, `line` and pending_ are still whole for the caller.
        for (PageItem item : line.items) {
            if (item.rect.top() + item.rect.height() <= cut) {
                placed.push_back({true, int(top.items.size())});
                top.items.push_back(std::move(item));
                continue;
            }
            if (const qsizetype fit = linesAbove(item, cut); fit > 0) {
                PageItem head = item;
                head.lines = item.lines.mid(0, fit);
                head.text = head.lines.join(u' ');
                head.rect.setHeight(cut - item.rect.top());
                top.items.push_back(std::move(head));
                item.lines = item.lines.mid(fit);
                item.text = item.lines.join(u' ');
                // setTop keeps the bottom edge, so the height shrinks by what went above: a text
                // from 0 to 140 cut at 80 keeps 60, and the shift below brings it to 0.
                item.rect.setTop(cut);
            }
            item.rect.translate(0, -cut);
            placed.push_back({false, int(rest.items.size())});
            rest.items.push_back(std::move(item));
        }
        if (top.items.empty())
            return std::nullopt;
        std::vector<Later> topPending;
        restPending_.clear();
        // Each index into the whole line becomes an index into the part its item went to.
        for (Later& later : pending_) {
            const auto [inTop, index] = placed[size_t(later.item)];
            later.item = index;
            (inTop ? topPending : restPending_).push_back(std::move(later));
        }
        pending_ = std::move(topPending);
        line = std::move(rest);
        return top;
    }

    static bool canGrow(const Band& band)
    {
        return std::any_of(band.objects.begin(), band.objects.end(), [](const ReportObject& o) { return o.grow; });
    }

    bool breaksPage(int height) const { return bodyStarted_ && y_ + height > bodyBottom_; }

    // The band's line at the current row; sub-report lines go to `subreports` (none when null).
    RenderedLine renderBand(const Band& band, std::vector<RenderedLine>* subreports)
    {
        RenderedLine line{band.kind, band.group, band.height, {}};
        line.items.reserve(band.objects.size());
        // Drops the notes of earlier renderings, measuring ones included, so that only a line that
        // reaches append counts. Anything rendered between here and append loses the notes of this
        // line.
        pending_.clear();
        std::vector<Growth> growths;
        for (const ReportObject& o : band.objects)
            render(o, line, subreports, growths);
        if (!growths.empty())
            pushDown(line, growths);
        return line;
    }

    // An object that grew by `by` pushes everything that starts below its bottom edge down.
    struct Growth {
        // The edges are those before growing; `bottom` is the first unit below the object.
        int top = 0, bottom = 0, by = 0;
        int shift = 0; // how far objects above it pushed it
    };

    static void pushDown(RenderedLine& line, std::vector<Growth>& growths)
    {
        // From top to bottom, so that the shifts of the growths above are final when shiftAt uses
        // them.
        std::sort(growths.begin(), growths.end(), [](const Growth& a, const Growth& b) { return a.top < b.top; });
        // Growths side by side don't add up, the largest counts; stacked ones do, through `shift`.
        // If A from 0 to 20 grows by 30 and B from 20 to 40 grows by 10, B moves by 30 and an
        // object at 40 moves by 40, as does the end of the band.
        auto shiftAt = [&](int top) {
            int shift = 0;
            for (const Growth& g : growths)
                if (g.bottom <= top)
                    shift = std::max(shift, g.shift + g.by);
            return shift;
        };
        int extra = 0;
        for (Growth& g : growths) {
            g.shift = shiftAt(g.top);
            extra = std::max(extra, g.shift + g.by);
        }
        // wrap changed heights only, so top() is still the position from the definition.
        for (PageItem& item : line.items)
            item.rect.translate(0, shiftAt(item.rect.top()));
        line.height += extra;
    }

    int measureBand(const Band& band) { return canGrow(band) ? renderBand(band, nullptr).height : band.height; }

    void append(RenderedLine&& line)
    {
        const int index = int(doc_.lines.size());
        doc_.lines.push_back({line.band, line.group, pageNumber() - 1, y_, line.height});
        Page& page = page_;
        // Must come before the items are added, while the page's item count is the offset of this
        // line: item 2 of a line on a page holding 40 becomes item 42.
        for (Later& later : pending_) {
            later.page = pageNumber() - 1;
            later.item += int(page.items.size());
            later_.push_back(std::move(later));
        }
        pending_.clear();
        for (PageItem& item : line.items) {
            item.rect.translate(def_.page.marginLeft, y_);
            item.line = index;
            page.items.push_back(std::move(item));
        }
        y_ += line.height;
    }

    void render(const ReportObject& o, RenderedLine& line, std::vector<RenderedLine>* subreports,
                std::vector<Growth>& growths)
    {
        // A suppressed object leaves no item, so item indexes need not match object indexes.
        if (context_.isTrue(o.suppress))
            return;
        PageItem item;
        item.rect = QRect(o.x, o.y, o.width, o.height);
        item.style = styleOf(o);
        switch (o.kind) {
        case ReportObject::Kind::Text: item.text = o.text; break;
        case ReportObject::Kind::Field:
            if (showsPageCount_.contains(&o)) {
                // The item still goes into the line with an empty text and holds the place that
                // fillPageCounts writes to; append sets its page.
                pending_.push_back({&o, pos_, 0, int(line.items.size()), totals_.running()});
                break;
            }
            item.value = context_.evaluate(o.value);
            item.text = core::format(item.value, o.format);
            break;
        case ReportObject::Kind::Line: item.kind = PageItem::Kind::Line; break;
        case ReportObject::Kind::Box: item.kind = PageItem::Kind::Box; break;
        case ReportObject::Kind::Image:
            item.kind = PageItem::Kind::Image;
            item.image = image(o);
            if (item.image.isEmpty())
                return;
            break;
        case ReportObject::Kind::Subreport:
            // The lines come out below the band as lines of their own, so only the object's
            // horizontal position applies. While measuring, `subreports` is null and the renderer
            // doesn't run.
            if (in_.subreports && subreports)
                for (RenderedLine& sub : in_.subreports(o, context_)) {
                    for (PageItem& subItem : sub.items)
                        subItem.rect.translate(o.x, 0);
                    subreports->push_back(std::move(sub));
                }
            return;
        }
        if (o.grow)
            wrap(item, growths);
        line.items.push_back(std::move(item));
    }

    // One style per object for the whole run, shared by every item the object prints.
    const std::shared_ptr<const ItemStyle>& styleOf(const ReportObject& o)
    {
        // PageStore tells styles apart by address, so one pointer per object keeps its table
        // short. References into an unordered_map stay valid as it grows.
        std::shared_ptr<const ItemStyle>& style = styles_[&o];
        if (!style)
            style = std::make_shared<const ItemStyle>(
                ItemStyle{o.font, o.align, o.kind == ReportObject::Kind::Field ? o.format : QString(), o.styleClass,
                          o.lineWidth});
        return style;
    }

    static void wrap(PageItem& item, std::vector<Growth>& growths)
    {
        item.lines = wrapText(item.text, item.style->font, item.rect.width());
        if (item.lines.size() < 2) {
            // Empty `lines` marks an unwrapped text, both for splitLine and for the page encoding.
            item.lines.clear();
            return;
        }
        const int needed = int(item.lines.size()) * lineSpacing(item.style->font);
        if (needed > item.rect.height()) {
            // QRect::bottom() is the last unit inside, hence the + 1. A text at 10 with height 20
            // that wraps into four lines of 15 has its bottom at 30 and grows by 40.
            growths.push_back({item.rect.top(), item.rect.bottom() + 1, needed - item.rect.height()});
            item.rect.setHeight(needed);
        }
    }

    QByteArray image(const ReportObject& o)
    {
        // Anything but a plain field within the loaded blobs gives an empty picture, for which
        // render adds no item.
        if (o.imageColumn) {
            const FormulaNode& node = *o.imageColumn.node;
            const int row = context_.row();
            if (node.kind != FormulaNode::Kind::Field || row < 0 || node.slot < 0
                || size_t(row) >= in_.table.blobs.size() || size_t(node.slot) >= in_.table.blobs[size_t(row)].size())
                return {};
            return in_.table.blobs[size_t(row)][size_t(node.slot)];
        }
        auto it = images_.find(o.imageFile);
        if (it == images_.end()) {
            // The result is kept even when empty, so a file name is looked up once per run. Copies
            // of a QByteArray share their buffer, by which PageStore recognises a repeated
            // picture.
            it = images_.insert(o.imageFile, readPictureFile(def_.folder, o.imageFile));
        }
        return *it;
    }

    const LayoutInput& in_;
    const Definition& def_;
    // Declared before totals_, whose constructor takes it: members are built in declaration order.
    RunContext context_;
    Totals totals_;
    Document doc_;
    Page page_; // being laid out
    QHash<QString, QByteArray> images_;
    std::vector<bool> open_;
    QSet<const ReportObject*> showsPageCount_;
    std::unordered_map<const ReportObject*, std::shared_ptr<const ItemStyle>> styles_;
    std::vector<Later> pending_;     // of the line being rendered
    std::vector<Later> restPending_; // of the part of a split line that goes on the next page
    std::vector<Later> later_;
    int pos_ = -1;
    int next_ = 0; // the next row to lay out
    bool started_ = false;
    bool done_ = false;
    int y_ = 0;
    int footerHeight_ = 0;
    int bodyBottom_ = 0;
    int freshBodyTop_ = 0;
    bool bodyStarted_ = false;
};

bool usesPageCount(const Expression& e, const FormulaSet& formulas)
{
    bool found = false;
    int depth = 0; // formulas that name each other in a circle fail when they run
    std::function<void(const FormulaNode&)> visit = [&](const FormulaNode& node) {
        walkFormula(node, [&](const FormulaNode& n) {
            if (n.kind == FormulaNode::Kind::TotalPageCount)
                found = true;
            else if (n.kind == FormulaNode::Kind::FormulaRef && depth < 32 && !found)
                if (const FormulaSet::Entry* f = formulas.find(n.name); f && f->expression) {
                    // Two formulas that name each other would recurse without end. The search
                    // stops 32 levels down, and a page count named deeper than that is not found.
                    ++depth;
                    visit(*f->expression.node);
                    --depth;
                }
        });
    };
    if (e)
        visit(*e.node);
    return found;
}

PageLayout::PageLayout(const LayoutInput& input) : layout_(std::make_unique<Layout>(input)) {}

// Defined here because the unique_ptr needs the complete Layout to delete it.
PageLayout::~PageLayout() = default;

bool PageLayout::layOutPage()
{
    return layout_->layOutPage();
}

const Document& PageLayout::document() const
{
    return layout_->document();
}

// Moves the document out, so call it once and don't rely on document() afterwards.
Document PageLayout::take()
{
    while (layOutPage()) {
    }
    return layout_->take();
}

Document layOut(const LayoutInput& input)
{
    return PageLayout(input).take();
}

} // namespace report
