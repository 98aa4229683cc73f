#pragma once

#include "platform/ado/constants.h"
#include "platform/ado/error.h"
#include "platform/ado/fault_injector.h"
#include "platform/ado/recordset.h"
#include "platform/ado/session.h"
#include "platform/ado/statement_log.h"

#include "core/variant.h"

#include <QString>

#include <memory>
#include <vector>

namespace ado {

namespace detail {
struct ConnectionState;
}

// An ADO-shaped connection. The back end is chosen by the provider of the connection string
// (see ProviderMap). Provider failures raise core::VbError with the provider's number (for
// example hrUnspecified, hrIntegrityViolation) after filling Errors with every diagnostic;
// ADO's own errors (3704, 3705, 3709, ...) raise VbError without touching Errors.
class Connection {
public:
    Connection();
    ~Connection();
    Connection(Connection&&) noexcept;
    Connection& operator=(Connection&&) noexcept;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // An empty connectionString opens ConnectionString. Raises 3705 when open.
    void Open(const QString& connectionString = {}, const QString& userId = {}, const QString& password = {},
              long options = -1);
    // Raises 3704 when closed. Rolls back an open transaction; closes the recordsets opened on it.
    void Close();
    long State() const;

    QString ConnectionString() const;
    void setConnectionString(const QString& connectionString); // 3705 when open
    long ConnectionTimeout() const;                            // seconds, 15 by default
    void setConnectionTimeout(long seconds);
    long CommandTimeout() const; // seconds, 30 by default
    void setCommandTimeout(long seconds);
    // adXactReadCommitted by default; adXactReadUncommitted lets reads see what other connections have not
    // committed. Kept for the next opening when closed.
    long IsolationLevel() const;
    void setIsolationLevel(long level);
    long CursorLocation() const; // adUseServer by default
    void setCursorLocation(long location);
    QString DefaultDatabase() const;
    void setDefaultDatabase(const QString& name);
    // The provider named by the connection string ("SQLOLEDB", ...).
    QString Provider() const;
    // The "DBMS Name" property: the kind of server behind the open connection ("SQLite", "Microsoft SQL
    // Server", ...); empty when closed.
    QString DbmsName() const;

    // Runs one or more statements. The result is open when a statement returned rows (the first
    // such one); otherwise closed. recordsAffected receives the rows changed by all of them.
    Recordset Execute(const QString& commandText, long* recordsAffected = nullptr, long options = -1);
    // One SELECT whose ? placeholders take `parameters` in order, as a Command's Execute with its
    // parameter array: values reach the server bound, never as SQL text. The result is open.
    Recordset Execute(const QString& commandText, const std::vector<core::Variant>& parameters);
    // The same SELECT's columns and rows handed over whole, for a reader that keeps them in its own store and
    // walks them itself: no recordset is built around them.
    detail::ResultSet readRows(const QString& commandText, const std::vector<core::Variant>& parameters);

    long BeginTrans(); // the new nesting level
    void CommitTrans();
    void RollbackTrans();

    ErrorCollection& Errors();
    const ErrorCollection& Errors() const;

    // adSchemaTables (views included, TABLE_TYPE "TABLE" or "VIEW") and adSchemaColumns, with
    // the restrictions catalog, schema, table, column (Empty or missing: any).
    Recordset OpenSchema(long schema, const std::vector<core::Variant>& restrictions = {});

    // The identity the last INSERT of this connection generated; Null when none.
    core::Variant LastIdentity();

    StatementLog& statementLog();
    FaultInjector& faultInjector();

private:
    void logTransaction(QStringView what);
    // Command's stored-procedure call.
    Recordset executeProcedure(const QString& name, const std::vector<core::Variant>& parameters);
    // Command's prepared statement; the rows changed.
    long executePrepared(const QString& text, const std::vector<core::Variant>& parameters);
    friend class Recordset;
    friend class Command;
    std::shared_ptr<detail::ConnectionState> state_;
};

} // namespace ado
