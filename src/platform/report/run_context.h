#pragma once

#include "platform/report/data_table.h"
#include "platform/report/definition.h"
#include "platform/report/formula_evaluator.h"

#include <QHash>

#include <functional>

namespace report {

// The formulas of one run: the definition's defaults with the caller's assignments on top.
struct FormulaSet {
    struct Entry {
        QString name;
        Expression expression;
    };
    std::vector<Entry> entries;

    const Entry* find(const QString& name) const;
};

// What formulas see while a run walks its rows.
class RunContext : public FormulaContext {
public:
    RunContext(const DataTable& table, const FormulaSet& formulas) : table_(table), formulas_(formulas) {}

    const DataTable& table() const { return table_; }
    const FormulaSet& formulas() const { return formulas_; }
    void setRow(int row) { row_ = row; }
    int row() const { return row_; }
    void setPage(int page, int pages)
    {
        page_ = page;
        pages_ = pages;
    }
    void setTotals(std::function<core::Variant(const QString&)> totals) { totals_ = std::move(totals); }

    core::Variant evaluate(const Expression& e) { return e ? evaluateFormula(*e.node, *this) : core::Variant(); }
    bool isTrue(const Expression& e) { return e && formulaSelects(e.node.get(), *this); }

    core::Variant field(const FormulaNode& node) override;
    core::Variant formula(const QString& name) override;
    core::Variant total(const QString& name) override;
    core::Variant pageNumber() override { return core::Variant(page_); }
    core::Variant totalPageCount() override { return core::Variant(pages_); }

private:
    const DataTable& table_;
    const FormulaSet& formulas_;
    std::function<core::Variant(const QString&)> totals_;
    QHash<QString, const FormulaSet::Entry*> resolved_; // formula names as the expressions write them
    int row_ = -1;
    int page_ = 1;
    int pages_ = 1;
    int depth_ = 0;
};

// Binds every {Table.Field} of `node` to its column; throws FormulaRunError naming an unknown field.
void bindFields(FormulaNode& node, const DataSource& source, const DataTable& table);
// The column of a field, or -1 (a field of another table, or a name that is not in the query):
// {T.F} takes the column named "T.F" when the query has one (a join's shared column), else the
// column F when T is one of the source's tables; {F} takes F, else the one "T.F" column.
int fieldColumn(const FormulaNode& field, const DataSource& source, const DataTable& table);

} // namespace report
