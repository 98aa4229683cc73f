#include "lookup/tree_search_filter.h"

#include "platform/ado/select_clauses.h"

namespace lookup {

QString withSearchCondition(const QString& sql, const QString& condition)
{
    // Clauses are found by the statement's tokens, so words inside an earlier search's literal, a
    // comment or a subquery never move the condition.
    const ado::SelectClauses clauses = ado::selectClauses(sql);
    QString base = clauses.orderBy >= 0 ? sql.left(clauses.orderBy) : sql;
    const QString order = clauses.orderBy >= 0 ? sql.mid(clauses.orderBy) : QString();
    if (clauses.orderBy < 0 && clauses.endsInLineComment)
        base += u'\n';
    const QString joint = clauses.where >= 0 ? QStringLiteral(" and ") : QStringLiteral(" where ");
    return base + joint + condition + order;
}

} // namespace lookup
