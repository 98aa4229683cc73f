/*
 * Turns a report definition and the caller's settings into laid-out pages. Report keeps the
 * settings as text and compiles them when they are set, to reject bad ones, and the formulas and
 * selections again for a run. ReportRun holds what one run needs and starts a Run, which fetches
 * rows, binds expressions to the columns that came back, groups the rows and prepares a page
 * layout. Sub-reports go through a nested Run whose lines are handed back to the outer layout.
 * Binding writes into the definition's own expressions, so two runs must not share a Report at the
 * same time.
 */
#include "platform/report/report.h"

#include "platform/report/definition_reader.h"
#include "platform/report/formula_assignment.h"
#include "platform/report/formula_error.h"
#include "platform/report/formula_literal.h"
#include "platform/report/layout.h"
#include "platform/report/report_error.h"
#include "platform/report/row_fetch.h"

#include <algorithm>
#include <map>

namespace report {

namespace {

// Compiles the text as it stands first, so a valid formula that merely starts and ends with a
// quote keeps its meaning. Only if that fails is the inside taken as plain text: 'O'Brien' does
// not compile and becomes a literal for O'Brien.
Expression valueExpression(const QString& value)
{
    try {
        return compileExpression(value);
    } catch (const FormulaError&) {
        // Callers put names and captions between quotes without doubling a quote inside.
        if (value.size() >= 2 && value.startsWith(u'\'') && value.endsWith(u'\''))
            return compileExpression(formulaLiteral(value.mid(1, value.size() - 2)));
        // Text without surrounding quotes can only be a formula, so its error goes to the caller.
        throw;
    }
}

// Every expression but what the objects show.
template <typename F>
void forEachConditionOrKey(Definition& d, F&& f)
{
    for (SortDef& s : d.sorts)
        f(s.field);
    for (GroupDef& g : d.groups)
        f(g.field);
    for (TotalDef& t : d.totals)
        f(t.field);
    for (SubreportDef& s : d.subreports)
        for (SubreportLink& link : s.links)
            f(link.mainField);
    for (Band& b : d.bands) {
        f(b.suppress);
        for (ReportObject& o : b.objects) {
            f(o.suppress);
            f(o.imageColumn);
        }
    }
}

// Adds what the objects show to the walk above. Binding needs both sets, while the page count
// search has to tell them apart.
template <typename F>
void forEachExpression(Definition& d, F&& f)
{
    forEachConditionOrKey(d, f);
    for (Band& b : d.bands)
        for (ReportObject& o : b.objects)
            f(o.value);
}

// Ordered from least to most demanding, because pageCountUse combines values with std::max.
enum class PageCountUse { None, InFields, InLayout };

// Where the page count shows: nowhere, only in what non-growing fields print (one pass, the fields
// filled in afterwards), or where it can change the layout (a second pass with the count known).
PageCountUse pageCountUse(Definition& d, const FormulaSet& formulas)
{
    PageCountUse use = PageCountUse::None;
    // A condition, sort key or link that depends on the page count can change which lines appear,
    // so one such use is enough to settle on InLayout.
    forEachConditionOrKey(d, [&](Expression& e) {
        if (use != PageCountUse::InLayout && usesPageCount(e, formulas))
            use = PageCountUse::InLayout;
    });
    for (const Band& b : d.bands)
        for (const ReportObject& o : b.objects)
            if (o.kind == ReportObject::Kind::Field && usesPageCount(o.value, formulas))
                use = std::max(use, o.grow ? PageCountUse::InLayout : PageCountUse::InFields);
    return use;
}

// One definition run over its rows: fetch, bind, group, lay out.
class Run {
public:
    // Apart from the sort list and the flag, the arguments are kept by reference and must outlive
    // the Run. The sorts are the Run's own because they may be the caller's override instead of
    // the definition's.
    Run(Definition& definition, const FormulaSet& formulas, std::vector<SortDef> sorts, DataProvider& provider,
        bool pushDown, const std::vector<std::pair<QString, QString>>& subreportSelections,
        const QStringList& namedSubreports)
        : def_(definition), formulas_(formulas), sorts_(std::move(sorts)), provider_(provider), pushDown_(pushDown),
          subreportSelections_(subreportSelections), namedSubreports_(namedSubreports)
    {}

    // The rows fetched and grouped, the layout started on them.
    struct Pass {
        explicit Pass(FetchedRows fetched) : fetched(std::move(fetched)) {}
        FetchedRows fetched;
        GroupedRows rows;
        std::optional<LayoutInput> input;
        std::optional<PageLayout> layout;
    };

