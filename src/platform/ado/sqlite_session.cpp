/*
 * Runs SQL on one SQLite connection and turns its rows into typed Variants. openSqliteSession
 * opens the file, sets the connection up and hands it to a session that owns and closes it.
 * Statements go two ways: runStatement prepares, binds, steps and finalizes within one call, while
 * prepare returns a kept statement that is bound parameter by parameter and run again and again.
 * Kept statements borrow the session's helper for reading decimal literals, so they have to go
 * before it does. A failed call surfaces as a ProviderError taken from the connection at once.
 */
#include "platform/ado/sqlite_session.h"

#include "platform/ado/ado_errors.h"
#include "platform/ado/constants.h"
#include "platform/ado/sqlite_dialect_session.h"
#include "platform/ado/sqlite_errors.h"
#include "platform/ado/sqlite_functions.h"
#include "platform/ado/sqlite_rewriter.h"
#include "platform/ado/value_conversion.h"

#include <QFileInfo>

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>

#include <sqlite3.h>

namespace ado::detail {

namespace {

const QString Source = QStringLiteral("SQLite");

// The error of the connection's last call.
ProviderError lastError(sqlite3* db)
{
    // SQLite keeps only the state of the latest call, so this has to run before anything else uses
    // the connection. The message belongs to SQLite and is copied into the QString.
    const auto* msg = static_cast<const char16_t*>(sqlite3_errmsg16(db));
    return ProviderError({sqliteError(sqlite3_extended_errcode(db), QString::fromUtf16(msg))});
}

// A prepared statement, finalized by scope.
class Statement {
public:
    // Does not throw; the result code is kept for check(), which has to be called before the first
    // step. The length is given in bytes, two for each UTF-16 unit. Only the first statement in
    // the text is compiled.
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
    [[noreturn]] void fail() const { throw lastError(db_); }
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

void bind(sqlite3_stmt* stmt, int index, const core::Variant& v);

// A data change kept prepared by the statement cache.
class CachedSqliteStatement final : public PreparedStatement {
public:
    // `realOf` is "SELECT CAST(?1 AS REAL)": SQLite reads a text there as it reads a literal.
    CachedSqliteStatement(sqlite3* db, sqlite3_stmt* stmt, sqlite3_stmt* realOf)
        : db_(db), stmt_(stmt), realOf_(realOf),
          utf8_(static_cast<std::size_t>(std::max(0, sqlite3_bind_parameter_count(stmt))))
    {}
    // realOf_ is not finalized here: the session owns it and lends it to its other kept statements
    // too.
    ~CachedSqliteStatement() override { sqlite3_finalize(stmt_); }
    CachedSqliteStatement(const CachedSqliteStatement&) = delete;
    CachedSqliteStatement& operator=(const CachedSqliteStatement&) = delete;

    void bindText(int index, QStringView text) override
    {
        if (bindUtf8(index, text))
            return;
        // A null pointer would bind Null, so a null view is replaced by this empty text.
        // SQLITE_STATIC makes no copy: on this path the caller's text has to stay alive until the
        // statement has run.
        static const char16_t none[] = u"";
        sqlite3_bind_text16(stmt_, index, text.isNull() ? none : text.utf16(), static_cast<int>(text.size() * 2),
                            SQLITE_STATIC);
    }
    void bindNumber(int index, QStringView literal) override
    {
        bool whole = false;
        // 12 is bound as an integer. 12.50 does not parse as one, nor does a whole number beyond
        // 64 bits, and both go through SQLite's own cast to a double.
        const qint64 n = literal.toLongLong(&whole);
        if (whole) {
            sqlite3_bind_int64(stmt_, index, n);
            return;
        }
        // Not a correctly rounded parse, so not ours: the last digit would differ now and then.
        sqlite3_bind_text16(realOf_, 1, literal.utf16(), static_cast<int>(literal.size() * 2), SQLITE_STATIC);
        const double value = sqlite3_step(realOf_) == SQLITE_ROW ? sqlite3_column_double(realOf_, 0) : 0.0;
        // The result is read before the reset, and the reset is needed because SQLite refuses to
        // bind to a statement that is still in the middle of a run.
        sqlite3_reset(realOf_);
        sqlite3_bind_double(stmt_, index, value);
    }
    void bindValue(int index, const core::Variant& value) override
    {
        const QString* text = value.get<QString>();
        if (text && bindUtf8(index, *text))
            return;
        if (value.type() == core::Variant::Type::Date && bindUtf8(index, isoText(*value.get<core::DateSerial>())))
            return;
        bind(stmt_, index, value);
    }

