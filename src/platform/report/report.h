#pragma once

#include "platform/report/data_table.h"
#include "platform/report/definition.h"
#include "platform/report/page_model.h"

#include <memory>

namespace report {

class Report;
struct FormulaSet;

// A run of a report laid out a page at a time. The rows are fetched, and what goes wrong there thrown, when the
// run is made.
class ReportRun {
public:
    // The report and the provider outlive the run, and the report does not run again meanwhile.
    ReportRun(Report& report, DataProvider& provider);
    // The run keeps both.
    ReportRun(Report report, std::unique_ptr<DataProvider> provider);
    ~ReportRun();
    ReportRun(const ReportRun&) = delete;
    ReportRun& operator=(const ReportRun&) = delete;

    // Lays rows out until one more page is finished, or to the end; false once the whole report is laid out.
    bool layOutPage();
    // The pages finished so far.
    const Document& document() const;
    // The whole document, what is left laid out first.
    Document take();

private:
    struct State;
    std::unique_ptr<State> state_;
};

// One report: a definition plus what the caller sets for the next runs (formula values, selection,
// sort fields). Settings stay until they are set again.
class Report {
public:
    explicit Report(Definition definition);
    // Reads the definition file; see readDefinitionFile for the errors.
    static Report load(const QString& path);

    const Definition& definition() const { return definition_; }

    // "name = value"; a blank text, a text without "=" and a name the definition lacks are ignored.
    // A value in single quotes is always the text between them (quotes inside need no doubling);
    // any other value is formula text (`TotalDiario=-1`), and one that does not compile throws
    // FormulaError.
    void setFormula(const QString& assignment);
    // An assignment as formulaAssignments() wrote it: the value is formula text.
    void restoreFormula(const QString& assignment);
    // The formula values in force, as assignments.
    QStringList formulaAssignments() const;
    // Names that setFormula was given and the definition does not define, in the order first given.
    const QStringList& undefinedFormulas() const { return undefinedFormulas_; }

    // The record selection; blank selects every row. Throws FormulaError.
    void setSelection(const QString& formula);
    const QString& selection() const { return selectionText_; }
    void setSubreportSelection(const QString& subreport, const QString& formula);
    const std::vector<std::pair<QString, QString>>& subreportSelections() const { return subreportSelections_; }
    // The sub-reports the caller names for the next runs, replacing the earlier list: "name", or
    // "name|selection", which also sets that sub-report's selection. An optional sub-report runs only
    // when named; blank entries are skipped. Throws DefinitionError for a name the definition lacks
    // and FormulaError for a selection that does not compile.
    void setSubreports(const QStringList& names);
    const QStringList& namedSubreports() const { return namedSubreports_; }

    // Sort fields "+{Table.Field}" (ascending) or "-{Table.Field}"; blank entries are skipped. A
    // list with a field replaces the definition's sort; groups still come first.
    void setSortFields(const QStringList& fields);
    const QStringList& sortFields() const { return sortFieldTexts_; }

    // Off: the whole selection is evaluated in memory (the rows are the same either way).
    void setPushDown(bool on) { pushDown_ = on; }
    bool pushDown() const { return pushDown_; }

    // Runs the queries and lays the report out.
    Document run(DataProvider& provider);

private:
    friend class ReportRun;
    void noteIfUndefined(const QString& name);
    FormulaSet formulaSet() const;

    Definition definition_;
    std::vector<std::pair<QString, QString>> assignments_; // name, value text
    QString selectionText_;
    std::vector<std::pair<QString, QString>> subreportSelections_;
    QStringList namedSubreports_;
    QStringList undefinedFormulas_;
    std::vector<SortDef> sortOverride_;
    QStringList sortFieldTexts_;
    bool pushDown_ = true;
};

} // namespace report
