/*
 * Runs SQL through the ODBC driver manager and turns what comes back into typed result sets. A
 * Link owns a connection handle made from the shared environment; its run() binds the parameters,
 * executes the text and walks through the results, while readResult() fetches the rows to keep.
 * Values arrive as text or bytes and are converted once all rows are in, because the type of a
 * column may depend on its values. Failures that must reach the caller go through check(), which
 * throws the handle's diagnostics. Lengths need care, as some ODBC calls count bytes and others
 * characters.
 */
#include "platform/ado/odbc_api.h"

#include "platform/ado/ado_errors.h"
#include "platform/ado/constants.h"
#include "platform/ado/odbc_library.h"
#include "platform/ado/value_conversion.h"

namespace ado::detail::odbc {

namespace {

// wide() and fromWide() only reinterpret pointers and convert nothing, so the two character types
// must have the same size.
static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "the driver manager speaks UTF-16");

// Lends the string's own storage, so the string must outlive the call and stay unchanged while the
// driver uses the pointer. The const_cast is there because ODBC declares even its input texts as
// non-const.
SQLWCHAR* wide(const QString& s)
{
    return reinterpret_cast<SQLWCHAR*>(const_cast<ushort*>(s.utf16()));
}
// `n` counts characters, so callers halve a length that ODBC gives in bytes.
QString fromWide(const SQLWCHAR* s, qsizetype n)
{
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(s), n);
}

bool ok(SQLRETURN rc)
{
    return rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO;
}

long adoTypeOfSqlType(SQLSMALLINT type)
{
    switch (type) {
    case SQL_CHAR: return adChar;
    case SQL_VARCHAR: return adVarChar;
    case SQL_LONGVARCHAR: return adLongVarChar;
    case SQL_WCHAR: return adWChar;
    case SQL_WVARCHAR: return adVarWChar;
    case SQL_WLONGVARCHAR: return adLongVarWChar;
    case SQL_DECIMAL:
    case SQL_NUMERIC: return adNumeric;
    case SQL_INTEGER: return adInteger;
    case SQL_SMALLINT: return adSmallInt;
    case SQL_TINYINT: return adUnsignedTinyInt;
    case SQL_BIGINT: return adBigInt;
    case SQL_REAL: return adSingle;
    case SQL_FLOAT:
    case SQL_DOUBLE: return adDouble;
    case SQL_BIT: return adBoolean;
    case SQL_TYPE_DATE:
    case SQL_DATE: return adDBDate;
    case SQL_TYPE_TIME:
    case SQL_TIME: return adDBTime;
    case SQL_TYPE_TIMESTAMP:
    case SQL_TIMESTAMP: return adDBTimeStamp;
    case SQL_BINARY: return adBinary;
    case SQL_VARBINARY: return adVarBinary;
    case SQL_LONGVARBINARY: return adLongVarBinary;
    case SQL_GUID: return adGUID;
    // A type not listed counts as text, which fits the way readResult fetches whatever is not
    // binary.
    default: return adVarWChar;
    }
}

// SQLGetData in pieces of the buffer's size (less the terminator the driver writes after text):
// `piece` gets the bytes of each piece. False when the value is Null.
template <typename Piece>
bool getDataInPieces(SQLHSTMT stmt, SQLUSMALLINT column, SQLSMALLINT cType, void* buffer, SQLLEN size,
                     SQLLEN terminator, Piece&& piece)
{
    for (;;) {
        SQLLEN indicator = 0;
        const SQLRETURN rc = driverManager().SQLGetData(stmt, column, cType, buffer, size, &indicator);
        if (rc == SQL_NO_DATA || !ok(rc)) // a failure: the caller's diagnostics report it
            return true;
        if (indicator == SQL_NULL_DATA)
            return false;
        const SQLLEN whole = size - terminator;
        // The indicator tells how much was left before this call, so a figure above the room, or
        // no total at all, means a full buffer. In columnText the room is 4094 of 4096 bytes: a
        // text of 5000 bytes first reports 5000 and gives 4094, then reports 906 and gives those.
        piece(indicator == SQL_NO_TOTAL || indicator > whole ? whole : indicator);
        // SQL_SUCCESS marks the last piece; SQL_SUCCESS_WITH_INFO means the value was cut and the
        // loop has to ask again.
        if (rc == SQL_SUCCESS)
            return true;
    }
}

