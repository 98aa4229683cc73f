#include "db/oracle_dialect.h"

#include "db/sql_literals.h"

#include "core/dates.h"
#include "core/text.h"
#include "core/vb_error.h"
#include "platform/ado/connection_string.h"
#include "platform/suite/utilidades.h"

#include <QRegularExpression>

#include <optional>

namespace db {

namespace {

using namespace Qt::StringLiterals;

constexpr auto CI = Qt::CaseInsensitive;

core::VbError invalidArgument()
{
    return core::VbError(5, QStringLiteral("Invalid procedure call or argument"));
}

// A one-word text: LEN becomes LENGTH, anything else stays.
std::optional<QString> oneWord(const QString& sql)
{
    if (KorvaVinto2::Utilidades().CuentaPalabras(sql) >= 2)
        return std::nullopt;
    return sql.compare(u"LEN"_s, CI) == 0 ? QStringLiteral("LENGTH") : sql;
}

// "TOP" standing as a word and followed by a blank.
qsizetype findTop(const QString& s)
{
    qsizetype from = 0;
    qsizetype hit = 0;
    while ((hit = s.indexOf(u"top "_s, from, CI)) >= 0) {
        if (hit == 0 || !isSqlNameChar(s[hit - 1]))
            return hit;
        from = hit + 1;
    }
    return -1;
}

// The select that TOP belongs to, seen from the text after the count: where it ends (the closing
// parenthesis of a subquery, or the end of the text) and what clauses it has at its own level.
struct SelectScope {
    qsizetype end = 0;
    bool filtered = false;
    bool groupedOrSorted = false;
};

SelectScope scopeOf(const QString& tail)
{
    QString ownLevel;
    ownLevel.reserve(tail.size());
    int depth = 0;
    qsizetype end = tail.size();
    for (qsizetype i = 0; i < tail.size(); ++i) {
        const QChar c = tail[i];
        if (c == u')' && depth == 0) {
            end = i;
            break;
        }
        if (c == u'(')
            ++depth;
        else if (c == u')')
            --depth;
        ownLevel += depth == 0 && c != u')' ? c : QChar(u' ');
    }
    static const QRegularExpression where(QStringLiteral(R"(\bWHERE\b)"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression groupOrOrder(QStringLiteral(R"(\b(GROUP|ORDER)\s+BY\b)"),
                                                 QRegularExpression::CaseInsensitiveOption);
    return {end, ownLevel.contains(where), ownLevel.contains(groupOrOrder)};
}

QString limitRows(const QString& s)
{
    const qsizetype top = findTop(s);
    if (top < 0)
        return s;
    const QString head = s.left(top);
    const QString rest = core::trim(QStringView(s).mid(top + 3));
    const qsizetype blank = rest.indexOf(u' ');
    if (blank < 0)
        throw invalidArgument();
    const QString count = rest.left(blank);
    const QString tail = rest.mid(blank + 1);
    const SelectScope scope = scopeOf(tail);

    static const QRegularExpression select(QStringLiteral(R"(\bSELECT\b)"), QRegularExpression::CaseInsensitiveOption);
    const qsizetype selectAt = head.lastIndexOf(select);
    if (selectAt >= 0 && (scope.groupedOrSorted || scope.end < tail.size())) {
        // ROWNUM is counted before grouping and sorting, and a condition added at the end would
        // limit the outer query: the select is wrapped so that the limit applies to its result.
        return head.left(selectAt) + u"SELECT * FROM ("_s + head.mid(selectAt) + tail.left(scope.end)
            + u") WHERE ROWNUM <= "_s + count + tail.mid(scope.end);
    }
    const QString limit = (scope.filtered ? u" AND ROWNUM <= "_s : u" WHERE ROWNUM <= "_s) + count;
    return head + u' ' + tail + u' ' + limit + u"  "_s;
}

QString lengthFunction(QString s)
{
    for (const QString& len : {u" LEN("_s, u" LEN ("_s, u" LEN  ("_s, u" LEN   ("_s, u" LEN    ("_s})
        s.replace(len, u" LENGTH("_s, CI);
    return s;
}

QString toDateCall(const QDateTime& value, MaskedSql& masked)
{
    const bool hasTime = value.time() != QTime(0, 0);
    const QString text = value.toString(hasTime ? u"dd/MM/yyyy HH:mm:ss"_s : u"dd/MM/yyyy"_s);
    const QString format = hasTime ? QStringLiteral("DD/MM/YYYY HH24:MI:SS") : QStringLiteral("DD/MM/YYYY");
    return u"TO_DATE('"_s + masked.placeholderFor(text) + u"','"_s + masked.placeholderFor(format) + u"')"_s;
}

// Where the text ends without its trailing blanks.
qsizetype endOfText(const QString& s)
{
    qsizetype end = s.size();
    while (end > 0 && s[end - 1] == u' ')
        --end;
    return end;
}

// Date literals become TO_DATE calls, except one that already is the first argument of TO_DATE.
QString quotedDates(const QString& s, MaskedSql& masked)
{
    QString out;
    qsizetype i = 0;
    while (i < s.size()) {
        QString content;
        qsizetype length = 0;
        if (s[i] == u'\'' && masked.literalAt(s, i + 1, content, length) && i + 1 + length < s.size()
            && s[i + 1 + length] == u'\'') {
            const qsizetype after = i + length + 2;
            const auto date = core::parseDateTime(content);
            if (date && !QStringView(out).left(endOfText(out)).endsWith(u"TO_DATE(", CI))
                out += toDateCall(*date, masked);
            else
                out += QStringView(s).mid(i, after - i);
            i = after;
            continue;
        }
        out += s[i++];
    }
    return out;
}

// The arguments of a call whose opening parenthesis is at `open`, split at its own commas;
// `close` receives the position of its closing parenthesis. Empty when it is not closed.
QStringList callArguments(const QString& s, qsizetype open, qsizetype& close)
{
    QStringList arguments;
    int depth = 0;
    qsizetype start = open + 1;
    for (qsizetype i = open + 1; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            if (depth == 0) {
                arguments.append(s.mid(start, i - start));
                close = i;
                return arguments;
            }
            --depth;
        } else if (c == u',' && depth == 0) {
            arguments.append(s.mid(start, i - start));
            start = i + 1;
        }
    }
    return {};
}

// CHARINDEX(what, where[, from]) is INSTR(where, what[, from]).
QString instrFunction(const QString& s)
{
    static const QString charindex = QStringLiteral("Charindex");
    QString out;
    qsizetype from = 0;
    qsizetype hit = 0;
    while ((hit = s.indexOf(charindex, from, CI)) >= 0) {
        out += QStringView(s).mid(from, hit - from);
        out += u"InStr"_s;
        from = hit + charindex.size();
        qsizetype open = from;
        while (open < s.size() && s[open] == u' ')
            ++open;
        qsizetype close = 0;
        QStringList arguments;
        if (open < s.size() && s[open] == u'(')
            arguments = callArguments(s, open, close);
        if (arguments.size() < 2)
            continue;
        out += QStringView(s).mid(from, open - from);
        out += u'(' + instrFunction(arguments[1]).trimmed() + u", "_s + instrFunction(arguments[0]).trimmed();
        for (qsizetype a = 2; a < arguments.size(); ++a)
            out += u',' + instrFunction(arguments[a]);
        out += u')';
        from = close + 1;
    }
    out += QStringView(s).mid(from);
    return out;
}

QString conversions(QString s)
{
    s.replace(u"CONVERT(NVARCHAR,"_s, u"TO_CHAR("_s, CI);
    s.replace(u"CONVERT(INT,"_s, u"TO_NUMBER("_s, CI);
    return s;
}

// Oracle reads '' as Null, so a comparison with empty text becomes IS NULL; only in the
// conditions, so that an assignment before the first WHERE keeps its empty text.
QString emptyComparisons(QString s)
{
    const qsizetype where = s.indexOf(u"WHERE "_s, 0, CI);
    if (where < 0)
        return s;
    for (const QString& empty : {u"= ''"_s, u"=''"_s})
        s = s.left(where) + s.mid(where).replace(empty, u" IS NULL "_s, CI);
    return s;
}

// The innermost parenthesis still open at `at`, or -1.
qsizetype enclosingParenthesis(const QString& s, qsizetype at)
{
    int depth = 0;
    for (qsizetype i = at - 1; i >= 0; --i) {
        if (s[i] == u')') {
            ++depth;
        } else if (s[i] == u'(') {
            if (depth == 0)
                return i;
            --depth;
        }
    }
    return -1;
}

QChar neighbour(const QString& s, qsizetype at, int step)
{
    for (qsizetype i = at; i >= 0 && i < s.size(); i += step)
        if (s[i] != u' ')
            return s[i];
    return {};
}

// Style 103 of a conversion to text is the day/month/year format; only the style argument of
// TO_CHAR(value, 103) is meant, not any other 103 of the statement.
QString style103(const QString& s, MaskedSql& masked)
{
    QString out;
    qsizetype from = 0;
    qsizetype hit = 0;
    while ((hit = s.indexOf(u"103"_s, from)) >= 0) {
        const qsizetype end = hit + 3;
        const bool number = (hit == 0 || (!isSqlNameChar(s[hit - 1]) && s[hit - 1] != u'.'))
            && (end == s.size() || (!isSqlNameChar(s[end]) && s[end] != u'.'));
        const qsizetype open = enclosingParenthesis(s, hit);
        const bool style = number && neighbour(s, hit - 1, -1) == u',' && neighbour(s, end, 1) == u')' && open >= 7
            && s.mid(open - 7, 8).compare(u"TO_CHAR("_s, CI) == 0;
        out += QStringView(s).mid(from, hit - from);
        out += style ? u'\'' + masked.placeholderFor(QStringLiteral("DD/MM/YYYY")) + u'\'' : s.mid(hit, 3);
        from = end;
    }
    out += QStringView(s).mid(from);
    return out;
}

} // namespace

bool isOracleConnectionString(const QString& connectionString)
{
    const auto items = ado::ConnectionString::parse(connectionString);
    return items.firstValue({u"Provider", u"Driver"}).contains(u"ORACLE"_s, CI);
}

QString translateToOracle(const QString& sql)
{
    if (auto word = oneWord(sql))
        return *word;
    MaskedSql masked(sql);
    if (masked.unterminated())
        throw invalidArgument();
    QString s = limitRows(masked.text);
    s = lengthFunction(s);
    s.replace(u'[', u'"').replace(u']', u'"');
    s = quotedDates(s, masked);
    s = instrFunction(s);
    s = conversions(s);
    s = emptyComparisons(s);
    s = style103(s, masked);
    s.replace(u"SUBSTRING("_s, u"SUBSTR("_s, CI);
    s.replace(u"ISNULL("_s, u"NVL("_s, CI);
    return masked.restore(s);
}

QString discardOracleStatement(QString& sql)
{
    const QString s = MaskedSql(sql).text;
    if (s.contains(u"SET NOCOUNT"_s, CI) || s.contains(u"IF NOT EXIST"_s, CI))
        sql.clear();
    return sql;
}

QString adaptSqlForOracle(const QString& sql)
{
    if (auto word = oneWord(sql))
        return *word;
    const MaskedSql masked(sql);
    const QString& s = masked.text;
    const qsizetype top = findTop(s);
    if (top < 0)
        return sql;
    const QString rest = s.mid(top + 3);
    const qsizetype star = rest.indexOf(u'*');
    if (star < 0)
        throw invalidArgument();
    return masked.restore(s.left(top) + u" * "_s + rest.mid(star + 1) + u" WHERE ROWNUM <= "_s + rest.left(star));
}

} // namespace db
