/*
 * Keeps two kinds of totals: whole-scope ones are worked out in the constructor, running ones grow
 * with each feed and restart at groupStarts or pageStarts. value picks the kind by the total's
 * definition. The definitions and the grouped rows are held by reference and must outlive the
 * object.
 */
#include "platform/report/totals.h"

#include "platform/report/value_compare.h"

namespace report {

void Totals::Accumulator::add(const core::Variant& v)
{
    if (v.isNull())
        return;
    // Text counts but adds nothing to the sum, so the average of 10, "x" and 20 is 30 / 3 = 10.
    ++count;
    if (v.isNumeric())
        sum += v.toCurrency();
    // An empty minimum means no value so far. Values that cannot be compared leave it unchanged.
    if (min.isEmpty() || compareValues(v, min).value_or(0) < 0)
        min = v;
    if (max.isEmpty() || compareValues(v, max).value_or(0) > 0)
        max = v;
}

core::Variant Totals::Accumulator::result(TotalDef::Op op) const
{
    switch (op) {
    case TotalDef::Op::Sum: return core::Variant(sum);
    case TotalDef::Op::Count: return core::Variant(static_cast<long long>(count));
    case TotalDef::Op::Average: return count ? core::Variant(sum / count) : core::Variant::null();
    case TotalDef::Op::Minimum: return count ? min : core::Variant::null();
    case TotalDef::Op::Maximum: return count ? max : core::Variant::null();
    }
    return {};
}

Totals::Totals(const std::vector<TotalDef>& defs, const GroupedRows& rows, const RunContext& context)
    : defs_(defs), rows_(rows), fields_(context.table(), context.formulas()), scopeValues_(defs.size()),
      running_(defs.size())
{
    for (size_t t = 0; t < defs.size(); ++t) {
        // Names are matched in lower case; of two equal names the later one is found.
        index_.insert(defs[t].name.toLower(), int(t));
        if (defs[t].running)
            continue;
        const auto sum = [&](int begin, int end) {
            Accumulator a;
            for (int pos = begin; pos < end; ++pos)
                a.add(fieldAt(defs[t], pos));
            scopeValues_[t].push_back(a.result(defs[t].op));
        };
        if (defs[t].reset == TotalDef::Reset::Group && defs[t].group >= 1 && defs[t].group <= rows.levels()) {
            const auto& instances = rows.instances[size_t(defs[t].group - 1)];
            scopeValues_[t].reserve(instances.size());
            // Each instance is a half-open range of positions: 0 to 3 and 3 to 5 give two values,
            // in the order that instanceAt refers to.
            for (const auto& [begin, end] : instances)
                sum(begin, end);
        } else {
            sum(0, rows.size());
        }
    }
}

core::Variant Totals::fieldAt(const TotalDef& def, int pos)
{
    if (!def.field)
        return core::Variant(1);
    // A position counts in printing order, and `order` leads from it to the table row.
    fields_.setRow(rows_.order[size_t(pos)]);
    return fields_.evaluate(def.field);
}

void Totals::groupStarts(int level)
{
    // Groups count from 1 in the definition and from 0 here, so groupStarts(0) restarts the totals
    // of group 1. Inner levels need their own call.
    for (size_t t = 0; t < defs_.size(); ++t)
        if (defs_[t].running && defs_[t].reset == TotalDef::Reset::Group && defs_[t].group - 1 == level)
            running_[t] = Accumulator();
}

void Totals::pageStarts()
{
    for (size_t t = 0; t < defs_.size(); ++t)
        if (defs_[t].reset == TotalDef::Reset::Page)
            running_[t] = Accumulator();
}

// Call this after the restarts that a row causes, or its value is wiped with the old group's.
void Totals::feed(int pos)
{
    for (size_t t = 0; t < defs_.size(); ++t)
        if (defs_[t].running)
            running_[t].add(fieldAt(defs_[t], pos));
}

core::Variant Totals::value(const QString& name, int pos) const
{
    const auto it = index_.constFind(name.toLower());
    if (it == index_.constEnd())
        return core::Variant::null();
    const size_t t = size_t(*it);
    const TotalDef& def = defs_[t];
    if (def.running)
        return running_[t].result(def.op);
    if (def.reset == TotalDef::Reset::Group) {
        if (pos < 0 || pos >= rows_.size() || def.group < 1 || def.group > rows_.levels())
            return core::Variant::null();
        return scopeValues_[t][size_t(rows_.instanceAt[size_t(def.group - 1)][size_t(pos)])];
    }
    // There is one value even for a report without rows, as the constructor then sums the empty
    // range 0 to 0.
    return scopeValues_[t].front();
}

} // namespace report