QString columnText(SQLHSTMT stmt, SQLUSMALLINT column, bool& isNull)
{
    QString out;
    SQLWCHAR buffer[2048];
    isNull = !getDataInPieces(stmt, column, SQL_C_WCHAR, buffer, sizeof buffer, sizeof(SQLWCHAR), [&](SQLLEN bytes) {
        out += fromWide(buffer, qsizetype(bytes / SQLLEN(sizeof(SQLWCHAR))));
    });
    return isNull ? QString() : out;
}

QByteArray columnBytes(SQLHSTMT stmt, SQLUSMALLINT column, bool& isNull)
{
    QByteArray out;
    char buffer[8192];
    // Binary data gets no terminator, so the whole buffer is room for the value.
    isNull = !getDataInPieces(stmt, column, SQL_C_BINARY, buffer, sizeof buffer, 0,
                              [&](SQLLEN bytes) { out.append(buffer, qsizetype(bytes)); });
    return isNull ? QByteArray() : out;
}

// Whether a column of the current result is an expression rather than a column of a table.
bool isExpression(const Handle& stmt, SQLUSMALLINT column)
{
    SQLWCHAR table[256];
    SQLSMALLINT length = 0;
    // An empty table name marks an expression. If the driver cannot answer, the column counts as a
    // table's own and keeps the type the driver gave it.
    return ok(driverManager().SQLColAttributeW(stmt.get(), column, SQL_DESC_TABLE_NAME, table, sizeof table, &length,
                                               nullptr))
        && length == 0;
}

// A column the driver typed after its first value alone.
struct GuessedColumn {
    std::size_t index;
    bool text; // the driver said text: the first value was text, or Null
};

// The values of a guessed column as SQLite holds them, from the texts the driver handed over: numbers
// again, unless the first value was text (a column of codes made of digits stays text).
void restoreStoredValues(ResultSet& r, const GuessedColumn& column)
{
    // A Null in the first row says nothing about the rest, so only a real first value keeps the
    // column as text.
    if (column.text && !r.rows.empty() && !r.rows[0][column.index].isNull())
        return;
    for (std::size_t k = 0; k < r.rows.size(); ++k) {
        core::Variant& cell = r.rows[k][column.index];
        if (const auto* text = cell.get<QString>())
            cell = sqliteValueOfText(*text);
    }
}

