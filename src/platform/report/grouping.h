#pragma once

#include "platform/report/run_context.h"

namespace report {

// The selected rows in print order with the group instances of each level (0 = outermost).
struct GroupedRows {
    std::vector<int> order;                                  // table rows
    std::vector<std::vector<int>> instanceAt;                // [level][position]
    std::vector<std::vector<std::pair<int, int>>> instances; // [level][instance] = [begin, end)

    int size() const { return int(order.size()); }
    int levels() const { return int(instances.size()); }
    bool startsGroup(int level, int pos) const { return instances[level][instanceAt[level][pos]].first == pos; }
    bool endsGroup(int level, int pos) const { return instances[level][instanceAt[level][pos]].second == pos + 1; }
};

// Sorts `rows` stably by the group fields, then by `sorts`, and finds the group instances.
GroupedRows groupRows(std::vector<int> rows, const std::vector<GroupDef>& groups, const std::vector<SortDef>& sorts,
                      RunContext& context);

// Equal for grouping: Null equals Null.
bool sameGroupKey(const core::Variant& a, const core::Variant& b);

} // namespace report
