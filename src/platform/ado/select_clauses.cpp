/*
 * Finds where the outer WHERE, GROUP BY and ORDER BY of a statement start, and whether a name is
 * used as a qualifier. Both work on the tokens left once spaces and comments are dropped, and
 * positions are offsets into the text as given.
 */
#include "platform/ado/select_clauses.h"

#include "platform/ado/tsql_lexer.h"

#include <vector>

namespace ado {

namespace {

using detail::Token;
using K = Token::Kind;

struct Span {
    K kind;
    qsizetype start;
    qsizetype end;
};

std::vector<Span> significantSpans(QStringView sql, bool& endsInLineComment)
{
    std::vector<Span> spans;
    endsInLineComment = false;
    for (qsizetype i = 0; i < sql.size();) {
        const detail::TokenSpan span = detail::scanToken(sql, i);
        if (span.kind != K::Space && span.kind != K::Comment)
            spans.push_back({span.kind, i, span.end});
        // Worked out anew for each token, so the last one decides. It is true when a -- comment
        // runs to the very end, where text added on the same line would become part of the
        // comment.
        endsInLineComment = span.kind == K::Comment && sql.mid(i, 2) == u"--" && span.end == sql.size();
        i = span.end;
    }
    return spans;
}

bool isWord(QStringView sql, const Span& span, QStringView word)
{
    return span.kind == K::Word && sql.mid(span.start, span.end - span.start).compare(word, Qt::CaseInsensitive) == 0;
}

bool isPunct(QStringView sql, const Span& span, QChar c)
{
    return span.kind == K::Punct && sql[span.start] == c;
}

} // namespace

SelectClauses selectClauses(QStringView sql)
{
    SelectClauses clauses;
    const std::vector<Span> spans = significantSpans(sql, clauses.endsInLineComment);
    int depth = 0;
    for (std::size_t i = 0; i < spans.size(); ++i) {
        const Span& span = spans[i];
        // A closing parenthesis without an opening one is ignored, so depth cannot fall below zero
        // and hide later clauses.
        if (isPunct(sql, span, u'('))
            ++depth;
        else if (isPunct(sql, span, u')') && depth > 0)
            --depth;
        if (depth != 0)
            continue;
        // SELECT a FROM t ORDER BY a sets orderBy to 16; an order without by after it is passed
        // over.
        const bool followedByBy = i + 1 < spans.size() && isWord(sql, spans[i + 1], u"by");
        if (clauses.where < 0 && isWord(sql, span, u"where"))
            clauses.where = span.start;
        else if (clauses.groupBy < 0 && followedByBy && isWord(sql, span, u"group"))
            clauses.groupBy = span.start;
        else if (clauses.orderBy < 0 && followedByBy && isWord(sql, span, u"order"))
            clauses.orderBy = span.start;
    }
    return clauses;
}

bool hasQualifier(QStringView sql, QStringView name)
{
    bool lineComment = false;
    const std::vector<Span> spans = significantSpans(sql, lineComment);
    // The dot must touch the name: t.id counts for t, but t .id does not.
    for (std::size_t i = 0; i + 1 < spans.size(); ++i)
        if (isWord(sql, spans[i], name) && isPunct(sql, spans[i + 1], u'.') && spans[i + 1].start == spans[i].end)
            return true;
    return false;
}

} // namespace ado
