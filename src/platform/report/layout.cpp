#include "platform/report/layout.h"

#include "platform/report/picture_files.h"
#include "platform/report/report_error.h"

#include "core/format.h"

#include <QHash>

#include <climits>

namespace report {

namespace {

class Layout {
public:
    explicit Layout(const LayoutInput& in)
        : in_(in), def_(in.definition), context_(in.table, in.formulas), totals_(def_.totals, in.rows, context_)
    {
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
        bodyBottom_ = p.isRoll() ? INT_MAX : p.height - p.marginBottom - footerHeight_;
        const Band* header = def_.band(BandKind::PageHeader);
        freshBodyTop_ = p.marginTop + (header ? header->height : 0);
        open_.assign(size_t(in.rows.levels()), false);
    }

    Document run()
    {
        const GroupedRows& rows = in_.rows;
        setPosition(rows.size() > 0 ? 0 : -1);
        startPage(true);
        const Band* detail = def_.band(BandKind::Detail);
        for (int pos = 0; pos < rows.size(); ++pos) {
            setPosition(pos);
            for (int level = 0; level < rows.levels(); ++level)
                if (rows.startsGroup(level, pos))
                    startGroup(level, pos, detail);
            if (detail && !context_.isTrue(detail->suppress))
                makeRoom(detail->height);
            totals_.feed(pos);
            if (detail)
                place(*detail);
            for (int level = rows.levels() - 1; level >= 0; --level)
                if (rows.endsGroup(level, pos)) {
                    if (const Band* footer = def_.band(BandKind::GroupFooter, level + 1))
                        place(*footer);
                    open_[size_t(level)] = false;
                }
        }
        if (const Band* footer = def_.band(BandKind::ReportFooter))
            place(*footer);
        finishPage();
        return std::move(doc_);
    }

private:
    void setPosition(int pos)
    {
        pos_ = pos;
        context_.setRow(pos >= 0 ? in_.rows.order[size_t(pos)] : -1);
    }

    int pageNumber() const { return int(doc_.pages.size()); }

    void startPage(bool first)
    {
        doc_.pages.emplace_back();
        y_ = def_.page.marginTop;
        context_.setPage(pageNumber(), in_.totalPages > 0 ? in_.totalPages : pageNumber());
        totals_.pageStarts();
        if (first)
            if (const Band* b = def_.band(BandKind::ReportHeader))
                place(*b);
        if (const Band* b = def_.band(BandKind::PageHeader))
            place(*b);
        for (size_t level = 0; level < open_.size(); ++level)
            if (open_[level] && def_.groups[level].repeatHeader)
                if (const Band* b = def_.band(BandKind::GroupHeader, int(level) + 1))
                    place(*b);
        bodyStarted_ = false;
    }

    void finishPage()
    {
        Page& page = doc_.pages.back();
        if (const Band* footer = def_.band(BandKind::PageFooter)) {
            if (!def_.page.isRoll())
                y_ = def_.page.height - def_.page.marginBottom - footerHeight_;
            place(*footer);
        }
        page.height = def_.page.isRoll() ? y_ + def_.page.marginBottom : def_.page.height;
    }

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
            const auto [begin, end] = in_.rows.instances[size_t(level)][size_t(in_.rows.instanceAt[size_t(level)][size_t(pos)])];
            const int height = measureGroup(level, begin, end);
            if (height <= bodyBottom_ - freshBodyTop_)
                makeRoom(height);
            setPosition(pos);
        }
        if (header && !context_.isTrue(header->suppress)) {
            // A header never stays alone at the foot of a page.
            const int firstLine = detail && !context_.isTrue(detail->suppress) ? detail->height : 0;
            makeRoom(header->height + firstLine);
            place(*header);
        }
        open_[size_t(level)] = true;
    }

    int bandHeight(const Band* band)
    {
        return band && !context_.isTrue(band->suppress) ? band->height : 0;
    }

    // The height of a group instance as it would print (sub-report lines not counted).
    int measureGroup(int level, int begin, int end)
    {
        const GroupedRows& rows = in_.rows;
        const Band* detail = def_.band(BandKind::Detail);
        int height = 0;
        for (int pos = begin; pos < end; ++pos) {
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
        const bool body = band.kind != BandKind::PageHeader && band.kind != BandKind::PageFooter;
        if (body)
            makeRoom(band.height);
        RenderedLine line{band.kind, band.group, band.height, {}};
        std::vector<RenderedLine> extra;
        for (const ReportObject& o : band.objects)
            render(o, line, extra);
        append(std::move(line));
        for (RenderedLine& sub : extra) {
            makeRoom(sub.height);
            append(std::move(sub));
        }
        if (body && band.kind != BandKind::ReportHeader)
            bodyStarted_ = true;
    }

    void append(RenderedLine&& line)
    {
        const int index = int(doc_.lines.size());
        doc_.lines.push_back({line.band, line.group, pageNumber() - 1, y_, line.height});
        Page& page = doc_.pages.back();
        for (PageItem& item : line.items) {
            item.rect.translate(def_.page.marginLeft, y_);
            item.line = index;
            page.items.push_back(std::move(item));
        }
        y_ += line.height;
    }

    void render(const ReportObject& o, RenderedLine& line, std::vector<RenderedLine>& extra)
    {
        if (context_.isTrue(o.suppress))
            return;
        PageItem item;
        item.rect = QRect(o.x, o.y, o.width, o.height);
        item.font = o.font;
        item.align = o.align;
        item.styleClass = o.styleClass;
        item.lineWidth = o.lineWidth;
        switch (o.kind) {
        case ReportObject::Kind::Text:
            item.text = o.text;
            break;
        case ReportObject::Kind::Field:
            item.value = context_.evaluate(o.value);
            item.format = o.format;
            item.text = core::format(item.value, o.format);
            break;
        case ReportObject::Kind::Line:
            item.kind = PageItem::Kind::Line;
            break;
        case ReportObject::Kind::Box:
            item.kind = PageItem::Kind::Box;
            break;
        case ReportObject::Kind::Image:
            item.kind = PageItem::Kind::Image;
            item.image = image(o);
            if (item.image.isEmpty())
                return;
            break;
        case ReportObject::Kind::Subreport:
            if (in_.subreports)
                for (RenderedLine& sub : in_.subreports(o, context_)) {
                    for (PageItem& subItem : sub.items)
                        subItem.rect.translate(o.x, 0);
                    extra.push_back(std::move(sub));
                }
            return;
        }
        line.items.push_back(std::move(item));
    }

    QByteArray image(const ReportObject& o)
    {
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
            it = images_.insert(o.imageFile, readPictureFile(def_.folder, o.imageFile));
        }
        return *it;
    }

    const LayoutInput& in_;
    const Definition& def_;
    RunContext context_;
    Totals totals_;
    Document doc_;
    QHash<QString, QByteArray> images_;
    std::vector<bool> open_;
    int pos_ = -1;
    int y_ = 0;
    int footerHeight_ = 0;
    int bodyBottom_ = 0;
    int freshBodyTop_ = 0;
    bool bodyStarted_ = false;
};

} // namespace

Document layOut(const LayoutInput& input)
{
    return Layout(input).run();
}

} // namespace report
