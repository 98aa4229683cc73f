/*
 * Runs SQL over an ODBC link and presents it as a Session. openOdbcSession() connects, asks the
 * server for its DBMS name and picks one of two classes: one sends statements as written, the
 * other supplies the engine steps for the SQLite dialect session it derives from. Each session
 * owns its link and close() destroys it, so being open means having a link, and the methods that
 * run statements need an open session. A transaction is a stretch with autocommit off, and both
 * classes end it before they turn autocommit on again.
 */
#include "platform/ado/odbc_session.h"

#include "platform/ado/connection_string.h"
#include "platform/ado/constants.h"
#include "platform/ado/odbc_api.h"
#include "platform/ado/odbc_library.h"
#include "platform/ado/sqlite_dialect_session.h"
#include "platform/ado/sqlite_errors.h"
#include "platform/ado/sqlite_functions.h"
#include "platform/ado/stored_procedures.h"
#include "platform/ado/transaction_nesting.h"
#include "platform/ado/value_conversion.h"

#include <QFileInfo>

#include <algorithm>

namespace ado::detail {

namespace {

using odbc::Link;

// Catalog columns (ODBC's SQLTables, SQLColumns and SQLPrimaryKeys result sets).
enum {
    // Positions count from 0, one less than ODBC's own column numbers: TABLE_NAME is column 3
    // there and 2 here. The values serve three different result sets, so equal numbers are
    // intended: 3 is the type in the table list but the column name in the other two.
    TableName = 2,
    TableType = 3,
    ColumnName = 3,
    DataType = 4,
    TypeName = 5,
    ColumnSize = 6,
    DecimalDigits = 8,
    Nullable = 10,
    ColumnDefault = 12,
    OrdinalPosition = 16,
    KeySequence = 4
};

// A server that speaks its own SQL: texts go as written.
class OdbcSession final : public Session {
public:
    // oracle_ is computed from the member dbms_, not from the parameter, which has been moved from
    // by then. This relies on dbms_ being declared before oracle_, because members are initialised
    // in the order of their declaration.
    OdbcSession(std::unique_ptr<Link> link, QString dbms)
        : link_(std::move(link)), dbms_(std::move(dbms)), oracle_(dbms_.contains(u"Oracle", Qt::CaseInsensitive))
    {}

    bool isOpen() const override { return link_ != nullptr; }
    void close() override { link_.reset(); }

    std::optional<ResultSet> execute(const QString& text, long& affected, QString& sent) override
    {
        sent = text;
        Link::Outcome out = link_->run(text);
        affected = out.affected;
        // Empty when the statement gave no result set. The move is written out because a member of
        // a local variable would otherwise be copied.
        return std::move(out.rows);
    }

    ResultSet query(const QString& text, const std::vector<core::Variant>& parameters, QString& sent) override
    {
        sent = text;
        Link::Outcome out = link_->run(text, &parameters);
        // A statement without a result set gives an empty ResultSet here, not an error.
        return out.rows ? std::move(*out.rows) : ResultSet{};
    }

    long executePrepared(const QString& text, const std::vector<core::Variant>& parameters, QString& sent) override
    {
        sent = text;
        // The last argument says whether rows are wanted; only the count is used here.
        return link_->run(text, &parameters, false).affected;
    }

    long executeWithParameters(const QString& sql, const std::vector<core::Variant>& parameters) override
    {
        return link_->run(sql, &parameters, false).affected;
    }

    ResultSet callProcedure(const QString& name, const std::vector<core::Variant>& parameters, QString& sent) override
    {
        // The call text needs only the number of parameters; their values are bound by query(),
        // which also puts the generated call, not the bare name, into sent.
        return query(odbcProcedureCall(name, parameters.size()), parameters, sent);
    }

    QString dbmsName() const override { return dbms_; }

    long beginTransaction() override
    {
        // The switch is passed as a callback, so transactions_ decides when it runs; commit() and
        // rollback() hand over finish() in the same way.
        return transactions_.begin([this] { link_->setAutocommit(false); });
    }

    void commit() override
    {
        transactions_.commit([this] { finish(true); }, link_->source());
    }

    void rollback() override
    {
        transactions_.rollback([this] { finish(false); }, link_->source());
    }

