#include "platform/ado/sqlite_session.h"

#include "platform/ado/ado_errors.h"
#include "platform/ado/constants.h"
#include "platform/ado/schema_catalog.h"
#include "platform/ado/sqlite_functions.h"
#include "platform/ado/sqlite_rewriter.h"
#include "platform/ado/tsql_batch.h"
#include "platform/ado/value_conversion.h"

#include <QFileInfo>

#include <sqlite3.h>

namespace ado::detail {

namespace {

const QString Source = QStringLiteral("SQLite");

Error mapSqliteError(int code, const QString& message)
{
    long native = 0;
    QString text = message;
    switch (code) {
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_UNIQUE:
        native = 2627;
        text = QStringLiteral("Violation of PRIMARY KEY or UNIQUE constraint. Cannot insert duplicate key (%1).")
                   .arg(message);
        break;
    case SQLITE_CONSTRAINT_FOREIGNKEY:
        native = 547;
        text = QStringLiteral("The statement conflicted with a FOREIGN KEY constraint (%1).").arg(message);
        break;
    case SQLITE_CONSTRAINT_NOTNULL:
        native = 515;
        text = QStringLiteral("Cannot insert the value NULL into a column that does not allow nulls (%1).").arg(message);
        break;
    case SQLITE_CONSTRAINT_CHECK:
        if (message.contains(QString::fromUtf16(SizeConstraint))) {
            native = 8152;
            text = QStringLiteral("String or binary data would be truncated.");
        } else {
            native = 547;
            text = QStringLiteral("The statement conflicted with a CHECK constraint (%1).").arg(message);
        }
        break;
    case SQLITE_CANTOPEN:
        native = 4060;
        break;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        native = 1222;
        break;
    case SQLITE_READONLY:
        native = 3906;
        break;
    default:
        if (message.startsWith(u"no such table") || message.startsWith(u"no such view"))
            native = 208;
        else if (message.startsWith(u"no such column"))
            native = 207;
        else if (message.contains(u"syntax error") || message.contains(u"incomplete input"))
            native = 102;
        else if ((code & 0xff) == SQLITE_CONSTRAINT)
            native = 547;
        break;
    }
    return providerError(native, {}, text, Source);
}

// A prepared statement, finalized by scope.
class Statement {
public:
    Statement(sqlite3* db, const QString& sql) : db_(db)
    {
        const void* tail = nullptr;
        rc_ = sqlite3_prepare16_v2(db, sql.utf16(), static_cast<int>(sql.size() * sizeof(char16_t)), &stmt_, &tail);
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    sqlite3_stmt* get() const { return stmt_; }
    void check() const
    {
        if (rc_ != SQLITE_OK)
            fail();
    }
    [[noreturn]] void fail() const
    {
        const auto* msg = static_cast<const char16_t*>(sqlite3_errmsg16(db_));
        throw ProviderError({mapSqliteError(sqlite3_extended_errcode(db_), QString::fromUtf16(msg))});
    }
    // False when done; throws on error.
    bool step()
    {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW)
            return true;
        if (rc == SQLITE_DONE)
            return false;
        fail();
    }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_OK;
};

core::Variant columnValue(sqlite3_stmt* stmt, int i)
{
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_NULL:
        return core::Variant::null();
    case SQLITE_INTEGER:
        return static_cast<long long>(sqlite3_column_int64(stmt, i));
    case SQLITE_FLOAT:
        return sqlite3_column_double(stmt, i);
    default: {
        const auto* text = static_cast<const char16_t*>(sqlite3_column_text16(stmt, i));
        return QString::fromUtf16(text, sqlite3_column_bytes16(stmt, i) / 2);
    }
    }
}

void bind(sqlite3_stmt* stmt, int index, const core::Variant& v)
{
    using T = core::Variant::Type;
    switch (v.type()) {
    case T::Empty:
    case T::Null:
        sqlite3_bind_null(stmt, index);
        break;
    case T::Boolean:
        sqlite3_bind_int(stmt, index, *v.get<bool>() ? 1 : 0);
        break;
    case T::Integer:
        sqlite3_bind_int64(stmt, index, *v.get<std::int64_t>());
        break;
    case T::Double:
        sqlite3_bind_double(stmt, index, *v.get<double>());
        break;
    case T::Currency:
        sqlite3_bind_double(stmt, index, v.get<core::Currency>()->toDouble());
        break;
    case T::Date: {
        const QString iso = isoText(*v.get<core::DateSerial>());
        sqlite3_bind_text16(stmt, index, iso.utf16(), static_cast<int>(iso.size() * 2), SQLITE_TRANSIENT);
        break;
    }
    case T::String: {
        const QString& s = *v.get<QString>();
        sqlite3_bind_text16(stmt, index, s.utf16(), static_cast<int>(s.size() * 2), SQLITE_TRANSIENT);
        break;
    }
    }
}

class SqliteSession final : public Session {
public:
    SqliteSession(sqlite3* db, QString catalog) : db_(db), catalog_(std::move(catalog)) {}
    ~SqliteSession() override { close(); }