    // With push-down on, it first tries rows already grouped by the database. That attempt can
    // give up twice: fetchSummary returns nothing when the report does not qualify, and the
    // private start returns null when grouped rows fall together again. Either way every row is
    // then fetched and the expressions are bound anew to that table.
    std::unique_ptr<Pass> start(FormulaNode* selection,
                                const std::vector<std::pair<QString, core::Variant>>& equalTo = {})
    {
        if (pushDown_)
            if (std::optional<FetchedRows> summary = fetchSummary(def_, selection, formulas_, provider_, equalTo))
                if (std::unique_ptr<Pass> pass = start(std::move(*summary), true))
                    return pass;
        return start(fetchRows(def_.data, selection, formulas_, provider_, pushDown_, equalTo), false);
    }

    Document run(FormulaNode* selection, const std::vector<std::pair<QString, core::Variant>>& equalTo = {})
    {
        return start(selection, equalTo)->layout->take();
    }

private:
    // Rows the database grouped stand for their groups only when each is a group of its own: rows that
    // differ only where the engine groups alike (hours of one day, letter case) leave it to every row.
    std::unique_ptr<Pass> start(FetchedRows fetched, bool onlyWhenOneRowPerGroup)
    {
        auto pass = std::make_unique<Pass>(std::move(fetched));
        // Grouping evaluates group and sort fields, so they must be bound to this table before
        // groupRows runs.
        bindAll(pass->fetched.table);
        RunContext context(pass->fetched.table, formulas_);
        pass->rows = groupRows(std::move(pass->fetched.selected), def_.groups, sorts_, context);
        const GroupedRows& rows = pass->rows;
        // Compares the innermost groups with the rows. If 12 summary rows form only 10 innermost
        // groups, some group holds more than one row and the summary is dropped. The levels() test
        // comes first because back() needs a level to exist.
        if (onlyWhenOneRowPerGroup && rows.levels() > 0 && int(rows.instances.back().size()) != rows.size())
            return nullptr;
        LayoutInput& input = pass->input.emplace(
            LayoutInput{def_, pass->fetched.table, rows, formulas_,
                        [this](const ReportObject& o, RunContext& outer) { return subreport(o, outer); }, 0});
        const PageCountUse pageCount = pageCountUse(def_, formulas_);
        input.pageCountLater = pageCount == PageCountUse::InFields;
        if (pageCount == PageCountUse::InLayout)
            input.totalPages = int(report::layOut(input).pages.size());
        pass->layout.emplace(input);
        return pass;
    }

    // Expressions may still be bound to an earlier table, so each start binds them again. The
    // sorts are walked separately because an override is not part of the definition. Empty
    // expressions have no node and are skipped.
    void bindAll(const DataTable& table)
    {
        auto bind = [&](Expression& e) {
            if (e)
                bindFields(*e.node, def_.data, table);
        };
        forEachExpression(def_, bind);
        for (const auto& f : formulas_.entries)
            if (f.expression)
                bindFields(*f.expression.node, def_.data, table);
        for (SortDef& s : sorts_)
            bind(s.field);
    }

    // Runs the sub-report for the outer report's current row and returns its lines with items
    // positioned relative to their own line, so the outer layout can place each line where it
    // wants. An unknown name throws, while an optional sub-report that the caller did not name
    // gives no lines.
    std::vector<RenderedLine> subreport(const ReportObject& o, RunContext& outer)
    {
        const SubreportDef* sub = def_.subreportNamed(o.subreport);
        if (!sub)
            throw reportError(DefinitionError,
                              QStringLiteral("El subreporte '%1' no existe en el reporte").arg(o.subreport));
        if (sub->optional && !namedSubreports_.contains(sub->name, Qt::CaseInsensitive))
            return {};
        Definition& subDef = *sub->definition;
        std::vector<std::pair<QString, core::Variant>> equalTo;
        // Each link becomes a column that must equal the main field's value in the outer row.
        // Links whose sub-report side is not a plain field add no condition.
        for (const SubreportLink& link : sub->links)
            if (link.subField && link.subField.node->kind == FormulaNode::Kind::Field)
                equalTo.push_back({linkColumn(*sub, *link.subField.node), outer.evaluate(link.mainField)});
        Expression selection;
        for (const auto& [name, text] : subreportSelections_)
            if (name.compare(sub->name, Qt::CaseInsensitive) == 0)
                selection = compileExpression(text);
        // The page takes the width of the object that shows the sub-report. Items are later read
        // from the first page only, so the lines are expected to land there.
        subDef.page = PageSetup{o.width, 0, 0, 0, 0, 0};
        FormulaSet subFormulas;
        for (const FormulaDef& f : subDef.formulas)
            subFormulas.entries.push_back({f.name, compileExpression(f.text)});
        Run inner(subDef, subFormulas, subDef.sorts, provider_, pushDown_, {}, {});
        Document doc = inner.run(selection.node.get(), equalTo);
        std::vector<RenderedLine> lines(doc.lines.size());
        for (size_t i = 0; i < doc.lines.size(); ++i)
            lines[i] = {doc.lines[i].band, doc.lines[i].group, doc.lines[i].height, {}};
        for (PageItem& item : doc.pages.front().items) {
            // Turns a page position into one within the line: an item at 700 in a line whose top
            // is 600 moves to 100.
            item.rect.translate(0, -doc.lines[size_t(item.line)].top);
            lines[size_t(item.line)].items.push_back(std::move(item));
        }
        return lines;
    }