// Reads the rows of the current result (binary columns as bytes, the rest as text), then types
// them by their columns. With `expressionsUntyped` (SQLite) the database gives an expression no
// type and the driver names one after the first row's value alone: such a column is typed from
// all its values, as the embedded back end types it, so that amounts with cents in a column whose
// first value was whole are not cut to integers.
ResultSet readResult(const Handle& stmt, SQLSMALLINT columns, const QString& source, bool expressionsUntyped)
{
    ResultSet r;
    r.rows = RowTable(columns);
    std::vector<GuessedColumn> guessed;
    // ODBC counts columns from 1, the vectors here from 0, hence the i - 1 below.
    for (SQLUSMALLINT i = 1; i <= columns; ++i) {
        SQLWCHAR name[256];
        SQLSMALLINT nameLength = 0, sqlType = 0, digits = 0, nullable = 0;
        SQLULEN size = 0;
        check(
            driverManager().SQLDescribeColW(stmt.get(), i, name, 256, &nameLength, &sqlType, &size, &digits, &nullable),
            stmt, source);
        SQLWCHAR typeName[128];
        SQLSMALLINT typeLength = 0;
        driverManager().SQLColAttributeW(stmt.get(), i, SQL_DESC_TYPE_NAME, typeName, sizeof typeName, &typeLength,
                                         nullptr);
        // The label is the name as the SELECT gave it: a driver may cut an alias such as
        // [Table.Field] down to the part after the dot in the column name.
        SQLWCHAR label[256];
        SQLSMALLINT labelLength = 0;
        const bool labelled = ok(driverManager().SQLColAttributeW(stmt.get(), i, SQL_DESC_LABEL, label, sizeof label,
                                                                  &labelLength, nullptr))
            && labelLength > 0;
        // The label's length comes in bytes and is halved, the name's in characters. Both give the
        // full length even when the text was cut, so the minimum keeps the read within the 255
        // characters that fit before the terminator.
        const QString columnName = labelled ? fromWide(label, std::min<qsizetype>(labelLength / 2, 255))
                                            : fromWide(name, std::min<qsizetype>(nameLength, 255));
        Column column = describedColumn(columnName, sqlType, size, digits,
                                        fromWide(typeName, std::min<qsizetype>(typeLength / 2, 127)));
        // Binary columns are left out so that their values are still fetched as bytes. For the
        // others adEmpty serves as the mark "type not known yet" until typeUntypedColumns runs.
        if (expressionsUntyped && !isBinaryType(column.type) && isExpression(stmt, i)) {
            guessed.push_back({std::size_t(i - 1), isTextType(column.type)});
            column.type = adEmpty;
        }
        r.columns.push_back(std::move(column));
    }
    for (;;) {
        const SQLRETURN rc = driverManager().SQLFetch(stmt.get());
        if (rc == SQL_NO_DATA)
            break;
        check(rc, stmt, source);
        Row row(columns);
        // Goes from left to right because a driver need not allow SQLGetData to return to an
        // earlier column.
        for (SQLUSMALLINT i = 1; i <= columns; ++i) {
            bool isNull = false;
            if (isBinaryType(r.columns[i - 1].type)) {
                QByteArray bytes = columnBytes(stmt.get(), i, isNull);
                row[i - 1] = isNull ? core::Variant::null() : core::Variant(std::move(bytes));
                continue;
            }
            QString text = columnText(stmt.get(), i, isNull);
            row[i - 1] = isNull ? core::Variant::null() : core::Variant(std::move(text));
        }
        r.rows.append(std::move(row));
    }
    // The order of these three steps matters: guessed columns get their numbers back first, the
    // typed columns are then converted and the adEmpty ones passed over, and typeUntypedColumns
    // comes last, when it can see the restored values.
    for (const GuessedColumn& g : guessed)
        restoreStoredValues(r, g);
    for (std::size_t i = 0; i < r.columns.size(); ++i)
        if (r.columns[i].type != adEmpty)
            for (std::size_t k = 0; k < r.rows.size(); ++k) {
                core::Variant& cell = r.rows[k][i];
                cell = fromStorage(r.columns[i], cell);
            }
    typeUntypedColumns(r);
    return r;
}

// Parameter values kept alive until the statement has run.
struct Bound {
    QString text;
    QByteArray bytes;
    // The length in bytes, or SQL_NULL_DATA. The driver gets only its address when binding and
    // reads it when the statement runs.
    SQLLEN indicator = 0;
    SQLBIGINT integer = 0;
    double number = 0;
    unsigned char bit = 0;
};