    bool isOpen() const override { return db_ != nullptr; }

    void close() override
    {
        if (db_)
            sqlite3_close_v2(db_);
        db_ = nullptr;
    }

    std::optional<ResultSet> execute(const QString& text, long& affected, QString& sent) override
    {
        affected = 0;
        std::optional<ResultSet> first;
        std::optional<bool> pending; // the IF before this statement decided whether it runs
        std::optional<bool> lastCondition;
        QStringList sentParts;
        for (BatchStatement& st : splitBatch(tokenize(text))) {
            using K = BatchStatement::Kind;
            if (st.kind == K::NoOp)
                continue;
            if (st.kind == K::If) {
                const QString condition = QStringLiteral("SELECT CASE WHEN %1 THEN 1 ELSE 0 END")
                                              .arg(rewriteForSqlite(std::move(st.tokens), schemaSource(), tranCount_));
                sentParts << condition;
                ResultSet r;
                run(condition, &r);
                lastCondition = !r.rows.empty() && r.rows[0][0].toBool();
                pending = lastCondition;
                continue;
            }
            if (st.kind == K::Else) {
                if (!lastCondition)
                    throw ProviderError({providerError(156, QStringLiteral("42000"),
                                                       QStringLiteral("Incorrect syntax near the keyword 'ELSE'."), Source)});
                pending = !*lastCondition;
                continue;
            }
            if (pending) {
                const bool runIt = *pending;
                pending.reset();
                if (!runIt)
                    continue;
            }
            switch (st.kind) {
            case K::BeginTran:
                sentParts << QStringLiteral("BEGIN");
                beginTransaction();
                break;
            case K::Commit:
                sentParts << QStringLiteral("COMMIT");
                commit();
                break;
            case K::Rollback:
                sentParts << QStringLiteral("ROLLBACK");
                rollback();
                break;
            default: {
                const int firstWord = nextSignificant(st.tokens, -1);
                const bool ddl = firstWord >= 0
                    && (st.tokens[firstWord].isWord(u"CREATE") || st.tokens[firstWord].isWord(u"ALTER")
                        || st.tokens[firstWord].isWord(u"DROP"));
                const QString sql = rewriteForSqlite(std::move(st.tokens), schemaSource(), tranCount_);
                sentParts << sql;
                ResultSet result;
                sent = sentParts.join(QStringLiteral(";\n"));
                const bool rows = run(sql, first ? nullptr : &result);
                if (ddl)
                    schemaLoaded_ = false;
                if (rows && !first)
                    first = std::move(result);
                else if (!rows)
                    affected += sqlite3_changes(db_);
                break;
            }
            }
        }
        sent = sentParts.join(QStringLiteral(";\n"));
        return first;
    }

