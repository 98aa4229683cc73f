/*
 * Turns the tokens of one T-SQL statement into SQLite's dialect through a fixed chain of passes
 * that edit one token vector. Passes find their way by looking at the nearest significant tokens;
 * there is no syntax tree, and a shape they do not recognise stays as it was. Later passes lean on
 * earlier ones: table names are gathered once owners are gone, and a literal turned into a date
 * carries a mark that keeps the collation pass off it. The date reader near the end serves both
 * those passes and callers that ask about a literal directly.
 */
#include "platform/ado/sqlite_rewriter.h"

#include "core/sql_literal.h"
#include "platform/ado/tsql_batch.h"

#include <QDate>
#include <QSet>
#include <QTime>

#include <optional>

namespace ado::detail {

namespace {

using Tokens = std::vector<Token>;
using K = Token::Kind;

Token space()
{
    return Token{K::Space, QStringLiteral(" ")};
}
Token word(const QString& text)
{
    return Token{K::Word, text};
}

bool isName(const Token& t)
{
    return t.kind == K::Word || t.kind == K::QuotedName;
}

bool isComparison(const Token& t)
{
    static const QSet<QString> ops{
        QStringLiteral("="),  QStringLiteral("<>"), QStringLiteral("!="), QStringLiteral("<"),  QStringLiteral(">"),
        QStringLiteral("<="), QStringLiteral(">="), QStringLiteral("!<"), QStringLiteral("!>"), QStringLiteral("==")};
    return t.kind == K::Operator && ops.contains(t.text);
}

// t[open] has to be the opening bracket itself: it raises the depth to 1, and the bracket that
// brings it back to 0 is the answer. For the six tokens ( a ( b ) ) the depth runs 1, 1, 2, 2, 1,
// 0 and the result is 5. Unbalanced text gives -1, on which callers leave the tokens alone.
int matchingClose(const Tokens& t, int open)
{
    int depth = 0;
    for (int i = open; i < static_cast<int>(t.size()); ++i) {
        if (t[i].isPunct(u'('))
            ++depth;
        else if (t[i].isPunct(u')') && --depth == 0)
            return i;
    }
    return -1;
}

int matchingOpen(const Tokens& t, int close)
{
    int depth = 0;
    for (int i = close; i >= 0; --i) {
        if (t[i].isPunct(u')'))
            ++depth;
        else if (t[i].isPunct(u'(') && --depth == 0)
            return i;
    }
    return -1;
}

// T-SQL accepts a blank inside a two-character operator and SQLite does not. Three neighbouring
// tokens, such as > then a blank then =, become the one token >= that isComparison knows.
void mergeSplitOperators(Tokens& t)
{
    for (int i = 0; i + 2 < static_cast<int>(t.size()); ++i) {
        if (t[i].kind != K::Operator || t[i + 1].kind != K::Space || t[i + 2].kind != K::Operator)
            continue;
        const QString joined = t[i].text + t[i + 2].text;
        if (joined == u"<=" || joined == u">=" || joined == u"<>" || joined == u"!=") {
            t[i].text = joined;
            t.erase(t.begin() + i + 1, t.begin() + i + 3);
        }
    }
}

// WITH (NOLOCK) and the bare (NOLOCK) after a table name.
void removeTableHints(Tokens& t)
{
    static const QSet<QString> hints{
        QStringLiteral("NOLOCK"),         QStringLiteral("READUNCOMMITTED"), QStringLiteral("ROWLOCK"),
        QStringLiteral("UPDLOCK"),        QStringLiteral("HOLDLOCK"),        QStringLiteral("READPAST"),
        QStringLiteral("TABLOCK"),        QStringLiteral("TABLOCKX"),        QStringLiteral("PAGLOCK"),
        QStringLiteral("XLOCK"),          QStringLiteral("NOWAIT"),          QStringLiteral("READCOMMITTED"),
        QStringLiteral("REPEATABLEREAD"), QStringLiteral("SERIALIZABLE")};
    for (int i = 0; i < static_cast<int>(t.size()); ++i) {
        int open = -1;
        int start = i;
        if (t[i].isWord(u"WITH")) {
            open = nextSignificant(t, i);
            // In a common table expression, WITH c AS (...), a name follows WITH and not a
            // bracket, so it is kept.
            if (open < 0 || !t[open].isPunct(u'('))
                continue;
        } else if (t[i].isPunct(u'(')) {
            const int p = previousSignificant(t, i);
            if (p < 0 || !isName(t[p]))
                continue;
            open = i;
        } else {
            continue;
        }
        const int close = matchingClose(t, open);
        if (close < 0)
            continue;
        // Calls such as COUNT(x) also have a name before their bracket and get this far. What
        // tells a hint apart is that the bracket holds hint words, blanks and commas only, with at
        // least one hint; the latter keeps getdate() from losing its brackets.
        bool onlyHints = true;
        bool any = false;
        for (int k = open + 1; k < close && onlyHints; ++k) {
            if (!t[k].significant() || t[k].isPunct(u','))
                continue;
            onlyHints = t[k].kind == K::Word && hints.contains(t[k].text.toUpper());
            any = true;
        }
        if (!onlyHints || !any)
            continue;
        t.erase(t.begin() + start, t.begin() + close + 1);
        // The blank keeps the neighbours apart: T(NOLOCK)WHERE would otherwise join up as TWHERE.
        t.insert(t.begin() + start, space());
    }
}

// dbo.T and Base.dbo.T become T.
void removeOwner(Tokens& t)
{
    for (int i = 0; i < static_cast<int>(t.size()); ++i) {
        if (!isName(t[i]) || t[i].name().compare(u"dbo", Qt::CaseInsensitive) != 0)
            continue;
        const int dot = nextSignificant(t, i);
        if (dot < 0 || !t[dot].isPunct(u'.'))
            continue;
        const int after = nextSignificant(t, dot);
        if (after < 0 || !isName(t[after]))
            continue;
        // With Base.dbo.T as tokens 0 to 4, i is 2 and the dot before it leads to Base, so start
        // is 0 and tokens 0 to 3 go, which leaves T. Without a dot before dbo, start stays at i.
        int start = i;
        const int p = previousSignificant(t, i);
        if (p >= 0 && t[p].isPunct(u'.')) {
            const int db = previousSignificant(t, p);
            start = db >= 0 && isName(t[db]) ? db : p;
        }
        t.erase(t.begin() + start, t.begin() + after);
        i = start;
    }
}

// @@TRANCOUNT is replaced by the number the caller passes in, so the resulting text is right only
// for the transaction depth at that moment. Variables other than the three named here pass
// unchanged.
void renameFunctionsAndVariables(Tokens& t, long tranCount)
{
    for (int i = 0; i < static_cast<int>(t.size()); ++i) {
        Token& tok = t[i];
        if (tok.isWord(u"ISNULL")) {
            const int n = nextSignificant(t, i);
            if (n >= 0 && t[n].isPunct(u'('))
                tok.text = QStringLiteral("IFNULL");
        } else if (tok.kind == K::Variable) {
            const QString v = tok.text.toUpper();
            if (v == u"@@IDENTITY")
                tok = word(QStringLiteral("scope_identity()"));
            else if (v == u"@@ROWCOUNT")
                tok = word(QStringLiteral("changes()"));
            else if (v == u"@@TRANCOUNT")
                tok = Token{K::Number, QString::number(tranCount)};
        }
    }
}

void addFromToDelete(Tokens& t)
{
    const int first = nextSignificant(t, -1);
    if (first < 0 || !t[first].isWord(u"DELETE"))
        return;
    const int n = nextSignificant(t, first);
    if (n < 0 || t[n].isWord(u"FROM"))
        return;
    t.insert(t.begin() + first + 1, {space(), word(QStringLiteral("FROM"))});
}

// SELECT [DISTINCT] TOP n ... becomes SELECT [DISTINCT] ... LIMIT n, at the end of that SELECT.
void topToLimit(Tokens& t)
{
    for (int i = 0; i < static_cast<int>(t.size()); ++i) {
        if (!t[i].isWord(u"SELECT"))
            continue;
        int top = nextSignificant(t, i);
        if (top >= 0 && (t[top].isWord(u"DISTINCT") || t[top].isWord(u"ALL")))
            top = nextSignificant(t, top);
        if (top < 0 || !t[top].isWord(u"TOP"))
            continue;
        int count = nextSignificant(t, top);
        int last = count;
        // TOP (10) and TOP 10 both leave count at the number, while last marks the end of what is
        // removed: the closing bracket or the number itself.
        if (count >= 0 && t[count].isPunct(u'(')) {
            last = matchingClose(t, count);
            count = nextSignificant(t, count);
        }
        if (count < 0 || last < 0 || t[count].kind != K::Number)
            continue;
        const Token n = t[count];
        t.erase(t.begin() + top, t.begin() + last + 1);
        // Finds where this SELECT ends: at a closing bracket it did not open, at a set operator on
        // its own level, or at the end of the tokens. In (SELECT TOP 1 a FROM T) the scan stops at
        // the last bracket, giving (SELECT a FROM T LIMIT 1). Nested SELECTs are passed over by
        // depth here and get their own turn as the outer loop goes on.
        int depth = 0;
        int end = top;
        for (; end < static_cast<int>(t.size()); ++end) {
            if (t[end].isPunct(u'('))
                ++depth;
            else if (t[end].isPunct(u')') && depth-- == 0)
                break;
            else if (depth == 0 && (t[end].isWord(u"UNION") || t[end].isWord(u"EXCEPT") || t[end].isWord(u"INTERSECT")))
                break;
        }
        while (end > top && !t[end - 1].significant())
            --end;
        t.insert(t.begin() + end, {space(), word(QStringLiteral("LIMIT")), space(), n});
    }
}

// Reads the name directly after the keyword, so it has to run after removeOwner, or dbo would be
// taken for the table. A subquery's bracket after FROM adds nothing, but the FROM inside it is met
// further on in the same loop.
QStringList tablesOf(const Tokens& t)
{
    QStringList tables;
    for (int i = 0; i < static_cast<int>(t.size()); ++i) {
        if (t[i].isWord(u"FROM") || t[i].isWord(u"JOIN") || t[i].isWord(u"UPDATE") || t[i].isWord(u"INTO")) {
            const int n = nextSignificant(t, i);
            if (n >= 0 && isName(t[n]))
                tables.append(t[n].name());
        }
    }
    return tables;
}

// The column named just before / after position k (a comparison or BETWEEN), if any.
QString nameBefore(const Tokens& t, int k)
{
    const int j = previousSignificant(t, k);
    return j >= 0 && isName(t[j]) ? t[j].name() : QString();
}

// On this side the first name may be a qualifier: in = T.Col the step over the dot leads to Col. A
// name with a bracket behind it is a function and not a column, so the result is empty.
QString nameAfter(const Tokens& t, int k)
{
    int j = nextSignificant(t, k);
    if (j < 0 || !isName(t[j]))
        return {};
    const int n = nextSignificant(t, j);
    if (n >= 0 && t[n].isPunct(u'(')) // a function
        return {};
    if (n >= 0 && t[n].isPunct(u'.')) {
        j = nextSignificant(t, n);
        if (j < 0 || !isName(t[j]))
            return {};
    }
    return t[j].name();
}

// The column a literal at i is compared with (=, <, BETWEEN ... AND ...), if any.
QString comparedColumn(const Tokens& t, int i)
{
    const int p = previousSignificant(t, i);
    const int q = nextSignificant(t, i);
    if (p >= 0 && isComparison(t[p])) {
        const QString n = nameBefore(t, p);
        if (!n.isEmpty())
            return n;
    }
    if (q >= 0 && isComparison(t[q])) {
        const QString n = nameAfter(t, q);
        if (!n.isEmpty())
            return n;
    }
    if (p >= 0 && t[p].isWord(u"BETWEEN"))
        return nameBefore(t, p);
    // The upper bound of a range: in d BETWEEN '01/02/2024' AND '05/02/2024' the second literal
    // finds AND, steps over the lower bound to BETWEEN and takes d from before it. The lower bound
    // must be a single token for this. An AND that joins two conditions has no BETWEEN at that
    // place.
    if (p >= 0 && t[p].isWord(u"AND")) {
        const int lower = previousSignificant(t, p);
        const int between = lower >= 0 ? previousSignificant(t, lower) : -1;
        if (between >= 0 && t[between].isWord(u"BETWEEN"))
            return nameBefore(t, between);
    }
    return {};
}

// Looks at the same positions as comparedColumn but asks for no column name, so LTRIM(x) = 'a'
// counts here although no column can be named for it.
bool inComparison(const Tokens& t, int i)
{
    const int p = previousSignificant(t, i);
    const int q = nextSignificant(t, i);
    if ((p >= 0 && (isComparison(t[p]) || t[p].isWord(u"BETWEEN"))) || (q >= 0 && isComparison(t[q])))
        return true;
    if (p >= 0 && t[p].isWord(u"AND")) {
        const int lower = previousSignificant(t, p);
        const int between = lower >= 0 ? previousSignificant(t, lower) : -1;
        return between >= 0 && t[between].isWord(u"BETWEEN");
    }
    return false;
}

bool mayBeDate(const Token& t)
{
    return t.kind == K::String && mayBeDateLiteral(t.text);
}

// An empty text stands for the base date, as the server reads it.
void convertDate(Token& literal)
{
    const QString iso = isoOfDateLiteral(literal.text);
    if (iso.isEmpty())
        return;
    literal.text = core::sqlStringLiteral(iso);
    // collateLiterals reads this mark and leaves the literal without a collation.
    literal.isoDate = true;
}

// INSERT INTO T [(columns)] VALUES (...), (...): literals go to the columns by position.
void convertInsertedDates(Tokens& t, const SchemaSource& schema)
{
    const int first = nextSignificant(t, -1);
    if (first < 0 || !t[first].isWord(u"INSERT"))
        return;
    int i = nextSignificant(t, first);
    if (i >= 0 && t[i].isWord(u"INTO"))
        i = nextSignificant(t, i);
    if (i < 0 || !isName(t[i]))
        return;
    const QString table = t[i].name();
    QStringList columns;
    i = nextSignificant(t, i);
    if (i >= 0 && t[i].isPunct(u'(')) {
        const int close = matchingClose(t, i);
        if (close < 0)
            return;
        for (int k = i + 1; k < close; ++k)
            if (isName(t[k]))
                columns.append(t[k].name());
        i = nextSignificant(t, close);
    } else {
        // Without a column list the values follow the table's own column order, which has to come
        // from the schema.
        columns = schema().columns(table);
    }
    if (i < 0 || !t[i].isWord(u"VALUES"))
        return;
    for (int open = nextSignificant(t, i); open >= 0 && t[open].isPunct(u'(');) {
        const int close = matchingClose(t, open);
        if (close < 0)
            return;
        int position = 0;
        int depth = 0;
        int valueStart = nextSignificant(t, open);
        // The loop takes in the closing bracket, because the last value has no comma after it.
        // Commas inside a nested call do not count: in (1, f(2, 3), '05/02/2024') the date is at
        // position 2. A conversion changes a token but not the number of tokens, so the indices
        // stay good.
        for (int k = open + 1; k <= close; ++k) {
            if (t[k].isPunct(u'('))
                ++depth;
            else if (t[k].isPunct(u')') && depth > 0)
                --depth;
            else if (depth == 0 && (t[k].isPunct(u',') || k == close)) {
                // Only a value made of a single token is converted. When valueStart and valueEnd
                // differ it is an expression, such as a call or a concatenation, and is left
                // alone.
                const int valueEnd = previousSignificant(t, k);
                if (valueStart >= 0 && valueStart == valueEnd && mayBeDate(t[valueStart]) && position < columns.size()
                    && (schema().kind(table, columns[position]) & SchemaCatalog::Date))
                    convertDate(t[valueStart]);
                ++position;
                valueStart = nextSignificant(t, k);
            }
        }
        const int comma = nextSignificant(t, close);
        open = comma >= 0 && t[comma].isPunct(u',') ? nextSignificant(t, comma) : -1;
    }
}

void convertComparedDates(Tokens& t, const SchemaSource& schema, const QStringList& tables)
{
    for (int i = 0; i < static_cast<int>(t.size()); ++i) {
        if (!mayBeDate(t[i]))
            continue;
        const QString column = comparedColumn(t, i);
        if (!column.isEmpty() && (schema().kinds(column, tables) & SchemaCatalog::Date))
            convertDate(t[i]);
    }
}

bool isStringFunction(const QString& name)
{
    static const QSet<QString> functions{
        QStringLiteral("LTRIM"),   QStringLiteral("RTRIM"),     QStringLiteral("TRIM"),      QStringLiteral("UPPER"),
        QStringLiteral("LOWER"),   QStringLiteral("SUBSTRING"), QStringLiteral("SUBSTR"),    QStringLiteral("LEFT"),
        QStringLiteral("RIGHT"),   QStringLiteral("REPLACE"),   QStringLiteral("STR"),       QStringLiteral("CHAR"),
        QStringLiteral("NCHAR"),   QStringLiteral("SPACE"),     QStringLiteral("REPLICATE"), QStringLiteral("CONCAT"),
        QStringLiteral("REVERSE"), QStringLiteral("STUFF"),     QStringLiteral("QUOTENAME")};
    return functions.contains(name.toUpper());
}

// Equality and not a bit test: a name that has another kind besides text keeps its + as an
// addition, whereas for dates the Date bit alone is enough.
bool isTextOnly(int kinds)
{
    return kinds == SchemaCatalog::Text;
}

// + between texts: a literal, a text column or a text function on either side.
void concatenateTexts(Tokens& t, const SchemaSource& schema, const QStringList& tables)
{
    for (int i = 0; i < static_cast<int>(t.size()); ++i) {
        if (!t[i].isOperator(u"+"))
            continue;
        const int p = previousSignificant(t, i);
        const int q = nextSignificant(t, i);
        // After an operator, an opening bracket or a comma the + is a sign and not an addition, as
        // in (+5).
        if (p < 0 || q < 0 || t[p].kind == K::Operator || t[p].isPunct(u'(') || t[p].isPunct(u','))
            continue;
        // One text operand settles it. Literals are tested first because they need no schema, and
        // the lookups below run only while the answer is still open. In a chain such as a + b +
        // 'x' each + is judged by its own two neighbours.
        bool text = t[p].kind == K::String || t[q].kind == K::String;
        if (!text && isName(t[p]))
            text = isTextOnly(schema().kinds(t[p].name(), tables));
        if (!text && t[p].isPunct(u')')) {
            const int open = matchingOpen(t, p);
            const int f = open >= 0 ? previousSignificant(t, open) : -1;
            text = f >= 0 && t[f].kind == K::Word && isStringFunction(t[f].text);
        }
        // On the right the name comes before its bracket. With a bracket the function list
        // decides; otherwise nameAfter starts again from the +, so that T.Col is looked up as Col.
        if (!text && isName(t[q])) {
            const int after = nextSignificant(t, q);
            if (after >= 0 && t[after].isPunct(u'('))
                text = t[q].kind == K::Word && isStringFunction(t[q].text);
            else
                text = isTextOnly(schema().kinds(nameAfter(t, i), tables));
        }
        if (text)
            t[i].text = QStringLiteral("||");
    }
}

void collateLiterals(Tokens& t)
{
    // Builds a second vector, so that i and the neighbours inComparison looks at keep referring to
    // the unchanged tokens. Name = 'abc' comes out as Name = 'abc' COLLATE CI_PAD, and in SQLite
    // an explicit collation on an operand governs the comparison. SET a = 'abc' looks the same and
    // gets the suffix too, which does not change the value stored.
    Tokens out;
    out.reserve(t.size() + 8);
    for (int i = 0; i < static_cast<int>(t.size()); ++i) {
        out.push_back(t[i]);
        // ISO date text has no letters and no trailing blanks, so the column's own collation compares it the same
        // way, and a date column's index stays usable.
        if (t[i].kind != K::String || t[i].isoDate || !inComparison(t, i))
            continue;
        const int q = nextSignificant(t, i);
        if (q >= 0 && t[q].isWord(u"COLLATE"))
            continue;
        out.insert(
            out.end(),
            {space(), word(QStringLiteral("COLLATE")), space(), word(QString::fromUtf16(CaseInsensitiveCollation))});
    }
    t = std::move(out);
}

// Puts `added` after the last significant token of the column definition in [a, b).
void appendToColumn(Tokens& t, int a, int b, Tokens added)
{
    int end = b;
    while (end > a && !t[end - 1].significant())
        --end;
    t.insert(t.begin() + end, added.begin(), added.end());
}

// A column definition in [a, b): text columns get the collation and a size check, numeric ones
// a check that refuses text.
void adaptColumnDefinition(Tokens& t, int a, int b)
{
    static const QSet<QString> notColumns{QStringLiteral("CONSTRAINT"), QStringLiteral("PRIMARY"),
                                          QStringLiteral("UNIQUE"), QStringLiteral("CHECK"), QStringLiteral("FOREIGN")};
    // Starting from a - 1 lets the token at a itself be the name. Table constraints begin with one
    // of the listed words and are passed over; since only Word tokens are tested against them, a
    // quoted column name spelled CHECK still counts as a column.
    const int name = nextSignificant(t, a - 1);
    if (name < 0 || name >= b || !isName(t[name])
        || (t[name].kind == K::Word && notColumns.contains(t[name].text.toUpper())))
        return;
    const int type = nextSignificant(t, name);
    if (type < 0 || type >= b || t[type].kind != K::Word)
        return;
    const int kind = SchemaCatalog::kindOfDeclaredType(t[type].text);
    if (kind == SchemaCatalog::Number) {
        // Numeric affinity keeps text that is no number as text; the server refuses it. A blank
        // text is let through as it always was.
        const QString check = QStringLiteral(" CONSTRAINT %1 CHECK (typeof(%2) <> 'text' OR trim(%2) = '')")
                                  .arg(QString::fromUtf16(NumberConstraint), t[name].text);
        appendToColumn(t, a, b, tokenize(check));
        return;
    }
    if (kind != SchemaCatalog::Text)
        return;
    // The size is the number that opens the brackets behind the type: VARCHAR(50) gives 50.
    // VARCHAR(MAX) has no number there, so size stays empty and no check is added.
    QString size;
    const int open = nextSignificant(t, type);
    if (open >= 0 && open < b && t[open].isPunct(u'(')) {
        const int n = nextSignificant(t, open);
        if (n >= 0 && t[n].kind == K::Number)
            size = t[n].text;
    }
    bool collated = false;
    for (int k = type; k < b; ++k)
        collated = collated || t[k].isWord(u"COLLATE");
    Tokens added;
    if (!collated)
        added.insert(
            added.end(),
            {space(), word(QStringLiteral("COLLATE")), space(), word(QString::fromUtf16(CaseInsensitiveCollation))});
    // Trailing blanks do not count, so 'abc' with two blanks behind it fits a size of 3. Null
    // passes, because SQLite does not treat a CHECK that yields Null as violated.
    if (!size.isEmpty()) {
        const QString column = t[name].text;
        const QString check = QStringLiteral(" CONSTRAINT %1 CHECK (length(rtrim(%2)) <= %3)")
                                  .arg(QString::fromUtf16(SizeConstraint), column, size);
        for (Token& tok : tokenize(check))
            added.push_back(std::move(tok));
    }
    appendToColumn(t, a, b, std::move(added));
}

void adaptTableDefinition(Tokens& t)
{
    const int first = nextSignificant(t, -1);
    if (first < 0)
        return;
    if (t[first].isWord(u"CREATE")) {
        int i = nextSignificant(t, first);
        if (i >= 0 && (t[i].isWord(u"TEMP") || t[i].isWord(u"TEMPORARY")))
            i = nextSignificant(t, i);
        if (i < 0 || !t[i].isWord(u"TABLE"))
            return;
        int open = i;
        while (open >= 0 && !t[open].isPunct(u'(') && !t[open].isWord(u"AS"))
            open = nextSignificant(t, open);
        if (open < 0 || !t[open].isPunct(u'('))
            return;
        const int close = matchingClose(t, open);
        if (close < 0)
            return;
        // Half-open ranges, one per definition, split at commas of the outermost level, so the
        // comma in DECIMAL(10, 2) does not end a column.
        std::vector<std::pair<int, int>> elements;
        int depth = 0;
        int start = open + 1;
        for (int k = open + 1; k <= close; ++k) {
            if (t[k].isPunct(u'(')) {
                ++depth;
            } else if (t[k].isPunct(u')') && k != close) {
                --depth;
            } else if (depth == 0 && (t[k].isPunct(u',') || k == close)) {
                elements.emplace_back(start, k);
                start = k + 1;
            }
        }
        // From last to first: each call may insert tokens, which moves what lies behind but leaves
        // the ranges before it valid.
        for (auto it = elements.rbegin(); it != elements.rend(); ++it)
            adaptColumnDefinition(t, it->first, it->second);
    } else if (t[first].isWord(u"ALTER")) {
        int i = nextSignificant(t, first);
        if (i < 0 || !t[i].isWord(u"TABLE"))
            return;
        for (i = nextSignificant(t, i); i >= 0 && !t[i].isWord(u"ADD"); i = nextSignificant(t, i)) {
        }
        if (i < 0)
            return;
        int def = nextSignificant(t, i);
        if (def >= 0 && t[def].isWord(u"COLUMN"))
            i = def;
        adaptColumnDefinition(t, i + 1, static_cast<int>(t.size()));
    }
}

} // namespace

namespace {

struct DateTimeParts {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// d[d] sep m[m] sep yy[yy] [h[h]:mm[:ss[.f...]]], sep one of / . -; read without building strings,
// since every literal of every statement is asked.
std::optional<DateTimeParts> dayMonthYear(QStringView text)
{
    const QStringView t = text.trimmed();
    qsizetype i = 0;
    // The two lambdas share the position i. This one takes at most maxDigits digits and returns -1
    // when it finds fewer than minDigits; digits beyond the maximum stay unread and make a later
    // test fail.
    auto number = [&](int minDigits, int maxDigits) {
        int value = 0;
        int digits = 0;
        while (i < t.size() && digits < maxDigits && t[i].isDigit()) {
            value = value * 10 + t[i].digitValue();
            ++i;
            ++digits;
        }
        return digits >= minDigits ? value : -1;
    };
    auto separator = [&](QChar expected) {
        if (i < t.size() && (expected.isNull() ? QStringView(u"/.-").contains(t[i]) : t[i] == expected)) {
            ++i;
            return true;
        }
        return false;
    };
    DateTimeParts p;
    p.day = number(1, 2);
    if (p.day < 0 || !separator({}))
        return std::nullopt;
    // The second separator must repeat the first: 1/2/2024 passes and 1/2-2024 does not.
    const QChar sep = t[i - 1];
    p.month = number(1, 2);
    if (p.month < 0 || !separator(sep))
        return std::nullopt;
    const qsizetype yearStart = i;
    p.year = number(2, 4);
    if (p.year < 0 || (i - yearStart) == 3)
        return std::nullopt;
    // Two-digit years turn at 50: 49 becomes 2049 and 50 becomes 1950.
    if (i - yearStart == 2)
        p.year += p.year < 50 ? 2000 : 1900;
    // After the year comes a blank or nothing. A time needs at least hours and minutes; seconds
    // may follow, and their fraction is checked but dropped. Text left at the end, as in 10:30 PM,
    // refuses the whole value.
    if (i < t.size()) {
        if (!t[i].isSpace())
            return std::nullopt;
        while (i < t.size() && t[i].isSpace())
            ++i;
        p.hour = number(1, 2);
        if (p.hour < 0 || !separator(u':') || (p.minute = number(2, 2)) < 0)
            return std::nullopt;
        if (separator(u':')) {
            if ((p.second = number(2, 2)) < 0)
                return std::nullopt;
            if (separator(u'.') && number(1, 9) < 0)
                return std::nullopt;
        }
        if (i != t.size())
            return std::nullopt;
    }
    // Digits in the right places can still be no date: 31/02/2024 is refused here, 29/02/2024 is
    // not.
    if (!QDate::isValid(p.year, p.month, p.day) || !QTime::isValid(p.hour, p.minute, p.second))
        return std::nullopt;
    return p;
}

// The body of a string literal's text, quotes removed (doubled quotes left as they are).
QStringView literalBody(QStringView text)
{
    if (text.startsWith(u'\''))
        text = text.mid(1);
    if (text.endsWith(u'\''))
        text.chop(1);
    return text;
}

} // namespace

QString isoFromDayMonthYear(QStringView text)
{
    const auto p = dayMonthYear(text);
    if (!p)
        return {};
    // The form yyyy-mm-dd hh:mm:ss has 19 characters. The buffer starts uninitialised, so the
    // calls below have to fill it exactly; 5/2/24 gives 2024-02-05 00:00:00.
    QString iso(19, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(iso.data());
    auto put = [&out](int value, int width) {
        for (int k = width - 1; k >= 0; --k, value /= 10)
            out[k] = static_cast<char16_t>(u'0' + value % 10);
        out += width;
    };
    auto sep = [&out](char16_t c) { *out++ = c; };
    put(p->year, 4);
    sep(u'-');
    put(p->month, 2);
    sep(u'-');
    put(p->day, 2);
    sep(u' ');
    put(p->hour, 2);
    sep(u':');
    put(p->minute, 2);
    sep(u':');
    put(p->second, 2);
    return iso;
}

bool mayBeDateLiteral(QStringView literalText)
{
    if (literalText.size() > 40)
        return false;
    const QStringView value = literalBody(literalText).trimmed();
    if (value.isEmpty())
        return true;
    // The shortest date, such as 1/2/24, has 6 characters, so shorter text is refused before
    // parsing.
    return value[0].isDigit() && value.size() >= 6 && dayMonthYear(value).has_value();
}

QString isoOfDateLiteral(QStringView literalText)
{
    const QStringView value = literalBody(literalText);
    return value.trimmed().isEmpty() ? QStringLiteral("1900-01-01 00:00:00") : isoFromDayMonthYear(value);
}

std::vector<Token> rewriteTokensForSqlite(std::vector<Token> tokens, const SchemaSource& schema, long tranCount)
{
    mergeSplitOperators(tokens);
    removeTableHints(tokens);
    removeOwner(tokens);
    renameFunctionsAndVariables(tokens, tranCount);
    addFromToDelete(tokens);
    topToLimit(tokens);
    const QStringList tables = tablesOf(tokens);
    convertInsertedDates(tokens, schema);
    convertComparedDates(tokens, schema, tables);
    concatenateTexts(tokens, schema, tables);
    // Runs after the date passes, whose isoDate marks it reads, and before adaptTableDefinition:
    // the checks added there compare with literals, as in <> 'text', which would otherwise get a
    // collation as well.
    collateLiterals(tokens);
    adaptTableDefinition(tokens);
    return tokens;
}

QString rewriteForSqlite(std::vector<Token> tokens, const SchemaSource& schema, long tranCount)
{
    return join(rewriteTokensForSqlite(std::move(tokens), schema, tranCount)).trimmed();
}

} // namespace ado::detail