void bindParameters(const Handle& stmt, const std::vector<core::Variant>& parameters, std::vector<Bound>& bound,
                    const QString& source)
{
    // Sized once, before any address is taken: growing the vector later would move its elements
    // and leave the driver with pointers to freed memory.
    bound.resize(parameters.size());
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        const core::Variant& v = parameters[i];
        Bound& b = bound[i];
        const auto n = static_cast<SQLUSMALLINT>(i + 1);
        using T = core::Variant::Type;
        SQLRETURN rc = SQL_SUCCESS;
        switch (v.type()) {
        case T::Empty:
        case T::Null:
            // Empty and Null both reach the database as NULL; the SQL type is only a placeholder,
            // since the value has none.
            b.indicator = SQL_NULL_DATA;
            rc = driverManager().SQLBindParameter(stmt.get(), n, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_VARCHAR, 1, 0,
                                                  nullptr, 0, &b.indicator);
            break;
        case T::Boolean:
            b.bit = *v.get<bool>() ? 1 : 0;
            rc = driverManager().SQLBindParameter(stmt.get(), n, SQL_PARAM_INPUT, SQL_C_BIT, SQL_BIT, 1, 0, &b.bit, 0,
                                                  nullptr);
            break;
        case T::Integer:
            b.integer = *v.get<std::int64_t>();
            rc = driverManager().SQLBindParameter(stmt.get(), n, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 19, 0,
                                                  &b.integer, 0, nullptr);
            break;
        case T::Double:
        case T::Currency:
            b.number = v.toDouble();
            rc = driverManager().SQLBindParameter(stmt.get(), n, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 15, 0,
                                                  &b.number, 0, nullptr);
            break;
        case T::Date:
        case T::String:
            b.text = v.type() == T::Date ? isoText(*v.get<core::DateSerial>()) : *v.get<QString>();
            // The indicator counts bytes but the column size below counts characters: "abc" gives
            // 6 and 3. An empty text is declared with size 1, while its indicator of 0 still sends
            // it as empty and not as NULL.
            b.indicator = SQLLEN(b.text.size() * 2);
            rc = driverManager().SQLBindParameter(stmt.get(), n, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR,
                                                  std::max<SQLULEN>(1, SQLULEN(b.text.size())), 0, wide(b.text),
                                                  b.indicator, &b.indicator);
            break;
        case T::Bytes:
            b.bytes = *v.get<QByteArray>();
            b.indicator = SQLLEN(b.bytes.size());
            // The long type starts above 8000 bytes: a value of 8000 is still bound as
            // SQL_VARBINARY, one of 8001 as SQL_LONGVARBINARY.
            rc = driverManager().SQLBindParameter(
                stmt.get(), n, SQL_PARAM_INPUT, SQL_C_BINARY, b.bytes.size() > 8000 ? SQL_LONGVARBINARY : SQL_VARBINARY,
                std::max<SQLULEN>(1, SQLULEN(b.bytes.size())), 0, b.bytes.data(), b.indicator, &b.indicator);
            break;
        }
        check(rc, stmt, source);
    }
}

} // namespace

Column describedColumn(const QString& name, short sqlType, unsigned long size, short digits, const QString& typeName)
{
    Column c = columnOfDeclaredType(name, typeName);
    // adEmpty here means that the type name was not recognised, so the ODBC type and the driver's
    // size stand in.
    const bool declared = c.type != adEmpty;
    if (!declared) {
        c.type = adoTypeOfSqlType(sqlType);
        c.definedSize = static_cast<long>(size);
    }
    const bool sized = isTextType(c.type) || c.type == adBinary || c.type == adVarBinary;
    // A name with a parenthesis, such as "varchar(20)", keeps the size it was declared with; a
    // bare "varchar" that the driver reports as 50 gets 50. Larger sizes stop at 2147483647, the
    // most a 32-bit long can hold, and a reported 0 changes nothing.
    if (sized && size > 0 && !typeName.contains(u'('))
        c.definedSize = size > 2147483647ul ? 2147483647 : static_cast<long>(size);
    // For a numeric column the driver's size is the precision: size 18 with 4 digits gives
    // precision 18 and scale 4.
    if (c.type == adNumeric && !typeName.contains(u'(')) {
        c.precision = static_cast<long>(size);
        c.scale = digits;
    }
    return c;
}

// Does not throw: a failed allocation leaves a null handle, which get() shows to the owner and the
// destructor passes over.
Handle::Handle(short type, void* parent) : type_(type)
{
    if (!ok(driverManager().SQLAllocHandle(type, parent, &handle_)))
        handle_ = nullptr;
}

Handle::~Handle()
{
    if (handle_)
        driverManager().SQLFreeHandle(type_, handle_);
}

