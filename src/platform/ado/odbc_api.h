#pragma once

#include "platform/ado/session.h"

#include "core/variant.h"

#include <QString>

#include <memory>
#include <vector>

namespace ado::detail::odbc {

// Handles of the ODBC driver manager, freed by scope.
class Handle {
public:
    Handle(short type, void* parent);
    ~Handle();
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    void* get() const { return handle_; }
    short type() const { return type_; }

private:
    short type_;
    void* handle_ = nullptr;
};

// The process's ODBC environment (ODBC 3 behaviour).
Handle& environment();

// Every diagnostic record of a handle, as provider errors from `source`.
std::vector<Error> diagnostics(const Handle& handle, const QString& source);

// Throws ProviderError with the handle's diagnostics unless `rc` is a success.
void check(short rc, const Handle& handle, const QString& source);

// A column as the database declares it (its type name, as "money" or "varchar(20)"), sized by
// what the driver reports; the ODBC type decides when the name is not one we know.
Column describedColumn(const QString& name, short sqlType, unsigned long size, short digits, const QString& typeName);

// One open ODBC connection.
class Link {
public:
    // Connects with the ODBC connection string; the login waits at most `loginTimeout` seconds.
    // Disconnecting rolls back what is left open.
    Link(const QString& connectionString, long loginTimeout, QString source);
    ~Link();

    const QString& source() const { return source_; }
    QString dbmsName() const;
    void setAutocommit(bool on);
    void endTransaction(bool commit);
    void setQueryTimeout(long seconds) { queryTimeout_ = seconds; }
    // The database gives an expression no type of its own (SQLite): results type such columns from their values.
    void setExpressionsUntyped() { expressionsUntyped_ = true; }
    void setCatalog(const QString& name);
    void setReadUncommitted(bool on);
    QString catalog() const;

    struct Outcome {
        bool hasColumns = false;       // some result had columns
        std::optional<ResultSet> rows; // the first such result, when kept
        long affected = 0;             // rows changed by the other results
    };
    // Runs a text with optional ? parameters and reads every result it gives.
    Outcome run(const QString& sql, const std::vector<core::Variant>* parameters = nullptr, bool keepRows = true);

    enum class Catalog { Tables, Columns, PrimaryKeys };
    // SQLTables / SQLColumns / SQLPrimaryKeys as rows of text.
    ResultSet catalogRows(Catalog which, const QString& table);

private:
    QString source_;
    Handle dbc_;
    long queryTimeout_ = 0;
    bool expressionsUntyped_ = false;
    bool connected_ = false;
};

} // namespace ado::detail::odbc