    ResultSet query(const QString& text, const std::vector<core::Variant>& parameters, QString& sent) override
    {
        sent = rewriteForSqlite(tokenize(text), schemaSource(), tranCount_);
        ResultSet result;
        run(sent, &result, &parameters);
        return result;
    }

    long executeWithParameters(const QString& sql, const std::vector<core::Variant>& parameters) override
    {
        Statement stmt(db_, sql);
        stmt.check();
        for (std::size_t i = 0; i < parameters.size(); ++i)
            bind(stmt.get(), static_cast<int>(i + 1), parameters[i]);
        guard([&] { while (stmt.step()) {} });
        return sqlite3_changes(db_);
    }

    long beginTransaction() override
    {
        if (tranCount_ == 0)
            exec(QStringLiteral("BEGIN"));
        return ++tranCount_;
    }

    void commit() override
    {
        if (tranCount_ == 0)
            throw ProviderError({providerError(3902, QStringLiteral("25000"),
                                               QStringLiteral("The COMMIT TRANSACTION request has no corresponding "
                                                              "BEGIN TRANSACTION."), Source)});
        if (tranCount_ == 1)
            exec(QStringLiteral("COMMIT"));
        --tranCount_;
    }

    void rollback() override
    {
        if (tranCount_ == 0)
            throw ProviderError({providerError(3903, QStringLiteral("25000"),
                                               QStringLiteral("The ROLLBACK TRANSACTION request has no corresponding "
                                                              "BEGIN TRANSACTION."), Source)});
        tranCount_ = 0;
        exec(QStringLiteral("ROLLBACK"));
    }

    std::vector<TableEntry> tables() override
    {
        ResultSet r;
        run(QStringLiteral("SELECT name, upper(type) FROM sqlite_master WHERE type IN ('table','view') "
                           "AND name NOT LIKE 'sqlite!_%' ESCAPE '!' ORDER BY name"), &r);
        std::vector<TableEntry> out;
        for (const Row& row : r.rows)
            out.push_back({row[0].toText(), row[1].toText()});
        return out;
    }

    std::vector<ColumnEntry> columns(const QString& table) override
    {
        std::vector<ColumnEntry> out;
        for (const TableEntry& t : tables()) {
            if (!table.isEmpty() && t.name.compare(table, Qt::CaseInsensitive) != 0)
                continue;
            ResultSet r;
            try {
                run(QStringLiteral("PRAGMA table_info(%1)").arg(quoteIdentifier(t.name)), &r);
            } catch (const ProviderError&) {
                continue; // a view over a missing table
            }
            for (const Row& row : r.rows) {
                ColumnEntry e;
                e.table = t.name;
                e.name = row[1].toText();
                e.ordinal = static_cast<long>(row[0].toInt64()) + 1;
                e.nullable = row[3].toInt64() == 0;
                e.hasDefault = !row[4].isNull();
                e.defaultValue = row[4].toText();
                e.declaredType = row[2].toText();
                e.column = columnOfDeclaredType(e.name, e.declaredType);
                out.push_back(std::move(e));
            }
        }
        return out;
    }

    QStringList primaryKey(const QString& table) override
    {
        ResultSet r;
        run(QStringLiteral("SELECT name FROM pragma_table_info(%1) WHERE pk > 0 ORDER BY pk").arg(quoteString(table)), &r);
        QStringList keys;
        for (const Row& row : r.rows)
            keys << row[0].toText();
        return keys;
    }

    core::Variant lastIdentity() override
    {
        const sqlite3_int64 id = sqlite3_last_insert_rowid(db_);
        return id == 0 ? core::Variant::null() : core::Variant(static_cast<long long>(id));
    }