Handle& environment()
{
    struct Environment {
        Handle handle{SQL_HANDLE_ENV, SQL_NULL_HANDLE};
        Environment()
        {
            // The version has to be set before the first connection handle is allocated from this
            // environment. Doing it in the constructor of the static ensures that, as callers get
            // the handle only afterwards.
            driverManager().SQLSetEnvAttr(handle.get(), SQL_ATTR_ODBC_VERSION,
                                          reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        }
    };
    static Environment env;
    return env.handle;
}

std::vector<Error> diagnostics(const Handle& handle, const QString& source)
{
    std::vector<Error> out;
    // Records are numbered from 1, and the first call that does not succeed ends the list.
    for (SQLSMALLINT i = 1;; ++i) {
        SQLWCHAR state[6];
        SQLINTEGER native = 0;
        SQLWCHAR message[1024];
        SQLSMALLINT length = 0;
        const SQLRETURN rc =
            driverManager().SQLGetDiagRecW(handle.type(), handle.get(), i, state, &native, message, 1024, &length);
        if (!ok(rc))
            break;
        // The length is in characters here and may exceed the buffer for a long message, so it is
        // capped at the 1023 that fit. The state is five characters, plus the terminator in its
        // array.
        out.push_back(
            providerError(native, fromWide(state, 5), fromWide(message, std::min<qsizetype>(length, 1023)), source));
    }
    return out;
}

void check(short rc, const Handle& handle, const QString& source)
{
    // SQL_NO_DATA passes because it is an ordinary answer: the end of the results, or an UPDATE or
    // DELETE that matched no row. Callers that loop on it must test for it themselves.
    if (ok(rc) || rc == SQL_NO_DATA)
        return;
    // Read at once, since the next ODBC call on this handle would discard the records.
    std::vector<Error> records = diagnostics(handle, source);
    // Ensures that the exception carries at least one record even when the driver gives none.
    if (records.empty())
        records.push_back(
            providerError(0, QStringLiteral("HY000"), QStringLiteral("The ODBC driver reported a failure."), source));
    throw ProviderError(std::move(records));
}

Link::Link(const QString& connectionString, long loginTimeout, QString source)
    : source_(std::move(source)), dbc_(SQL_HANDLE_DBC, environment().get())
{
    // Without a handle there are no diagnostics to ask for, so the record is made by hand.
    if (!dbc_.get())
        throw ProviderError(
            {providerError(0, QStringLiteral("HY001"), QStringLiteral("No ODBC connection handle."), source_)});
    // Has to be set before connecting to have an effect. Zero or less leaves the driver's own
    // limit.
    if (loginTimeout > 0)
        driverManager().SQLSetConnectAttrW(dbc_.get(), SQL_ATTR_LOGIN_TIMEOUT,
                                           reinterpret_cast<SQLPOINTER>(loginTimeout), 0);
    // Without prompting, an incomplete string fails here and opens no dialog. If this throws,
    // ~Link does not run, but dbc_ is already built and frees its handle itself.
    check(driverManager().SQLDriverConnectW(dbc_.get(), nullptr, wide(connectionString), SQL_NTS, nullptr, 0, nullptr,
                                            SQL_DRIVER_NOPROMPT),
          dbc_, source_);
    connected_ = true;
}

Link::~Link()
{
    if (!connected_)
        return;
    // The rollback comes first because ODBC refuses to disconnect while a transaction is open.
    // Results are not checked, as a destructor must not throw; the dbc_ member frees the handle
    // after this body.
    driverManager().SQLEndTran(SQL_HANDLE_DBC, dbc_.get(), SQL_ROLLBACK);
    driverManager().SQLDisconnect(dbc_.get());
}

QString Link::dbmsName() const
{
    SQLWCHAR name[256];
    SQLSMALLINT length = 0;
    // A failure gives an empty name and no exception, so callers must expect one.
    if (!ok(driverManager().SQLGetInfoW(dbc_.get(), SQL_DBMS_NAME, name, sizeof name, &length)))
        return {};
    return fromWide(name, std::min<qsizetype>(length / 2, 255));
}

void Link::setAutocommit(bool on)
{
    // By the ODBC rules, switching autocommit back on commits a transaction that is still open, so
    // one to be undone needs endTransaction(false) first.
    check(driverManager().SQLSetConnectAttrW(dbc_.get(), SQL_ATTR_AUTOCOMMIT,
                                             reinterpret_cast<SQLPOINTER>(on ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF),
                                             0),
          dbc_, source_);
}

void Link::endTransaction(bool commit)
{
    // With autocommit off, the next statement opens a new transaction by itself; this call does
    // not switch autocommit back on.
    check(driverManager().SQLEndTran(SQL_HANDLE_DBC, dbc_.get(), commit ? SQL_COMMIT : SQL_ROLLBACK), dbc_, source_);
}

void Link::setReadUncommitted(bool on)
{
    // Switching off sets read committed and does not bring back an earlier level. ODBC does not
    // allow the change during an open transaction.
    const SQLULEN level = on ? SQL_TXN_READ_UNCOMMITTED : SQL_TXN_READ_COMMITTED;
    check(
        driverManager().SQLSetConnectAttrW(dbc_.get(), SQL_ATTR_TXN_ISOLATION, reinterpret_cast<SQLPOINTER>(level), 0),
        dbc_, source_);
}

void Link::setCatalog(const QString& name)
{
    // The length is given in bytes, two to a character: "master" gives 12.
    check(driverManager().SQLSetConnectAttrW(dbc_.get(), SQL_ATTR_CURRENT_CATALOG, wide(name),
                                             SQLINTEGER(name.size() * 2)),
          dbc_, source_);
}

QString Link::catalog() const
{
    SQLWCHAR name[256];
    SQLINTEGER length = 0;
    if (!ok(driverManager().SQLGetConnectAttrW(dbc_.get(), SQL_ATTR_CURRENT_CATALOG, name, sizeof name, &length)))
        return {};
    return fromWide(name, std::min<qsizetype>(length / 2, 255));
}

Link::Outcome Link::run(const QString& sql, const std::vector<core::Variant>* parameters, bool keepRows)
{
    Handle stmt(SQL_HANDLE_STMT, dbc_.get());
    if (queryTimeout_ > 0)
        driverManager().SQLSetStmtAttrW(stmt.get(), SQL_ATTR_QUERY_TIMEOUT, reinterpret_cast<SQLPOINTER>(queryTimeout_),
                                        0);
    std::vector<Bound> bound;
    if (parameters)
        bindParameters(stmt, *parameters, bound, source_);
    Outcome out;
    // The driver reads the bound values here, through the addresses stored in `bound`, which must
    // not be touched in between.
    SQLRETURN rc = driverManager().SQLExecDirectW(stmt.get(), wide(sql), SQL_NTS);
    check(rc, stmt, source_);
    // A statement that changed no row may return SQL_NO_DATA at once; the loop is then skipped and
    // `affected` stays 0.
    while (rc != SQL_NO_DATA) {
        SQLSMALLINT columns = 0;
        check(driverManager().SQLNumResultCols(stmt.get(), &columns), stmt, source_);
        if (columns > 0) {
            out.hasColumns = true;
            // Only the first result with columns is read; SQLMoreResults discards the rows of the
            // others.
            if (!out.rows && keepRows)
                out.rows = readResult(stmt, columns, source_, expressionsUntyped_);
        } else {
            SQLLEN count = 0;
            // Drivers report -1 when the count is unknown, so only positive counts are added:
            // updates of 3 and 2 rows give 5.
            if (ok(driverManager().SQLRowCount(stmt.get(), &count)) && count > 0)
                out.affected += static_cast<long>(count);
        }
        rc = driverManager().SQLMoreResults(stmt.get());
        // An error in a later statement of the text shows up only here, and throwing it drops the
        // results gathered so far.
        check(rc, stmt, source_);
    }
    return out;
}

ResultSet Link::catalogRows(Catalog which, const QString& table)
{
    Handle stmt(SQL_HANDLE_STMT, dbc_.get());
    QString name = table;
    // A null name leaves tables and columns unrestricted, but ODBC requires a table name for
    // primary keys.
    SQLWCHAR* tableName = table.isEmpty() ? nullptr : wide(name);
    const SQLSMALLINT tableLength = table.isEmpty() ? 0 : SQL_NTS;
    SQLRETURN rc = SQL_SUCCESS;
    switch (which) {
    case Catalog::Tables: {
        const QString types = QStringLiteral("TABLE,VIEW");
        rc = driverManager().SQLTablesW(stmt.get(), nullptr, 0, nullptr, 0, tableName, tableLength, wide(types),
                                        SQL_NTS);
        break;
    }
    case Catalog::Columns:
        rc = driverManager().SQLColumnsW(stmt.get(), nullptr, 0, nullptr, 0, tableName, tableLength, nullptr, 0);
        break;
    case Catalog::PrimaryKeys:
        rc = driverManager().SQLPrimaryKeysW(stmt.get(), nullptr, 0, nullptr, 0, tableName, tableLength);
        break;
    }
    check(rc, stmt, source_);
    SQLSMALLINT columns = 0;
    check(driverManager().SQLNumResultCols(stmt.get(), &columns), stmt, source_);
    // False keeps the driver's own column types, even on a link set to untyped expressions.
    return readResult(stmt, columns, source_, false);
}

} // namespace ado::detail::odbc
