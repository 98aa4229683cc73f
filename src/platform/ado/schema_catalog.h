#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

namespace ado::detail {

// What the SQLite rewrite knows of the database's tables and views: the kind of every column.
class SchemaCatalog {
public:
    enum Kind { None = 0, Text = 1, Number = 2, Date = 4, Other = 8 };

    static int kindOfDeclaredType(const QString& declaredType);

    void addColumn(const QString& table, const QString& column, const QString& declaredType);
    void clear();

    // Kinds a column name has in the given tables (any table when none of them has it).
    int kinds(const QString& column, const QStringList& tables) const;
    // The kind of one column of one table; None when unknown.
    int kind(const QString& table, const QString& column) const;
    QStringList columns(const QString& table) const;

private:
    struct TableColumns {
        QStringList names;
        QHash<QString, int> kinds; // by lower-case name
    };
    QHash<QString, TableColumns> tables_; // by lower-case name
    QHash<QString, int> anyTable_;        // by lower-case column name
};

} // namespace ado::detail