    std::vector<TableEntry> tables() override
    {
        std::vector<TableEntry> out;
        for (const auto row : link_->catalogRows(Link::Catalog::Tables, {}).rows)
            out.push_back({row[TableName].toText(), row[TableType].toText().toUpper()});
        return out;
    }

    std::vector<ColumnEntry> columns(const QString& table) override
    {
        std::vector<ColumnEntry> out;
        for (const auto row : link_->catalogRows(Link::Catalog::Columns, table).rows) {
            ColumnEntry e;
            e.table = row[TableName].toText();
            e.name = row[ColumnName].toText();
            e.ordinal = static_cast<long>(row[OrdinalPosition].toInt64());
            // ODBC reports 0 for "no nulls", 1 for "nullable" and 2 for "unknown", so an unknown
            // column counts as nullable.
            e.nullable = row[Nullable].toInt64() != 0;
            // A null here means that no default is declared, which the text alone could not tell
            // from a default that is an empty string.
            e.hasDefault = !row[ColumnDefault].isNull();
            e.defaultValue = row[ColumnDefault].toText();
            e.declaredType = row[TypeName].toText();
            e.column = odbc::describedColumn(e.name, static_cast<short>(row[DataType].toInt64()),
                                             static_cast<unsigned long>(row[ColumnSize].toInt64()),
                                             static_cast<short>(row[DecimalDigits].toInt64()), e.declaredType);
            out.push_back(std::move(e));
        }
        return out;
    }

    QStringList primaryKey(const QString& table) override
    {
        std::vector<std::pair<std::int64_t, QString>> parts;
        for (const auto row : link_->catalogRows(Link::Catalog::PrimaryKeys, table).rows)
            parts.emplace_back(row[KeySequence].toInt64(), row[ColumnName].toText());
        // The order of the key's columns comes from the sequence number and not from the order of
        // arrival: (2, Line), (1, Order) gives Order, Line.
        std::stable_sort(parts.begin(), parts.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        QStringList keys;
        for (const auto& [sequence, name] : parts)
            keys << name;
        return keys;
    }

    core::Variant lastIdentity() override
    {
        // On SQL Server @@IDENTITY covers the whole connection and every table, so an insert made
        // by a trigger changes it as well. No row gives null.
        Link::Outcome out = link_->run(QStringLiteral("SELECT @@IDENTITY"));
        return out.rows && !out.rows->rows.empty() ? out.rows->rows[0][0] : core::Variant::null();
    }

    QString catalog() override { return link_->catalog(); }
    void setDefaultDatabase(const QString& name) override { link_->setCatalog(name); }
    void setCommandTimeout(long seconds) override { link_->setQueryTimeout(seconds); }
    void setReadUncommitted(bool on) override { link_->setReadUncommitted(on); }
    // Oracle takes double quotes, every other server brackets. Within brackets a closing bracket
    // is doubled, so a]b becomes [a]]b].
    QString quoteIdentifier(const QString& name) const override
    {
        if (oracle_)
            return u'"' + name + u'"';
        return u'[' + QString(name).replace(QStringLiteral("]"), QStringLiteral("]]")) + u']';
    }

private:
    void finish(bool commit)
    {
        // The transaction must end before autocommit returns: ODBC commits an open transaction
        // when autocommit is switched on, so the other order would commit the work a rollback is
        // meant to undo.
        link_->endTransaction(commit);
        link_->setAutocommit(true);
    }

    std::unique_ptr<Link> link_;
    QString dbms_;
    bool oracle_;
    TransactionNesting transactions_;
};

// A SQLite database behind an ODBC driver: the same dialect as the embedded back end.
class OdbcSqliteSession final : public SqliteDialectSession {
public:
    OdbcSqliteSession(std::unique_ptr<Link> link, QString catalog)
        : link_(std::move(link)), catalog_(std::move(catalog))
    {}

