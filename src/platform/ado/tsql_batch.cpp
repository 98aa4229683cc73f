/*
 * Cuts a token list into single statements, with or without semicolons between them, and labels
 * each with a kind. splitBatch() walks the tokens once and gathers them in a Current; outside any
 * nesting, a semicolon or a keyword that startsStatement() accepts closes the gathered statement
 * and hands it to classify(). IF and ELSE come out as entries of their own: IF EXISTS(SELECT 1)
 * DELETE FROM t ELSE SELECT 2 gives the condition, the DELETE, a bare ELSE and the SELECT.
 */
#include "platform/ado/tsql_batch.h"

#include <QSet>

#include <array>

namespace ado::detail {

namespace {

// The words the splitter looks at, upper case; the first ones may start a statement. A word is
// matched against them without building an upper-case copy of every word of the batch.
constexpr int StatementWords = 21;
// The order matters: startsStatement() takes the indexes below StatementWords, INSERT to SET, as
// possible openers. A new opener has to go inside that block and raise the count with it.
const std::array<QString, 40>& keywords()
{
    static const std::array<QString, 40> words{
        QStringLiteral("INSERT"),  QStringLiteral("UPDATE"),   QStringLiteral("DELETE"),  QStringLiteral("SELECT"),
        QStringLiteral("CREATE"),  QStringLiteral("DROP"),     QStringLiteral("ALTER"),   QStringLiteral("DECLARE"),
        QStringLiteral("USE"),     QStringLiteral("GO"),       QStringLiteral("PRINT"),   QStringLiteral("EXEC"),
        QStringLiteral("EXECUTE"), QStringLiteral("TRUNCATE"), QStringLiteral("IF"),      QStringLiteral("ELSE"),
        QStringLiteral("COMMIT"),  QStringLiteral("ROLLBACK"), QStringLiteral("BEGIN"),   QStringLiteral("SAVE"),
        QStringLiteral("SET"),     QStringLiteral("CASE"),     QStringLiteral("END"),     QStringLiteral("VALUES"),
        QStringLiteral("TRIGGER"), QStringLiteral("ON"),       QStringLiteral("OF"),      QStringLiteral("AFTER"),
        QStringLiteral("BEFORE"),  QStringLiteral("FOR"),      QStringLiteral("INSTEAD"), QStringLiteral("OR"),
        QStringLiteral("UNION"),   QStringLiteral("ALL"),      QStringLiteral("EXCEPT"),  QStringLiteral("INTERSECT"),
        QStringLiteral("TABLE"),   QStringLiteral("VIEW"),     QStringLiteral("INDEX"),   QStringLiteral("CONFLICT")};
    return words;
}

// Which of them a token is, or -1.
int keywordIndex(const Token& t)
{
    // The longest keyword, INTERSECT, has nine letters, so longer words are turned away before the
    // loop. Adding a longer keyword means raising this limit.
    if (t.kind != Token::Kind::Word || t.text.size() > 9)
        return -1;
    const auto& words = keywords();
    for (std::size_t i = 0; i < words.size(); ++i)
        if (words[i].size() == t.text.size() && words[i].compare(t.text, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

QString keywordOf(const Token& t)
{
    const int i = keywordIndex(t);
    return i < 0 ? QString() : keywords()[static_cast<std::size_t>(i)];
}

// The words of the statement gathered so far that decide whether a keyword continues it.
struct Current {
    std::vector<Token> tokens;
    QString first;        // first token; upper case when it is a keyword
    bool trigger = false; // CREATE [TEMP] TRIGGER
    bool values = false;  // an INSERT that has its VALUES
    int previous = -1;    // index of the last significant token: an index survives the vector growing

    bool empty() const { return first.isEmpty() && previous < 0; }
};

// Asked only outside nesting and with a statement already begun; true means the keyword opens the
// next one. The tests pick out the places where the word continues the current statement instead.
bool startsStatement(int keyword, const Current& cur)
{
    if (keyword < 0 || keyword >= StatementWords)
        return false;
    const QString& word = keywords()[static_cast<std::size_t>(keyword)];
    const Token* p = cur.previous < 0 ? nullptr : &cur.tokens[cur.previous];
    // After a dot the word is part of a qualified name, as in t.Use.
    if (p && p->isPunct(u'.'))
        return false;
    const QString pw = p ? keywordOf(*p) : QString();
    static const QSet<QString> beforeAction{QStringLiteral("ON"),     QStringLiteral("OF"),  QStringLiteral("AFTER"),
                                            QStringLiteral("BEFORE"), QStringLiteral("FOR"), QStringLiteral("INSTEAD"),
                                            QStringLiteral("OR")};
    // ON DELETE, AFTER INSERT, INSTEAD OF UPDATE: actions inside a table or trigger definition
    const bool definition = cur.first == u"CREATE" || cur.first == u"ALTER";
    if ((word == u"INSERT" || word == u"UPDATE" || word == u"DELETE") && definition
        && (beforeAction.contains(pw) || cur.trigger))
        return false;
    // The SET of UPDATE t SET and of ON DELETE SET NULL belongs to the statement it stands in.
    if (word == u"SET")
        return cur.first != u"UPDATE" && cur.first != u"ALTER" && pw != u"DELETE" && pw != u"UPDATE";
    if (word == u"SELECT") {
        if (pw == u"UNION" || pw == u"ALL" || pw == u"EXCEPT" || pw == u"INTERSECT")
            return false;
        if (cur.first == u"CREATE")
            return false;
        // INSERT INTO t SELECT stays whole, while a SELECT after INSERT INTO t VALUES (1) opens a
        // new statement.
        if (cur.first == u"INSERT")
            return cur.values;
        return true;
    }
    // Keeps DROP TABLE IF EXISTS t in one piece.
    if (word == u"IF")
        return pw != u"TABLE" && pw != u"VIEW" && pw != u"INDEX" && pw != u"TRIGGER";
    if ((word == u"DROP" || word == u"ALTER") && cur.first == u"ALTER")
        return false;
    if ((word == u"COMMIT" || word == u"ROLLBACK") && (pw == u"CONFLICT" || pw == u"ON"))
        return false;
    if (word == u"BEGIN" && cur.trigger)
        return false;
    return true;
}

BatchStatement classify(std::vector<Token> tokens)
{
    BatchStatement st;
    const int a = nextSignificant(tokens, -1);
    const int b = a < 0 ? -1 : nextSignificant(tokens, a);
    // Upper-cased directly rather than through keywordOf(), since words compared below, such as
    // TRAN and NOCOUNT, are not in the keyword table.
    const QString first = a < 0 ? QString() : tokens[a].text.toUpper();
    const QString second = b < 0 ? QString() : tokens[b].text.toUpper();
    using K = BatchStatement::Kind;
    static const QSet<QString> sessionOptions{
        QStringLiteral("NOCOUNT"),           QStringLiteral("DATEFORMAT"),
        QStringLiteral("ANSI_WARNINGS"),     QStringLiteral("ANSI_NULLS"),
        QStringLiteral("ANSI_PADDING"),      QStringLiteral("QUOTED_IDENTIFIER"),
        QStringLiteral("LANGUAGE"),          QStringLiteral("XACT_ABORT"),
        QStringLiteral("ARITHABORT"),        QStringLiteral("CONCAT_NULL_YIELDS_NULL"),
        QStringLiteral("LOCK_TIMEOUT"),      QStringLiteral("TRANSACTION"),
        QStringLiteral("DEADLOCK_PRIORITY"), QStringLiteral("IMPLICIT_TRANSACTIONS")};
    if (first == u"GO" || first == u"USE" || (first == u"SET" && sessionOptions.contains(second)))
        st.kind = K::NoOp;
    else if (first == u"BEGIN" && (second == u"TRAN" || second == u"TRANSACTION" || second == u"DISTRIBUTED"))
        st.kind = K::BeginTran;
    else if (first == u"COMMIT")
        st.kind = K::Commit;
    else if ((first == u"SAVE" || first == u"ROLLBACK") && (second == u"TRAN" || second == u"TRANSACTION")
             && nextSignificant(tokens, b) >= 0) {
        // Reached only when something follows TRAN: ROLLBACK TRAN sp1 becomes RollbackTo with
        // savepoint sp1, while a bare ROLLBACK TRAN falls through to Rollback.
        st.kind = first == u"SAVE" ? K::Savepoint : K::RollbackTo;
        st.savepoint = tokens[nextSignificant(tokens, b)].name();
    } else if (first == u"ROLLBACK")
        st.kind = K::Rollback;
    else if (first == u"ELSE" && b < 0)
        st.kind = K::Else;
    else if (first == u"IF") {
        st.kind = K::If;
        // Leaves just the condition. The erase shifts the vector, so a and b no longer point at
        // their tokens afterwards.
        tokens.erase(tokens.begin(), tokens.begin() + a + 1);
    }
    st.tokens = std::move(tokens);
    return st;
}

} // namespace

// The search excludes `from` itself, so -1 starts at the first token; -1 as the result means there
// is none.
int nextSignificant(const std::vector<Token>& tokens, int from)
{
    for (int i = from + 1; i < static_cast<int>(tokens.size()); ++i)
        if (tokens[i].significant())
            return i;
    return -1;
}

int previousSignificant(const std::vector<Token>& tokens, int from)
{
    for (int i = from - 1; i >= 0; --i)
        if (tokens[i].significant())
            return i;
    return -1;
}

std::vector<BatchStatement> splitBatch(const std::vector<Token>& tokens)
{
    std::vector<BatchStatement> out;
    Current cur;
    int depth = 0;
    int caseDepth = 0;
    int bodyDepth = 0; // inside a trigger's BEGIN ... END
    // Stray semicolons add nothing, because an empty Current is skipped. Resetting the depths
    // keeps an unbalanced count from leaking into the next statement.
    auto flush = [&] {
        if (!cur.empty())
            out.push_back(classify(std::move(cur.tokens)));
        cur = Current{};
        depth = caseDepth = bodyDepth = 0;
    };
    for (const Token& t : tokens) {
        if (!t.significant()) {
            // Spaces and comments before a statement are dropped; later ones stay with the
            // statement being gathered, even those just ahead of the next opener.
            if (!cur.empty())
                cur.tokens.push_back(t);
            continue;
        }
        // Nesting is what hides a SELECT in parentheses, the ELSE of a CASE and the semicolons of
        // a trigger body from the splitter.
        const bool top = depth == 0 && caseDepth == 0 && bodyDepth == 0;
        if (top && t.isPunct(u';')) {
            flush();
            continue;
        }
        const int keyword = keywordIndex(t);
        const QString upper = keyword < 0 ? QString() : keywords()[static_cast<std::size_t>(keyword)];
        // The flush comes before the token is counted or stored, so the keyword becomes the first
        // token of the new statement.
        if (top && keyword >= 0 && !cur.empty() && startsStatement(keyword, cur))
            flush();
        if (t.isPunct(u'('))
            ++depth;
        else if (t.isPunct(u')') && depth > 0)
            --depth;
        else if (upper == u"CASE")
            ++caseDepth;
        else if (upper == u"END") {
            // An open CASE takes the END first; otherwise a CASE inside a trigger body would close
            // the body early.
            if (caseDepth > 0)
                --caseDepth;
            else if (bodyDepth > 0)
                --bodyDepth;
        } else if (upper == u"BEGIN" && cur.trigger)
            ++bodyDepth;
        else if (upper == u"VALUES" && cur.first == u"INSERT")
            cur.values = true;
        else if (upper == u"TRIGGER" && cur.first == u"CREATE")
            cur.trigger = true;
        if (cur.first.isEmpty())
            cur.first = upper.isEmpty() ? t.text : upper; // only keywords are compared with it
        cur.tokens.push_back(t);
        cur.previous = static_cast<int>(cur.tokens.size()) - 1;
    }
    flush();
    return out;
}

} // namespace ado::detail
