/*
 * Splits a SQL Server script at its statement keywords and runs the pieces in order on an Oracle
 * connection. Literals are masked first, the text is normalised to one line with short transaction
 * words, and each piece is unmasked just before it is run. The unrun remainder is kept throughout,
 * so it can be handed back to the caller on success and on failure alike.
 */
#include "db/oracle_script.h"

#include "db/oracle_dialect.h"
#include "db/sql_literals.h"

#include "core/text.h"

#include <array>

namespace db {

namespace {

using namespace Qt::StringLiterals;

constexpr auto CI = Qt::CaseInsensitive;

// OLE DB's DB_S_NORESULT: a statement that returns no rows, not a failure.
constexpr long NoResult = 265929;

const std::array StatementKeywords = {
    QStringLiteral("INSERT "),         QStringLiteral("DELETE "),  QStringLiteral("UPDATE "),
    QStringLiteral("CREATE "),         QStringLiteral("DROP "),    QStringLiteral("ALTER "),
    QStringLiteral("SET TRANSACTION"), QStringLiteral("COMMIT"),   QStringLiteral("ROLLBACK"),
    QStringLiteral("IF NOT EXIST"),    QStringLiteral("IF EXIST"), QStringLiteral("GRANT "),
};

// Order matters here. The GO separators go before line breaks become blanks, since a GO alone on
// its line would otherwise turn into " GO " after that pass had run. Each long transaction form
// goes before its short one: replacing "BEGIN TRANS" first would turn "BEGIN TRANSACTION" into
// "SET TRANSACTIONACTION".
QString normalised(QString s)
{
    s.remove(u"SET NOCOUNT ON"_s, CI);
    s.remove(u"SET NOCOUNT OFF"_s, CI);
    s.replace(u" GO "_s, u" "_s, CI);
    s.replace(u"\r\nGO "_s, u" "_s, CI);
    s.replace(u"\r\nGO\r\n"_s, u" "_s, CI);
    s.replace(u"\r\n"_s, u" "_s);
    s.replace(u'\r', u' ');
    s.replace(u"BEGIN TRANSACTION"_s, u"SET TRANSACTION"_s, CI);
    s.replace(u"BEGIN TRANS"_s, u"SET TRANSACTION"_s, CI);
    s.replace(u"COMMIT TRANSACTION"_s, u"COMMIT"_s, CI);
    s.replace(u"COMMIT TRANS"_s, u"COMMIT"_s, CI);
    s.replace(u"ROLLBACK TRANSACTION"_s, u"ROLLBACK"_s, CI);
    s.replace(u"ROLLBACK TRANS"_s, u"ROLLBACK"_s, CI);
    return s;
}

// The first position at or after `from` where any statement keyword stands, or -1.
qsizetype nextKeyword(const QString& s, qsizetype from)
{
    qsizetype first = -1;
    for (const QString& keyword : StatementKeywords) {
        const qsizetype at = s.indexOf(keyword, from, CI);
        if (at >= 0 && (first < 0 || at < first))
            first = at;
    }
    return first;
}

} // namespace

void runOracleScript(QString& script, long& recordsAffected, OracleScriptConnection& connection,
                     const std::function<QString(const QString&)>& translate)
{
    const MaskedSql masked(script);
    QString rest = normalised(masked.text);
    try {
        qsizetype start = 0;
        while ((start = nextKeyword(rest, 0)) >= 0) {
            // Searching from start + 1 avoids finding the same keyword again. In "DROP TABLE a
            // COMMIT", start is 0 and next is 13, so "DROP TABLE a" runs first and "COMMIT" is
            // left for the next round.
            const qsizetype next = nextKeyword(rest, start + 1);
            const qsizetype end = next < 0 ? rest.size() : next;
            const QString statement = masked.restore(core::trim(rest.mid(start, end - start)));
            if (statement.compare(u"SET TRANSACTION"_s, CI) == 0) {
                connection.beginTrans();
            } else if (statement.compare(u"COMMIT"_s, CI) == 0) {
                connection.commitTrans();
            } else if (statement.compare(u"ROLLBACK"_s, CI) == 0) {
                connection.rollbackTrans();
            } else {
                QString oracle = translate(statement);
                // Emptied statements are skipped; row counts add to the caller's starting value,
                // which is not reset here.
                if (!core::trim(discardOracleStatement(oracle)).isEmpty())
                    recordsAffected += connection.execute(oracle);
            }
            // Reached only once the statement has succeeded, so after an exception the failing
            // statement is still in the remainder.
            rest = rest.mid(end);
        }
    } catch (...) {
        script = masked.restore(rest);
        throw;
    }
    script = masked.restore(rest);
    // The list is cleared only when the no-rows notice stands alone; beside another error it stays
    // for the caller.
    if (const QList<long> errors = connection.errorNumbers(); errors.size() == 1 && errors.front() == NoResult)
        connection.clearErrors();
}

} // namespace db