    long run() override
    {
        int rc = SQLITE_ROW;
        while (rc == SQLITE_ROW)
            rc = sqlite3_step(stmt_);
        if (rc != SQLITE_DONE) {
            // The error is read before the reset, which is another call on the connection. The
            // reset happens on both paths, so the statement can be bound and run again after a
            // failure.
            ProviderError error = lastError(db_);
            sqlite3_reset(stmt_);
            throw error;
        }
        sqlite3_reset(stmt_);
        return sqlite3_changes(db_);
    }

    // The counter rises when SQLite compiles the statement anew by itself, as it does after a
    // schema change. The 0 leaves the counter as it is, so once true the answer stays true.
    bool expired() const override { return sqlite3_stmt_status(stmt_, SQLITE_STMTSTATUS_REPREPARE, 0) > 0; }

private:
    // Bound as the UTF-8 the database keeps, so that SQLite need not convert every value of every row; the bytes
    // stay in the parameter's slot until it is bound again. False where SQLite must convert the text itself.
    bool bindUtf8(int index, QStringView text)
    {
        // Parameters count from 1 and slots from 0. An index of 0 wraps round to a huge slot
        // number and is turned down by the same bound as one too high.
        const auto slot = static_cast<std::size_t>(index - 1);
        if (slot >= utf8_.size() || !toUtf8(text, utf8_[slot]))
            return false;
        // SQLite keeps a pointer into this slot, so the string may change only when the parameter
        // is bound again, and the vector keeps the size the constructor gave it. An empty string
        // still has a valid pointer and is bound as empty text, not Null.
        const std::string& bytes = utf8_[slot];
        sqlite3_bind_text(stmt_, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_STATIC);
        return true;
    }

    // The UTF-8 of a text; false for one holding a surrogate, which SQLite converts in its own way.
    static bool toUtf8(QStringView text, std::string& out)
    {
        // One UTF-16 unit needs at most 3 bytes here, so the buffer cannot run over; it is cut to
        // the true length at the end.
        out.resize(static_cast<std::size_t>(text.size()) * 3);
        char* at = out.data();
        for (const QChar qc : text) {
            const char16_t c = qc.unicode();
            if (c < 0x80) {
                *at++ = static_cast<char>(c);
            } else if (c < 0x800) {
                *at++ = static_cast<char>(0xC0 | (c >> 6));
                *at++ = static_cast<char>(0x80 | (c & 0x3F));
            } else if (c >= 0xD800 && c < 0xE000) {
                // By now the slot has been overwritten, so the caller must bind the parameter in
                // another way, as bindText and bindValue do.
                return false;
            } else {
                *at++ = static_cast<char>(0xE0 | (c >> 12));
                *at++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
                *at++ = static_cast<char>(0x80 | (c & 0x3F));
            }
        }
        out.resize(static_cast<std::size_t>(at - out.data()));
        return true;
    }

    sqlite3* db_;
    sqlite3_stmt* stmt_;
    sqlite3_stmt* realOf_;
    std::vector<std::string> utf8_; // one a parameter; each kept until that parameter is bound again
};

core::Variant columnValue(sqlite3_stmt* stmt, int i)
{
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_NULL: return core::Variant::null();
    case SQLITE_INTEGER: return static_cast<long long>(sqlite3_column_int64(stmt, i));
    case SQLITE_FLOAT: return sqlite3_column_double(stmt, i);
    case SQLITE_BLOB: {
        const void* data = sqlite3_column_blob(stmt, i);
        return QByteArray(static_cast<const char*>(data), data ? sqlite3_column_bytes(stmt, i) : 0);
    }
    default: {
        // The text is fetched before its length, because sqlite3_column_bytes counts the bytes of
        // the form fetched last. SQLite's buffer lasts only until the next step, so the QString
        // takes a copy.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
        return QString::fromUtf8(text, sqlite3_column_bytes(stmt, i));
    }
    }
}

// The values a column already made of stored texts, shared by the cells that hold the same bytes again: codes,
// flags and dates repeat on most rows, and a large read spends its time allocating or parsing them one by one.
class SharedTexts {
public:
    static constexpr std::size_t Limit = 256; // beyond this a column is mostly distinct values

