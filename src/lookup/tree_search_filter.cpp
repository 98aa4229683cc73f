#include "lookup/tree_search_filter.h"

#include "core/text.h"

namespace lookup {

QString withSearchCondition(const QString& sql, const QString& condition)
{
    QString base = sql;
    QString order;
    if (core::containsNoCase(sql, u"order")) {
        const qsizetype at = sql.indexOf(u"order by", 0, Qt::CaseInsensitive);
        if (at >= 0) {
            base = sql.left(at);
            order = sql.mid(at);
        }
    }
    const QString joint = core::containsNoCase(sql, u"where") ? QStringLiteral(" and ") : QStringLiteral(" where ");
    return base + joint + condition + order;
}

} // namespace lookup
