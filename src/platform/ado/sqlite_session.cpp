#include "platform/ado/sqlite_session.h"

#include "platform/ado/ado_errors.h"
#include "platform/ado/constants.h"
#include "platform/ado/sqlite_functions.h"
#include "platform/ado/sqlite_dialect_session.h"
#include "platform/ado/sqlite_errors.h"
#include "platform/ado/sqlite_rewriter.h"
#include "platform/ado/value_conversion.h"

#include <QFileInfo>

#include <sqlite3.h>

namespace ado::detail {

namespace {

const QString Source = QStringLiteral("SQLite");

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
        throw ProviderError({sqliteError(sqlite3_extended_errcode(db_), QString::fromUtf16(msg))});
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
    case SQLITE_BLOB: {
        const void* data = sqlite3_column_blob(stmt, i);
        return QByteArray(static_cast<const char*>(data), data ? sqlite3_column_bytes(stmt, i) : 0);
    }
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
        if (db_)
            sqlite3_close_v2(db_);
        db_ = nullptr;
    }

    QString catalog() override { return catalog_; }
    void setDefaultDatabase(const QString& name) override { catalog_ = name; }
    void setCommandTimeout(long seconds) override { sqlite3_busy_timeout(db_, static_cast<int>(seconds * 1000)); }

protected:
    Outcome runStatement(const QString& sql, ResultSet* out, const std::vector<core::Variant>* parameters) override
    {
        Statement stmt(db_, sql);
        stmt.check();
        if (parameters)
            for (std::size_t i = 0; i < parameters->size(); ++i)
                bind(stmt.get(), static_cast<int>(i + 1), (*parameters)[i]);
        const int n = sqlite3_column_count(stmt.get());
        if (n == 0) {
            while (stmt.step()) {}
            return {false, sqlite3_changes(db_)};
        }
        if (!out) {
            while (stmt.step()) {}
            return {true, 0};
        }
        out->columns.resize(n);
        for (int i = 0; i < n; ++i) {
            const auto* name = static_cast<const char16_t*>(sqlite3_column_name16(stmt.get(), i));
            const auto* decl = static_cast<const char16_t*>(sqlite3_column_decltype16(stmt.get(), i));
            out->columns[i] = columnOfDeclaredType(QString::fromUtf16(name), decl ? QString::fromUtf16(decl) : QString());
        }
        while (stmt.step()) {
            Row row(n);
            for (int i = 0; i < n; ++i)
                row[i] = columnValue(stmt.get(), i);
            out->rows.push_back(std::move(row));
        }
        for (int i = 0; i < n; ++i) {
            Column& c = out->columns[i];
            if (c.type == adEmpty)
                c = columnOfValues(c.name, out->rows, i);
            for (Row& row : out->rows)
                row[i] = fromStorage(c, row[i]);
        }
        return {true, 0};
    }

    void engineBegin() override { exec(QStringLiteral("BEGIN")); }
    void engineCommit() override { exec(QStringLiteral("COMMIT")); }
    void engineRollback() override { exec(QStringLiteral("ROLLBACK")); }
    bool engineInTransaction() const override { return db_ && !sqlite3_get_autocommit(db_); }

private:
    void exec(const QString& sql)
    {
        Statement stmt(db_, sql);
        stmt.check();
        while (stmt.step()) {}
    }

    sqlite3* db_;
    QString catalog_;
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