    bool isOpen() const override { return link_ != nullptr; }
    void close() override
    {
        forgetStatements();
        link_.reset();
    }
    QString catalog() override { return catalog_; }
    // Changes only the name that catalog() reports; nothing is sent to the driver.
    void setDefaultDatabase(const QString& name) override { catalog_ = name; }
    void setCommandTimeout(long seconds) override { link_->setQueryTimeout(seconds); }
    void setReadUncommitted(bool on) override { link_->setReadUncommitted(on); }

protected:
    // A null out means that the caller wants no rows. The search for an asterisk is deliberately
    // broad: a product such as a*b also triggers the extra read, which costs one more statement
    // and leaves the result alone.
    Outcome runStatement(const QString& sql, ResultSet* out, const std::vector<core::Variant>* parameters) override
    {
        try {
            // The driver names a result's columns before its engine looks for another connection's change of the
            // schema; a statement that reads the schema first lets it see the change, so that "SELECT *" has the
            // columns of now.
            if (out && sql.contains(u'*'))
                link_->run(QStringLiteral("SELECT 1 FROM sqlite_master LIMIT 0"), nullptr, false);
            // Without a result set, out keeps what the caller put there; hasColumns in the
            // returned outcome tells the two cases apart.
            Link::Outcome o = link_->run(sql, parameters, out != nullptr);
            if (out && o.rows)
                *out = std::move(*o.rows);
            return {o.hasColumns, o.affected};
        } catch (const ProviderError& e) {
            // The driver reports SQLite's own result code as the native error.
            std::vector<Error> records;
            // Only the native code and the description carry over; the rest of each record is made
            // anew by sqliteError().
            for (const Error& r : e.records())
                records.push_back(sqliteError(static_cast<int>(r.NativeError()), r.Description()));
            throw ProviderError(std::move(records));
        }
    }

    void engineBegin() override
    {
        link_->setAutocommit(false);
        // Set only after the switch has succeeded, so a failure there does not leave the session
        // claiming a transaction.
        inTransaction_ = true;
    }

    void engineCommit() override { finish(true); }
    void engineRollback() override { finish(false); }
    bool engineInTransaction() const override { return inTransaction_; }

private:
    void finish(bool commit)
    {
        // Cleared first, so engineInTransaction() answers false even when ending the transaction
        // throws. The two calls below keep the same order as in OdbcSession, for the same reason.
        inTransaction_ = false;
        link_->endTransaction(commit);
        link_->setAutocommit(true);
    }

    std::unique_ptr<Link> link_;
    QString catalog_;
    bool inTransaction_ = false;
};

} // namespace

std::unique_ptr<Session> openOdbcSession(const QString& odbcConnectionString, long loginTimeout, long commandTimeout,
                                         const QString& source)
{
    // A SQLite driver runs inside this process on the same library: its connections get the
    // collation and functions of the embedded back end.
    registerSqliteFunctionsForEveryConnection();
    // The returned table is not needed here; the call makes a driver manager that cannot be loaded
    // fail now, with source in the error, before a link is built.
    odbc::driverManager(source);
    auto link = std::make_unique<Link>(odbcConnectionString, loginTimeout, source);
    // Set before the first statement, so the setup statements below already run under the caller's
    // timeout.
    link->setQueryTimeout(commandTimeout);
    // The choice of session rests on what the connected server reports, not on the driver's name
    // in the string.
    const QString dbms = link->dbmsName();
    if (dbms.contains(u"SQLite", Qt::CaseInsensitive)) {
        // The file's name without its last suffix becomes the catalog: data/shop.db gives shop,
        // and shop.2.db gives shop.2.
        const QString file = ConnectionString::parse(odbcConnectionString).firstValue({u"Database", u"DBQ"});
        link->setExpressionsUntyped();
        // SQLite keeps this setting per connection and by default does not enforce foreign keys,
        // so each new link has to ask for it.
        link->run(QStringLiteral("PRAGMA foreign_keys = ON"), nullptr, false);
        return std::make_unique<OdbcSqliteSession>(std::move(link), QFileInfo(file).completeBaseName());
    }
    // The date format belongs to the connection, so it is set once here, before the session is
    // handed out.
    if (dbms.contains(u"SQL Server", Qt::CaseInsensitive))
        link->run(QStringLiteral("SET DATEFORMAT dmy"), nullptr, false);
    return std::make_unique<OdbcSession>(std::move(link), dbms);
}

} // namespace ado::detail
