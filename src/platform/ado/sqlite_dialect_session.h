#pragma once

#include "platform/ado/schema_catalog.h"
#include "platform/ado/session.h"
#include "platform/ado/statement_cache.h"
#include "platform/ado/statement_shape.h"
#include "platform/ado/transaction_nesting.h"
#include "platform/ado/tsql_lexer.h"

#include <functional>

namespace ado::detail {

// A session on a SQLite database that runs the program's T-SQL: batches are split into their
// statements, each one rewritten into SQLite's dialect; IF / ELSE, session options and nested
// BEGIN / COMMIT / ROLLBACK TRANSACTION are handled here. The engine underneath (the embedded
// library or a SQLite ODBC driver) only runs single statements.
// A data change that comes again with other literals is rewritten once: its literals are bound to
// the statement the engine prepared the first time. Callers cannot tell: the text sent, the errors
// and the rows changed are those of the statement as written.
class SqliteDialectSession : public Session {
public:
    SqliteDialectSession();

    std::optional<ResultSet> execute(const QString& text, long& affected, QString& sent) override;
    ResultSet query(const QString& text, const std::vector<core::Variant>& parameters, QString& sent) override;
    long executePrepared(const QString& text, const std::vector<core::Variant>& parameters, QString& sent) override;
    long executeWithParameters(const QString& sql, const std::vector<core::Variant>& parameters) override;
    // SQLite has no procedures: the procedure's name is mapped to the SELECT that stands in for it.
    ResultSet callProcedure(const QString& name, const std::vector<core::Variant>& parameters, QString& sent) override;
    QString dbmsName() const override { return source(); }

    long beginTransaction() override;
    void commit() override;
    void rollback() override;

    std::vector<TableEntry> tables() override;
    std::vector<ColumnEntry> columns(const QString& table) override;
    QStringList primaryKey(const QString& table) override;
    core::Variant lastIdentity() override;
    QString quoteIdentifier(const QString& name) const override;

protected:
    struct Outcome {
        bool hasColumns = false;
        long changes = 0;
    };
    // Runs one SQLite statement, with ? parameters when given; the rows go to `out` when given.
    virtual Outcome runStatement(const QString& sql, ResultSet* out, const std::vector<core::Variant>* parameters) = 0;
    virtual void engineBegin() = 0;
    virtual void engineCommit() = 0;
    virtual void engineRollback() = 0;
    // False when the engine ended the transaction by itself (SQLite does after some failures).
    virtual bool engineInTransaction() const = 0;
    // The engine's prepared form of a statement that returns no rows, or none.
    virtual std::unique_ptr<PreparedStatement> prepare(const QString&) { return nullptr; }
    // Finalises the cached statements: before the engine closes.
    void forgetStatements() { statements_.clear(); }
    // The schema version of the main database: another connection's change of a table moves it.
    virtual long long schemaVersion();

    static QString source() { return QStringLiteral("SQLite"); }

private:
    Outcome run(const QString& sql, ResultSet* out, const std::vector<core::Variant>* parameters = nullptr);
    template <typename F>
    auto guarded(F&& engineCall) -> decltype(engineCall());
    QString rewrite(std::vector<Token> tokens);
    void schemaChanged();
    // A rollback may undo what the transaction defined: tables and columns are read again.
    void definitionsUndone();
    // The cached form of a lone data change, rewritten from its tokens; none when it has no such form.
    std::optional<CachedStatement> toCache(std::vector<Token> tokens, const QString& text, const StatementShape& shape);
    long runCached(CachedStatement& statement, const QString& text, const StatementShape& shape, QString& sent);
    // Runs a statement of the cache; the rows changed.
    long runPrepared(PreparedStatement& prepared);
    // The statement kept under `key`, prepared from `sql` the first time.
    const CachedStatement& keep(const QString& key, const std::function<QString()>& sql);
    // Runs a kept statement with ? parameters; the rows changed.
    long runKept(const CachedStatement& statement, const std::vector<core::Variant>& parameters);

    // The columns and key of one table or view, read once while the schema stays as it was then.
    struct TableShape {
        std::vector<ColumnEntry> columns;
        QStringList keys;
    };
    const TableShape& shape(const QString& table);

    TransactionNesting transactions_;
    SchemaCatalog schema_;
    StatementCache statements_;
    QHash<QString, TableShape> shapes_; // by lower-case name
    long long shapesVersion_ = -1;      // the schema version they were read at
};

} // namespace ado::detail