    QString catalog() override { return catalog_; }
    void setDefaultDatabase(const QString& name) override { catalog_ = name; }
    void setCommandTimeout(long seconds) override { sqlite3_busy_timeout(db_, static_cast<int>(seconds * 1000)); }
    QString quoteIdentifier(const QString& name) const override
    {
        return u'"' + QString(name).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
    }

private:
    // Keeps the transaction count true when SQLite rolled back by itself after an error.
    template <typename F>
    void guard(F&& f)
    {
        try {
            f();
        } catch (const ProviderError&) {
            if (tranCount_ > 0 && sqlite3_get_autocommit(db_))
                tranCount_ = 0;
            throw;
        }
    }

    void exec(const QString& sql)
    {
        Statement stmt(db_, sql);
        stmt.check();
        guard([&] { while (stmt.step()) {} });
    }

    // Runs one statement; true when it has columns (rows go to `out` when given).
    bool run(const QString& sql, ResultSet* out, const std::vector<core::Variant>* parameters = nullptr)
    {
        Statement stmt(db_, sql);
        stmt.check();
        if (parameters)
            for (std::size_t i = 0; i < parameters->size(); ++i)
                bind(stmt.get(), static_cast<int>(i + 1), (*parameters)[i]);
        const int n = sqlite3_column_count(stmt.get());
        if (n == 0) {
            guard([&] { while (stmt.step()) {} });
            return false;
        }
        std::vector<QString> declared(n);
        if (out) {
            out->columns.resize(n);
            for (int i = 0; i < n; ++i) {
                const auto* name = static_cast<const char16_t*>(sqlite3_column_name16(stmt.get(), i));
                const auto* decl = static_cast<const char16_t*>(sqlite3_column_decltype16(stmt.get(), i));
                out->columns[i] = columnOfDeclaredType(QString::fromUtf16(name), decl ? QString::fromUtf16(decl) : QString());
            }
        }
        guard([&] {
            while (stmt.step()) {
                if (!out)
                    continue;
                Row row(n);
                for (int i = 0; i < n; ++i)
                    row[i] = columnValue(stmt.get(), i);
                out->rows.push_back(std::move(row));
            }
        });
        if (out) {
            for (int i = 0; i < n; ++i) {
                Column& c = out->columns[i];
                if (c.type == adEmpty)
                    c = columnOfValues(c.name, out->rows, i);
                for (Row& row : out->rows)
                    row[i] = fromStorage(c, row[i]);
            }
        }
        return true;
    }

    SchemaSource schemaSource()
    {
        return [this]() -> const SchemaCatalog& { return schema(); };
    }

    const SchemaCatalog& schema()
    {
        if (schemaLoaded_)
            return schema_;
        schema_.clear();
        for (const ColumnEntry& e : columns({}))
            schema_.addColumn(e.table, e.name, e.declaredType);
        schemaLoaded_ = true;
        return schema_;
    }

    sqlite3* db_;
    QString catalog_;
    long tranCount_ = 0;
    SchemaCatalog schema_;
    bool schemaLoaded_ = false;
};

} // namespace

std::unique_ptr<Session> openSqliteSession(const QString& path, bool create, long busyTimeoutSeconds)
{
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_NOMUTEX;
    const QByteArray file = path.toUtf8();
    const int rc = sqlite3_open_v2(file.constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString();
        sqlite3_close_v2(db);
        throw ProviderError({providerError(4060, QStringLiteral("42000"),
                                           QStringLiteral("Cannot open database \"%1\" requested by the login (%2).")
                                               .arg(path, message), Source)});
    }
    sqlite3_extended_result_codes(db, 1);
    registerSqliteFunctions(db);
    sqlite3_busy_timeout(db, static_cast<int>(busyTimeoutSeconds * 1000));
    sqlite3_exec(db, "PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr);
    // Readers do not block the writer, and a commit waits for the disk once, not three times.
    sqlite3_exec(db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
    const QString catalog = path == u":memory:" ? path : QFileInfo(path).completeBaseName();
    return std::make_unique<SqliteSession>(db, catalog);
}

} // namespace ado::detail
