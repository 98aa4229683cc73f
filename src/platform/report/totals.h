#pragma once

#include "platform/report/grouping.h"

#include <QHash>

namespace report {

// The totals of one run. Whole-scope values (a group's, the report's) are summed before printing, so
// a header can show them; running values are summed as the rows are printed. No row's value is kept.
// A total's field sees no totals and page 1 of 1 wherever it is summed: the same value either way.
class Totals {
public:
    struct Accumulator {
        core::Currency sum;
        qint64 count = 0;
        core::Variant min, max;
        void add(const core::Variant& v);
        core::Variant result(TotalDef::Op op) const;
    };

    Totals(const std::vector<TotalDef>& defs, const GroupedRows& rows, const RunContext& context);

    void groupStarts(int level); // level 0 = outermost
    void pageStarts();
    void feed(int pos);
    core::Variant value(const QString& name, int pos) const;
    bool has(const QString& name) const { return index_.contains(name.toLower()); }

    // The running values, to show a value later as it stood at this point.
    const std::vector<Accumulator>& running() const { return running_; }
    void setRunning(std::vector<Accumulator> running) { running_ = std::move(running); }

private:
    // The value a total adds for the row at a position: its field's, or 1 for a count of rows.
    core::Variant fieldAt(const TotalDef& def, int pos);

    const std::vector<TotalDef>& defs_;
    const GroupedRows& rows_;
    RunContext fields_; // where the totals' fields are evaluated
    QHash<QString, int> index_;
    std::vector<std::vector<core::Variant>> scopeValues_; // [total][instance]; one instance for the report
    std::vector<Accumulator> running_;
};

} // namespace report
