/*
 * Gives a SQLite connection the T-SQL functions and the text collation that rewritten statements
 * can use. Each function reads its arguments from SQLite's values and sets its result on the
 * context, and those that take arguments return null for a null text or date. Registration works
 * on one connection, or through an automatic extension on those opened later.
 */
#include "platform/ado/sqlite_functions.h"

#include "platform/ado/sqlite_rewriter.h"
#include "platform/sys/clock.h"

#include <QDateTime>
#include <QString>

#include <sqlite3.h>

#include <cstring>

namespace ado::detail {

namespace {

int trimmedLength(const char* s, int n)
{
    while (n > 0 && s[n - 1] == ' ')
        --n;
    return n;
}

bool isAscii(const char* s, int n)
{
    for (int i = 0; i < n; ++i)
        if (static_cast<unsigned char>(s[i]) >= 0x80)
            return false;
    return true;
}

int collate(void*, int aLength, const void* a, int bLength, const void* b)
{
    return compareIgnoringCaseAndTrailingBlanks(static_cast<const char*>(a), aLength, static_cast<const char*>(b),
                                                bLength);
}

QString textArgument(sqlite3_value* v)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
}

// The UTF-8 buffer ends with this function, so SQLITE_TRANSIENT is needed to make SQLite take its
// own copy.
void resultText(sqlite3_context* ctx, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    sqlite3_result_text(ctx, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
}

void getdate(sqlite3_context* ctx, int, sqlite3_value**)
{
    resultText(ctx, sys::clock().now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

// LEN: characters without the trailing blanks.
void len(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    QString text = textArgument(argv[0]);
    qsizetype n = text.size();
    while (n > 0 && text[n - 1] == u' ')
        --n;
    sqlite3_result_int64(ctx, n);
}

// DATALENGTH: bytes as a single-byte text column stores them.
void datalength(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL: return sqlite3_result_null(ctx);
    case SQLITE_BLOB: return sqlite3_result_int64(ctx, sqlite3_value_bytes(argv[0]));
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: return sqlite3_result_int64(ctx, 8);
    // Counts characters, not UTF-8 bytes, so an accented letter counts as 1 although SQLite stores
    // it in two bytes.
    default: return sqlite3_result_int64(ctx, textArgument(argv[0]).size());
    }
}

// CHARINDEX(what, where [, start]): 1-based, without regard to case, 0 when absent.
void charindex(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    const QString what = textArgument(argv[0]);
    const QString where = textArgument(argv[1]);
    // The start counts from 1, and zero or less means the beginning. CHARINDEX('B', 'abcb', 3)
    // searches from index 2, finds index 3 and returns 4; a miss gives -1 + 1 = 0.
    const qsizetype start = argc > 2 ? std::max<qsizetype>(sqlite3_value_int64(argv[2]) - 1, 0) : 0;
    sqlite3_result_int64(ctx, where.indexOf(what, start, Qt::CaseInsensitive) + 1);
}

void scopeIdentity(sqlite3_context* ctx, int, sqlite3_value**)
{
    const sqlite3_int64 id = sqlite3_last_insert_rowid(sqlite3_context_db_handle(ctx));
    if (id == 0)
        return sqlite3_result_null(ctx);
    sqlite3_result_int64(ctx, id);
}

// Part 0 is the year, 1 the month and 2 the day. Only the first ten characters are read, so a time
// after the date does no harm; text that is no yyyy-MM-dd date gives null.
template <int Part>
void datePart(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    const QString text = textArgument(argv[0]);
    QDate date = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        return sqlite3_result_null(ctx);
    sqlite3_result_int(ctx, Part == 0 ? date.year() : Part == 1 ? date.month() : date.day());
}

// Takes the place of SQLite's own upper and lower, which by default change ASCII letters only.
template <bool Upper>
void changeCase(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    const QString text = textArgument(argv[0]);
    resultText(ctx, Upper ? text.toUpper() : text.toLower());
}

} // namespace

// Returns -1, 0 or 1, with 'Abc  ' equal to 'abc'. An index that uses the collation is stored in
// this order, so a change here would put existing indexes out of order.
int compareIgnoringCaseAndTrailingBlanks(const char* a, int aLength, const char* b, int bLength)
{
    aLength = trimmedLength(a, aLength);
    bLength = trimmedLength(b, bLength);
    // Plain ASCII is compared on the bytes, which avoids building two strings for each comparison.
    // One character outside ASCII in either text sends both to Qt's comparison.
    if (isAscii(a, aLength) && isAscii(b, bLength)) {
        const int n = std::min(aLength, bLength);
        for (int i = 0; i < n; ++i) {
            const int ca = a[i] >= 'A' && a[i] <= 'Z' ? a[i] + 32 : a[i];
            const int cb = b[i] >= 'A' && b[i] <= 'Z' ? b[i] + 32 : b[i];
            if (ca != cb)
                return ca < cb ? -1 : 1;
        }
        // With equal beginnings the shorter text comes first: 'ab' before 'abc'.
        return aLength == bLength ? 0 : aLength < bLength ? -1 : 1;
    }
    const QString sa = QString::fromUtf8(a, aLength);
    const QString sb = QString::fromUtf8(b, bLength);
    const int c = sa.compare(sb, Qt::CaseInsensitive);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

// Stops at the first registration that fails and returns its code; SQLITE_OK means all are in
// place.
int registerSqliteFunctions(sqlite3* db)
{
    const QByteArray collation = QString::fromUtf16(CaseInsensitiveCollation).toUtf8();
    int rc = sqlite3_create_collation_v2(db, collation.constData(), SQLITE_UTF8, nullptr, collate, nullptr);
    struct Function {
        const char* name;
        int args;
        void (*fn)(sqlite3_context*, int, sqlite3_value**);
        bool deterministic;
    };
    static const Function functions[] = {
        {"getdate", 0, getdate, false},        {"len", 1, len, true},
        {"datalength", 1, datalength, true},   {"charindex", 2, charindex, true},
        {"charindex", 3, charindex, true},     {"scope_identity", 0, scopeIdentity, false},
        {"year", 1, datePart<0>, true},        {"month", 1, datePart<1>, true},
        {"day", 1, datePart<2>, true},         {"upper", 1, changeCase<true>, true},
        {"lower", 1, changeCase<false>, true},
    };
    for (const Function& f : functions) {
        if (rc != SQLITE_OK)
            break;
        // SQLite may reuse the result of a deterministic function within a statement, so getdate
        // and scope_identity, which can change between calls, are left without the flag.
        const int flags = SQLITE_UTF8 | (f.deterministic ? SQLITE_DETERMINISTIC : 0);
        rc = sqlite3_create_function_v2(db, f.name, f.args, flags, nullptr, f.fn, nullptr, nullptr, nullptr);
    }
    return rc;
}

namespace {

// An error code returned from here makes the opening of the connection fail.
int autoExtension(sqlite3* db, char**, const sqlite3_api_routines*)
{
    return registerSqliteFunctions(db);
}

} // namespace

void registerSqliteFunctionsForEveryConnection()
{
    // The registration holds for the whole process and reaches only connections opened after it.
    // SQLite declares the parameter as a function without arguments but calls it with the three
    // that autoExtension takes, hence the cast.
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(autoExtension));
}

} // namespace ado::detail
