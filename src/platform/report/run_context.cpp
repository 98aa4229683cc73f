/*
 * Gives formulas their values while a run walks its rows. bindFields first turns field nodes into
 * column positions; RunContext::field then reads that position from the current row, so nodes must
 * be bound to a table with the same columns as the one the context holds. Formulas are found by
 * name and evaluated recursively through the same context, sharing its row and depth counter.
 */
#include "platform/report/run_context.h"

#include "platform/report/formula_assignment.h"
#include "platform/report/report_error.h"

namespace report {

const FormulaSet::Entry* FormulaSet::find(const QString& name) const
{
    for (const Entry& e : entries)
        if (sameFormulaName(e.name, name))
            return &e;
    return nullptr;
}

// Null when no row is current or the node is unbound, so a negative index never reaches the row
// store.
core::Variant RunContext::field(const FormulaNode& node)
{
    if (row_ < 0 || node.slot < 0)
        return core::Variant::null();
    return table_.rows.at(size_t(row_), size_t(node.slot));
}

core::Variant RunContext::formula(const QString& name)
{
    // Resolved once per name: a report refers to a few formulas from every row.
    auto known = resolved_.constFind(name);
    if (known == resolved_.constEnd())
        known = resolved_.insert(name, formulas_.find(name));
    // Copied out before evaluating: a nested formula may insert into the hash and invalidate the
    // iterator. The pointer leads into formulas_.entries, which must not change while this context
    // is used.
    const FormulaSet::Entry* e = *known;
    if (!e)
        throw reportError(FormulaRunError, QStringLiteral("La fórmula {@%1} no existe en el reporte").arg(name));
    // 33 formulas may nest; the 34th finds depth_ at 33 and is taken for a cycle.
    if (depth_ > 32)
        throw reportError(FormulaRunError, QStringLiteral("La fórmula {@%1} se usa a sí misma").arg(name));
    ++depth_;
    // Lowers the depth on a throw too.
    struct Leave {
        int& d;
        ~Leave() { --d; }
    } leave{depth_};
    return evaluate(e->expression);
}

core::Variant RunContext::total(const QString& name)
{
    if (!totals_)
        throw reportError(FormulaRunError, QStringLiteral("El total {#%1} no existe en el reporte").arg(name));
    return totals_(name);
}

int fieldColumn(const FormulaNode& field, const DataSource& source, const DataTable& table)
{
    if (field.table.isEmpty()) {
        const int plain = table.column(field.name);
        return plain >= 0 ? plain : table.qualifiedColumn({}, field.name);
    }
    // A join names the columns its tables share after their table; that name wins.
    if (const int qualified = table.qualifiedColumn(field.table, field.name); qualified >= 0)
        return qualified;
    // An empty table list cannot rule the field's table out, so the plain name is still tried.
    if (!source.tables.isEmpty() && !source.tables.contains(field.table, Qt::CaseInsensitive))
        return -1;
    return table.column(field.name);
}

void bindFields(FormulaNode& node, const DataSource& source, const DataTable& table)
{
    walkFormula(node, [&](FormulaNode& n) {
        if (n.kind != FormulaNode::Kind::Field)
            return;
        n.slot = fieldColumn(n, source, table);
        if (n.slot < 0)
            throw reportError(FormulaRunError,
                              QStringLiteral("El campo {%1%2%3} no está en la consulta del reporte")
                                  .arg(n.table, n.table.isEmpty() ? QString() : QStringLiteral("."), n.name));
    });
}

} // namespace report
