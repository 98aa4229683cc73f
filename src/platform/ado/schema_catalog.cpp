/*
 * Answers which kinds of value a column may hold, reading the database's tables only as questions
 * need them. A question about a table goes through table() to read(), which asks the reader once
 * per name; one that the named tables cannot answer makes readAll() load the rest. Both ways, and
 * addColumn, end in add(), which keeps the per-table and the any-table lookups in step.
 */
#include "platform/ado/schema_catalog.h"

namespace ado::detail {

int SchemaCatalog::kindOfDeclaredType(const QString& declaredType)
{
    // The first matching test decides: nvarchar(50) is Text, datetime2 is Date, decimal(10,2) is
    // Number through "dec", and varbinary is Other.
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
    add(table, column, declaredType);
}

void SchemaCatalog::add(const QString& table, const QString& column, const QString& declaredType) const
{
    const int k = kindOfDeclaredType(declaredType);
    TableColumns& tc = tables_[table.toLower()];
    tc.names.append(column);
    tc.kinds.insert(column.toLower(), k);
    // Kinds are bits, so a name that is Text (1) in one table and Date (4) in another adds up to
    // 5.
    anyTable_[column.toLower()] |= k;
}

void SchemaCatalog::clear()
{
    tables_.clear();
    anyTable_.clear();
    names_.reset();
    asked_.clear();
    all_ = false;
}

const SchemaCatalog::TableColumns* SchemaCatalog::table(const QString& name) const
{
    const QString key = name.toLower();
    read(key);
    const auto t = tables_.constFind(key);
    return t == tables_.constEnd() ? nullptr : &*t;
}

void SchemaCatalog::read(const QString& key) const
{
    if (!reader_.columns || all_ || asked_.contains(key))
        return;
    // Marked before the lookup, so a name the database does not have is not looked up again
    // either.
    asked_.insert(key);
    const QString name = names().value(key);
    if (name.isEmpty())
        return;
    for (const auto& [column, declaredType] : reader_.columns(name))
        add(name, column, declaredType);
}

const QHash<QString, QString>& SchemaCatalog::names() const
{
    if (!names_) {
        names_.emplace();
        // read() and readAll() test only reader_.columns, so a reader that has columns must have
        // tables too.
        for (const QString& name : reader_.tables())
            names_->insert(name.toLower(), name);
    }
    return *names_;
}

void SchemaCatalog::readAll() const
{
    if (!reader_.columns || all_)
        return;
    for (const QString& key : names().keys())
        read(key);
    // Set last: read() returns at once when all_ is true, so setting it earlier would leave the
    // tables unread.
    all_ = true;
}

int SchemaCatalog::kinds(const QString& column, const QStringList& tables) const
{
    const QString c = column.toLower();
    int found = None;
    bool seen = false;
    for (const QString& name : tables) {
        const TableColumns* t = table(name);
        if (!t)
            continue;
        const auto k = t->kinds.constFind(c);
        if (k != t->kinds.constEnd()) {
            found |= *k;
            seen = true;
        }
    }
    // Tests seen rather than found: a column without a declared type has kind None and is still an
    // answer.
    if (seen)
        return found;
    readAll();
    return anyTable_.value(c, None);
}

int SchemaCatalog::kind(const QString& table, const QString& column) const
{
    const TableColumns* t = this->table(table);
    return t ? t->kinds.value(column.toLower(), None) : None;
}

QStringList SchemaCatalog::columns(const QString& table) const
{
    const TableColumns* t = this->table(table);
    return t ? t->names : QStringList();
}

} // namespace ado::detail
