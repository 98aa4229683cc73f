/*
 * Sorts rows by their group and sort keys and cuts the sorted list into group instances. groupRows
 * first evaluates all keys through the RunContext, then sorts positions instead of rows, and
 * finally compares neighbours to find where groups begin. Sorting and cutting both rely on
 * orderOf, so rows that sort as equal also fall into the same group.
 */
#include "platform/report/grouping.h"

#include "platform/report/value_compare.h"

#include "core/vb_error.h"

#include <algorithm>
#include <cmath>

namespace report {

namespace {

// By day, the time is cut off the serial: 45000.75 becomes 45000, so all hours of a day share one
// key.
core::Variant groupKey(const GroupDef& g, RunContext& context)
{
    core::Variant key = context.evaluate(g.field);
    if (g.byDay && !key.isNull()) {
        try {
            key = core::Variant(core::DateSerial{std::floor(key.toDate().value)});
        } catch (const core::VbError&) {
            // text that is no date groups as written
        }
    }
    return key;
}

// Null equals Null and comes before any value. Values that compareValues cannot order count as
// equal.
int orderOf(const core::Variant& a, const core::Variant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
    return compareValues(a, b).value_or(0);
}

} // namespace

// Unlike = in a formula, two Nulls match here and share a group.
bool sameGroupKey(const core::Variant& a, const core::Variant& b)
{
    return orderOf(a, b) == 0;
}

GroupedRows groupRows(std::vector<int> rows, const std::vector<GroupDef>& groups, const std::vector<SortDef>& sorts,
                      RunContext& context)
{
    const size_t keyCount = groups.size() + sorts.size();
    // Row i's keys at [i * keyCount, (i + 1) * keyCount): one allocation, not one a row.
    std::vector<core::Variant> keys;
    keys.reserve(rows.size() * keyCount);
    for (const int row : rows) {
        // Must precede the evaluations, which read the current row. The context is left on the
        // last row.
        context.setRow(row);
        for (const GroupDef& g : groups)
            keys.push_back(groupKey(g, context));
        for (const SortDef& s : sorts)
            keys.push_back(context.evaluate(s.field));
    }
    const auto key = [&](int position, size_t k) -> const core::Variant& {
        return keys[size_t(position) * keyCount + k];
    };
    // Filled in the same order as a row's keys, groups first and then sorts, so that index k fits
    // both.
    std::vector<bool> descending;
    for (const GroupDef& g : groups)
        descending.push_back(g.descending);
    for (const SortDef& s : sorts)
        descending.push_back(s.descending);

    std::vector<int> positions(rows.size());
    for (size_t i = 0; i < positions.size(); ++i)
        positions[i] = int(i);
    // The stable sort keeps rows with equal keys in their incoming order.
    if (keyCount > 0)
        std::stable_sort(positions.begin(), positions.end(), [&](int a, int b) {
            for (size_t k = 0; k < keyCount; ++k) {
                const int c = orderOf(key(a, k), key(b, k));
                // Descending also turns Nulls round, to the end.
                if (c != 0)
                    return descending[k] ? c > 0 : c < 0;
            }
            return false;
        });

    GroupedRows out;
    out.order.reserve(rows.size());
    for (int p : positions)
        out.order.push_back(rows[size_t(p)]);
    out.instanceAt.assign(groups.size(), std::vector<int>(rows.size()));
    out.instances.resize(groups.size());
    for (size_t level = 0; level < groups.size(); ++level) {
        for (size_t i = 0; i < positions.size(); ++i) {
            bool starts = i == 0;
            // A change in an outer group starts the inner ones anew: the same day under two cities
            // makes two instances.
            for (size_t outer = 0; outer <= level && !starts; ++outer)
                starts = !sameGroupKey(key(positions[i], outer), key(positions[i - 1], outer));
            // An instance is a range from its first place to one past its last. The end is set to
            // the row count and shortened when the next instance starts: keys A, A, B give {0,3},
            // then {0,2} and {2,3}, with instanceAt 0, 0, 1.
            if (starts) {
                if (!out.instances[level].empty())
                    out.instances[level].back().second = int(i);
                out.instances[level].push_back({int(i), int(positions.size())});
            }
            out.instanceAt[level][i] = int(out.instances[level].size()) - 1;
        }
    }
    return out;
}

} // namespace report
