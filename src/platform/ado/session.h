#pragma once

#include "platform/ado/error.h"
#include "platform/ado/row_table.h"

#include "core/variant.h"

#include <QString>
#include <QStringList>

#include <exception>
#include <optional>
#include <vector>

namespace ado::detail {

struct Column {
    QString name;
    long type = 0; // DataTypeEnum
    long definedSize = 0;
    long precision = 0;
    long scale = 0;
};

struct ResultSet {
    std::vector<Column> columns;
    RowTable rows;
};

struct TableEntry {
    QString name;
    QString type; // "TABLE" or "VIEW"
};

struct ColumnEntry {
    QString table;
    QString name;
    long ordinal = 0;
    bool nullable = true;
    bool hasDefault = false;
    QString defaultValue;
    QString declaredType; // as the database names it: "varchar(20)", "money", ...
    Column column;
};

// What a back end throws: every diagnostic of the failed call.
class ProviderError : public std::exception {
public:
    explicit ProviderError(std::vector<Error> records) : records_(std::move(records)) {}
    const std::vector<Error>& records() const { return records_; }
    const char* what() const noexcept override { return "provider error"; }

private:
    std::vector<Error> records_;
};

// One open connection of a back end.
class Session {
public:
    virtual ~Session() = default;

    virtual bool isOpen() const = 0;
    virtual void close() = 0;

    // Runs a batch of statements; the first result with columns, if any. `sent` receives the
    // text as the server got it; `affected` the rows changed.
    virtual std::optional<ResultSet> execute(const QString& text, long& affected, QString& sent) = 0;
    // One SELECT with ? parameters, rewritten as execute() rewrites a statement; its rows.
    virtual ResultSet query(const QString& text, const std::vector<core::Variant>& parameters, QString& sent) = 0;
    // One statement of the program's T-SQL that returns no rows, with ? parameters, rewritten and prepared once
    // and run again with new values as long as the session keeps it; the rows changed.
    virtual long executePrepared(const QString& text, const std::vector<core::Variant>& parameters, QString& sent) = 0;
    // One statement with ? parameters (the recordset's own writes); the rows changed.
    virtual long executeWithParameters(const QString& sql, const std::vector<core::Variant>& parameters) = 0;
    // A stored procedure with input parameters; the rows of its first result.
    virtual ResultSet callProcedure(const QString& name, const std::vector<core::Variant>& parameters,
                                    QString& sent) = 0;
    // The server's kind, as ADO's "DBMS Name" property gives it ("SQLite", "Microsoft SQL Server", ...).
    virtual QString dbmsName() const = 0;

    virtual long beginTransaction() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;

    virtual std::vector<TableEntry> tables() = 0;
    virtual std::vector<ColumnEntry> columns(const QString& table) = 0;
    virtual QStringList primaryKey(const QString& table) = 0;
    virtual core::Variant lastIdentity() = 0;

    virtual QString catalog() = 0;
    virtual void setDefaultDatabase(const QString& name) = 0;
    virtual void setCommandTimeout(long seconds) = 0;
    // Reads see rows other connections have not committed yet (on), or only committed rows (off).
    virtual void setReadUncommitted(bool on) = 0;
    virtual QString quoteIdentifier(const QString& name) const = 0;
};

} // namespace ado::detail
