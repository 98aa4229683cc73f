#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace ado::detail {

// What the SQLite rewrite knows of the database's tables and views: the kind of every column. Filled by
// addColumn, or through a reader from the database: a table the first time a question names it, every table
// when only all of them answer it.
class SchemaCatalog {
public:
    enum Kind { None = 0, Text = 1, Number = 2, Date = 4, Other = 8 };

    struct Reader {
        std::function<QStringList()> tables; // every table and view
        // The name and declared type of each column of a table as `tables` names it, in order.
        std::function<std::vector<std::pair<QString, QString>>(const QString& table)> columns;
    };

    static int kindOfDeclaredType(const QString& declaredType);

    SchemaCatalog() = default;
    explicit SchemaCatalog(Reader reader) : reader_(std::move(reader)) {}

    void addColumn(const QString& table, const QString& column, const QString& declaredType);
    // Forgets every column: the reader is asked again.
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
    void add(const QString& table, const QString& column, const QString& declaredType) const;
    // Null when the database has no such table or view.
    const TableColumns* table(const QString& name) const;
    void read(const QString& key) const;
    void readAll() const;
    // Every table's name as the database spells it, by its lower-case form.
    const QHash<QString, QString>& names() const;

    Reader reader_;
    // What was read so far: answers do not change what the database holds.
    mutable QHash<QString, TableColumns> tables_; // by lower-case name
    mutable QHash<QString, int> anyTable_;        // by lower-case column name
    mutable std::optional<QHash<QString, QString>> names_;
    mutable QSet<QString> asked_; // lower-case names the reader was asked about
    mutable bool all_ = false;
};

} // namespace ado::detail