    // The sub-report's column that a link field names (a join's "T.F" column included); its
    // columns are asked once per run.
    QString linkColumn(const SubreportDef& sub, const FormulaNode& field)
    {
        // The sub-report runs once for each place it prints, but its columns do not depend on the
        // row, so the shape query is made once and kept.
        auto shape = subreportShapes_.find(&sub);
        if (shape == subreportShapes_.end())
            shape = subreportShapes_.emplace(&sub, resultShape(sub.definition->data, provider_)).first;
        const int column = fieldColumn(field, sub.definition->data, shape->second);
        // A field not found among the columns is passed on under the name it was written with.
        return column >= 0 ? shape->second.columns[column] : field.name;
    }

    Definition& def_;
    const FormulaSet& formulas_;
    std::vector<SortDef> sorts_;
    DataProvider& provider_;
    bool pushDown_;
    const std::vector<std::pair<QString, QString>>& subreportSelections_;
    const QStringList& namedSubreports_;
    // Keyed by address, so the definition's list of sub-reports must not be changed while the Run
    // lives.
    std::map<const SubreportDef*, DataTable> subreportShapes_;
};

} // namespace

Report::Report(Definition definition) : definition_(std::move(definition))
{
    // The assignments start as the definition's formulas, in its order. Later calls change values
    // but never add a name.
    for (const FormulaDef& f : definition_.formulas)
        assignments_.push_back({f.name, f.text});
}

Report Report::load(const QString& path)
{
    return Report(readDefinitionFile(path));
}

void Report::setFormula(const QString& assignment)
{
    auto a = parseFormulaAssignment(assignment);
    if (!a)
        return;
    // A value between single quotes is the caller's data (a company name, a caption) with any quote
    // inside left single: it is that text, never formula code.
    if (a->value.size() >= 2 && a->value.startsWith(u'\'') && a->value.endsWith(u'\''))
        a->value = formulaLiteral(a->value.mid(1, a->value.size() - 2));
    // The quoted text is a proper literal by now, so it can take the same path as a saved
    // assignment.
    restoreFormula(a->name + u'=' + a->value);
}

void Report::restoreFormula(const QString& assignment)
{
    const auto a = parseFormulaAssignment(assignment);
    if (!a)
        return;
    // An unknown name is recorded but not treated as an error, and its value is not even compiled.
    noteIfUndefined(a->name);
    for (auto& [name, value] : assignments_)
        if (sameFormulaName(name, a->name)) {
            // Compiled only for the exception: a value that does not compile throws before the old
            // one is overwritten.
            valueExpression(a->value);
            value = a->value;
        }
}

// Adds a name once, however often it is assigned, comparing it the way formula names are compared
// elsewhere.
void Report::noteIfUndefined(const QString& name)
{
    const auto same = [&](const QString& other) { return sameFormulaName(other, name); };
    if (std::none_of(definition_.formulas.begin(), definition_.formulas.end(),
                     [&](const FormulaDef& f) { return same(f.name); })
        && std::none_of(undefinedFormulas_.begin(), undefinedFormulas_.end(), same))
        undefinedFormulas_ << name.trimmed();
}

QStringList Report::formulaAssignments() const
{
    QStringList out;
    for (const auto& [name, value] : assignments_)
        out << name + QStringLiteral(" = ") + value;
    return out;
}

void Report::setSelection(const QString& formula)
{
    // Checked before it is stored, so a formula that fails leaves the earlier selection in force.
    // The run compiles the text again for its own use.
    compileExpression(formula);
    selectionText_ = formula;
}

void Report::setSubreportSelection(const QString& subreport, const QString& formula)
{
    // The name is not checked here. A selection for a sub-report the definition lacks is stored
    // and matches nothing in a run.
    compileExpression(formula);
    for (auto& [name, text] : subreportSelections_)
        if (name.compare(subreport.trimmed(), Qt::CaseInsensitive) == 0) {
            text = formula;
            return;
        }
    subreportSelections_.push_back({subreport.trimmed(), formula});
}

void Report::setSubreports(const QStringList& names)
{
    QStringList named;
    for (const QString& entry : names) {
        // Without a bar the index is -1, and left(-1) returns the whole entry.
        const qsizetype bar = entry.indexOf(u'|');
        const QString name = entry.left(bar).trimmed();
        if (name.isEmpty())
            continue;
        const SubreportDef* sub = definition_.subreportNamed(name);
        if (!sub)
            throw reportError(
                DefinitionError,
                QStringLiteral("El subreporte '%1' no existe en el reporte %2").arg(name, definition_.name));
        // "name|" sets a blank selection, while plain "name" leaves the selection set earlier as
        // it is.
        if (bar >= 0)
            setSubreportSelection(sub->name, entry.mid(bar + 1));
        named << sub->name;
    }
    // Assigned last, so an unknown name or a bad selection leaves the previous list of names in
    // place.
    namedSubreports_ = named;
}

void Report::setSortFields(const QStringList& fields)
{
    std::vector<SortDef> sorts;
    for (const QString& raw : fields) {
        const QString f = raw.trimmed();
        if (f.isEmpty())
            continue;
        const bool descending = f.startsWith(u'-');
        // "-{Ventas.Fecha}" gives the field {Ventas.Fecha} with descending true. A leading plus is
        // dropped, and no sign means ascending.
        const QString field = (f.startsWith(u'+') || descending) ? f.mid(1) : f;
        sorts.push_back({compileExpression(field), descending});
    }
    // A list of blanks only changes nothing, so an earlier override stays in force.
    if (!sorts.empty()) {
        sortOverride_ = std::move(sorts);
        sortFieldTexts_ = fields;
    }
}

// Member order matters. Members are destroyed from the last to the first, so the pass goes before
// the Run its callback points to, and the Run before the formulas, provider and report it refers
// to.
struct ReportRun::State {
    void start(Report& report, DataProvider& provider)
    {
        // Stored in the state and not in a local, because the Run keeps a reference to it.
        formulas = report.formulaSet();
        const Definition& def = report.definition();
        run.emplace(report.definition_, formulas, report.sortOverride_.empty() ? def.sorts : report.sortOverride_,
                    provider, report.pushDown_, report.subreportSelections_, report.namedSubreports_);
        // May be local: the selection is applied while the rows are fetched, and the pass keeps
        // only the resulting row numbers.
        const Expression selection = compileExpression(report.selectionText_);
        pass = run->start(selection.node.get());
    }