    const core::Variant* find(QByteArrayView utf8) const
    {
        const auto it = texts_.find(std::string_view(utf8.data(), static_cast<std::size_t>(utf8.size())));
        return it == texts_.end() ? nullptr : &it->second;
    }
    void keep(QByteArrayView utf8, const core::Variant& value)
    {
        if (texts_.size() < Limit)
            texts_.emplace(std::string(utf8.data(), static_cast<std::size_t>(utf8.size())), value);
    }

private:
    // Together with equal_to<> this lets find look up a string_view directly, without building a
    // std::string for each cell.
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, core::Variant, Hash, std::equal_to<>> texts_;
};

// A cell as the Variant its field holds; a column without a declared type keeps the stored value.
core::Variant cellValue(sqlite3_stmt* stmt, int i, const Column& column, SharedTexts& shared)
{
    if (column.type == adEmpty)
        return columnValue(stmt, i);
    if (sqlite3_column_type(stmt, i) != SQLITE_TEXT)
        return fromStorage(column, columnValue(stmt, i));
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
    const QByteArrayView utf8(text, sqlite3_column_bytes(stmt, i));
    // The key is the stored bytes alone, so a SharedTexts must serve one column only: the same
    // bytes can become different values under another declared type. runStatement makes one for
    // each column.
    if (const core::Variant* known = shared.find(utf8))
        return *known;
    core::Variant value = fromStoredUtf8(column, utf8);
    shared.keep(utf8, value);
    return value;
}

void bind(sqlite3_stmt* stmt, int index, const core::Variant& v)
{
    using T = core::Variant::Type;
    switch (v.type()) {
    case T::Empty:
    case T::Null: sqlite3_bind_null(stmt, index); break;
    case T::Boolean: sqlite3_bind_int(stmt, index, *v.get<bool>() ? 1 : 0); break;
    case T::Integer: sqlite3_bind_int64(stmt, index, *v.get<std::int64_t>()); break;
    case T::Double: sqlite3_bind_double(stmt, index, *v.get<double>()); break;
    case T::Currency: sqlite3_bind_double(stmt, index, v.get<core::Currency>()->toDouble()); break;
    // iso ends with this block, so SQLITE_TRANSIENT is needed to make SQLite take its own copy.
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
    case T::Bytes: {
        // A null pointer would bind Null: an empty array is a zero-length value.
        const QByteArray& b = *v.get<QByteArray>();
        if (b.isEmpty())
            sqlite3_bind_zeroblob(stmt, index, 0);
        else
            sqlite3_bind_blob(stmt, index, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
        break;
    }
    }
}

class SqliteSession final : public SqliteDialectSession {
public:
    SqliteSession(sqlite3* db, QString catalog) : db_(db), catalog_(std::move(catalog)) {}
    ~SqliteSession() override { close(); }

    bool isOpen() const override { return db_ != nullptr; }

    void close() override
    {
        // Kept statements use realOf_, so they are dropped before it is finalized, and the
        // connection is closed last. Finalizing a null statement does nothing and the fields are
        // set to null, so the destructor can call this again after an explicit close.
        forgetStatements();
        sqlite3_finalize(realOf_);
        realOf_ = nullptr;
        sqlite3_finalize(schemaVersion_);
        schemaVersion_ = nullptr;
        if (db_)
            sqlite3_close_v2(db_);
        db_ = nullptr;
    }

    QString catalog() override { return catalog_; }
    void setDefaultDatabase(const QString& name) override { catalog_ = name; }
    void setCommandTimeout(long seconds) override { sqlite3_busy_timeout(db_, static_cast<int>(seconds * 1000)); }
    void setReadUncommitted(bool on) override
    {
        exec(on ? QStringLiteral("PRAGMA read_uncommitted = 1") : QStringLiteral("PRAGMA read_uncommitted = 0"));
    }

protected:
    Outcome runStatement(const QString& sql, ResultSet* out, const std::vector<core::Variant>* parameters) override
    {
        Statement stmt(db_, sql);
        stmt.check();
        if (parameters)
            for (std::size_t i = 0; i < parameters->size(); ++i)
                bind(stmt.get(), static_cast<int>(i + 1), (*parameters)[i]);
        // Stepped before its columns are read: the first step prepares the statement again when another
        // connection changed the schema since this one last looked, and "SELECT *" then has the columns of now.
        bool more = stmt.step();
        // No columns means a statement that returns no rows, and its change count is reported.
        // Without an out the rows are still stepped through, so that the statement runs to its end
        // and a late error is thrown.
        const int n = sqlite3_column_count(stmt.get());
        if (n == 0 || !out) {
            while (more)
                more = stmt.step();
            return {n != 0, n == 0 ? sqlite3_changes(db_) : 0};
        }
        out->columns.resize(n);
        for (int i = 0; i < n; ++i) {
            const auto* name = static_cast<const char16_t*>(sqlite3_column_name16(stmt.get(), i));
            // SQLite gives no declared type for an expression, only for a plain table column; null
            // is passed on as an empty type.
            const auto* decl = static_cast<const char16_t*>(sqlite3_column_decltype16(stmt.get(), i));
            out->columns[i] =
                columnOfDeclaredType(QString::fromUtf16(name), decl ? QString::fromUtf16(decl) : QString());
        }
        std::vector<SharedTexts> shared(static_cast<std::size_t>(n));
        out->rows = RowTable(static_cast<std::size_t>(n));
        for (; more; more = stmt.step()) {
            const std::span<core::Variant> row = out->rows.appendRow();
            for (int i = 0; i < n; ++i)
                row[static_cast<std::size_t>(i)] = cellValue(stmt.get(), i, out->columns[static_cast<std::size_t>(i)],
                                                             shared[static_cast<std::size_t>(i)]);
        }
        // Expressions are typed from all their values, once they are read.
        typeUntypedColumns(*out);
        return {true, 0};
    }

    void engineBegin() override { exec(QStringLiteral("BEGIN")); }
    void engineCommit() override { exec(QStringLiteral("COMMIT")); }
    void engineRollback() override { exec(QStringLiteral("ROLLBACK")); }
    // Asks the engine and keeps no flag, because SQLite can roll a transaction back by itself
    // after some errors. A closed session is in no transaction.
    bool engineInTransaction() const override { return db_ && !sqlite3_get_autocommit(db_); }

    std::unique_ptr<PreparedStatement> prepare(const QString& sql) override
    {
        sqlite3_stmt* stmt = nullptr;
        const void* tail = nullptr;
        const int bytes = static_cast<int>(sql.size() * sizeof(char16_t));
        const int rc = sqlite3_prepare16_v3(db_, sql.utf16(), bytes, SQLITE_PREPARE_PERSISTENT, &stmt, &tail);
        // tail points at what follows the first statement. In INSERT ...; INSERT ... that is more
        // than blanks, and running the kept statement would skip the rest, so it is refused, as is
        // text that compiles to nothing.
        const bool whole = rc == SQLITE_OK && stmt && tail
            && QStringView(sql)
                   .mid(static_cast<const char16_t*>(tail) - reinterpret_cast<const char16_t*>(sql.utf16()))
                   .trimmed()
                   .isEmpty();
        if (!whole || sqlite3_column_count(stmt) != 0) {
            sqlite3_finalize(stmt);
            return nullptr;
        }
        // Made on first use and shared by the session's kept statements. If that fails, stmt has
        // no owner yet and must be finalized here.
        if (!realOf_
            && sqlite3_prepare_v3(db_, "SELECT CAST(?1 AS REAL)", -1, SQLITE_PREPARE_PERSISTENT, &realOf_, nullptr)
                != SQLITE_OK) {
            sqlite3_finalize(stmt);
            return nullptr;
        }
        return std::make_unique<CachedSqliteStatement>(db_, stmt, realOf_);
    }

    // Asked before every update of a recordset: kept prepared.
    long long schemaVersion() override
    {
        if (!schemaVersion_
            && sqlite3_prepare_v3(db_, "PRAGMA schema_version", -1, SQLITE_PREPARE_PERSISTENT, &schemaVersion_, nullptr)
                != SQLITE_OK)
            throw lastError(db_);
        const bool read = sqlite3_step(schemaVersion_) == SQLITE_ROW;
        const long long version = sqlite3_column_int64(schemaVersion_, 0);
        if (!read) {
            ProviderError error = lastError(db_);
            sqlite3_reset(schemaVersion_);
            throw error;
        }
        // The reset ends the read; a kept statement left on its row would hold a read transaction
        // open.
        sqlite3_reset(schemaVersion_);
        return version;
    }

private:
    void exec(const QString& sql)
    {
        Statement stmt(db_, sql);
        stmt.check();
        while (stmt.step()) {
        }
    }

    sqlite3* db_;
    sqlite3_stmt* realOf_ = nullptr;
    sqlite3_stmt* schemaVersion_ = nullptr;
    QString catalog_;
};

} // namespace

std::unique_ptr<Session> openSqliteSession(const QString& path, bool create, long busyTimeoutSeconds)
{
    sqlite3* db = nullptr;
    // Without create a missing file is an error and not a new empty database. NOMUTEX drops
    // SQLite's own locking of the connection, so two threads must not use it at the same time.
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_NOMUTEX;
    const QByteArray file = path.toUtf8();
    const int rc = sqlite3_open_v2(file.constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands back a connection even when opening fails. It holds the message,
        // which is copied first, and it still has to be closed.
        const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString();
        sqlite3_close_v2(db);
        throw ProviderError({providerError(
            4060, QStringLiteral("42000"),
            QStringLiteral("Cannot open database \"%1\" requested by the login (%2).").arg(path, message), Source)});
    }
    sqlite3_extended_result_codes(db, 1);
    registerSqliteFunctions(db);
    sqlite3_busy_timeout(db, static_cast<int>(busyTimeoutSeconds * 1000));
    sqlite3_exec(db, "PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr);
    // Readers do not block the writer, and a commit waits for the disk once, not three times.
    sqlite3_exec(db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
    // The catalog is the file name without its directory and last suffix: sales.v2.db gives
    // sales.v2.
    const QString catalog = path == u":memory:" ? path : QFileInfo(path).completeBaseName();
    return std::make_unique<SqliteSession>(db, catalog);
}

} // namespace ado::detail
