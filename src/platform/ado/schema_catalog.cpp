#include "platform/ado/schema_catalog.h"

namespace ado::detail {

int SchemaCatalog::kindOfDeclaredType(const QString& declaredType)
{
    const QString t = declaredType.trimmed().toLower();
    if (t.isEmpty())
        return None;
    if (t.contains(u"char") || t.contains(u"text") || t.contains(u"clob") || t == u"sysname")
        return Text;
    if (t.contains(u"date") || t.contains(u"time"))
        return Date;
    if (t.contains(u"int") || t.contains(u"money") || t.contains(u"real") || t.contains(u"floa") || t.contains(u"doub")
        || t.contains(u"dec") || t.contains(u"num") || t.contains(u"bit"))
        return Number;
    return Other;
}

void SchemaCatalog::addColumn(const QString& table, const QString& column, const QString& declaredType)
{
    const int k = kindOfDeclaredType(declaredType);
    TableColumns& tc = tables_[table.toLower()];
    tc.names.append(column);
    tc.kinds.insert(column.toLower(), k);
    anyTable_[column.toLower()] |= k;
}

void SchemaCatalog::clear()
{
    tables_.clear();
    anyTable_.clear();
}

int SchemaCatalog::kinds(const QString& column, const QStringList& tables) const
{
    const QString c = column.toLower();
    int found = None;
    bool seen = false;
    for (const QString& table : tables) {
        const auto t = tables_.constFind(table.toLower());
        if (t == tables_.constEnd())
            continue;
        const auto k = t->kinds.constFind(c);
        if (k != t->kinds.constEnd()) {
            found |= *k;
            seen = true;
        }
    }
    return seen ? found : anyTable_.value(c, None);
}

int SchemaCatalog::kind(const QString& table, const QString& column) const
{
    const auto t = tables_.constFind(table.toLower());
    return t == tables_.constEnd() ? None : t->kinds.value(column.toLower(), None);
}

QStringList SchemaCatalog::columns(const QString& table) const
{
    return tables_.value(table.toLower()).names;
}

} // namespace ado::detail