    std::optional<Report> ownReport;
    std::unique_ptr<DataProvider> ownProvider;
    FormulaSet formulas;
    std::optional<Run> run;
    std::unique_ptr<Run::Pass> pass;
};

ReportRun::ReportRun(Report& report, DataProvider& provider) : state_(std::make_unique<State>())
{
    state_->start(report, provider);
}

ReportRun::ReportRun(Report report, std::unique_ptr<DataProvider> provider) : state_(std::make_unique<State>())
{
    // Both are moved into the state before the start, so the Run's references point to where they
    // stay.
    state_->ownReport.emplace(std::move(report));
    state_->ownProvider = std::move(provider);
    state_->start(*state_->ownReport, *state_->ownProvider);
}

// Defined here because unique_ptr needs the complete State to delete it.
ReportRun::~ReportRun() = default;

bool ReportRun::layOutPage()
{
    return state_->pass->layout->layOutPage();
}

const Document& ReportRun::document() const
{
    return state_->pass->layout->document();
}

Document ReportRun::take()
{
    return state_->pass->layout->take();
}

// Compiles fresh expressions for each run, so binding them to a table does not touch the stored
// texts.
FormulaSet Report::formulaSet() const
{
    FormulaSet formulas;
    for (const auto& [name, value] : assignments_)
        formulas.entries.push_back({name, valueExpression(value)});
    return formulas;
}

Document Report::run(DataProvider& provider)
{
    return ReportRun(*this, provider).take();
}

} // namespace report
