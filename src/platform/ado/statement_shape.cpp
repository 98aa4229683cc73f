#include "platform/ado/statement_shape.h"

#include "platform/ado/sqlite_rewriter.h"

namespace ado::detail {

namespace {

using K = Token::Kind;

// What stands for a literal in a key. A text holding one of these outside a literal is not cached,
// so no text can imitate another's key.
constexpr char16_t TextMark = u'\x01';
constexpr char16_t DateMark = u'\x02';
constexpr char16_t NumberMark = u'\x03';

bool isMark(QChar c)
{
    return c == TextMark || c == DateMark || c == NumberMark;
}

// Type names whose sizes are part of the statement, never values: varchar(20), decimal(12, 2).
bool isSizedType(QStringView word)
{
    static const QStringView types[] = {u"CHAR",      u"VARCHAR",   u"NCHAR", u"NVARCHAR",
                                        u"DECIMAL",   u"NUMERIC",   u"FLOAT", u"BINARY",
                                        u"VARBINARY", u"DATETIME2", u"TIME",  u"DATETIMEOFFSET"};
    // Same length first: every word of every statement comes through here.
    for (QStringView t : types)
        if (word.size() == t.size() && word.compare(t, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// A number SQLite reads the same way whether written or bound: at most one point, not run into a
// word (0x1F), and an integer short enough to be exact (SQLite reads longer ones as doubles).
bool bindableNumber(QStringView text, const TokenSpan& span)
{
    if (span.end < text.size() && (text[span.end].isLetterOrNumber() || text[span.end] == u'_'))
        return false;
    const QStringView t = text.mid(span.start, span.end - span.start);
    if (t.count(u'.') > 1)
        return false;
    const bool real = t.contains(u'.') || t.contains(u'e') || t.contains(u'E');
    return real || t.size() <= 18;
}

} // namespace

StatementShape shapeOf(QStringView text)
{
    // Two passes over spans: whether numbers may be bound depends on words that may come later
    // (ORDER BY 1 means a column, not a value).
    thread_local std::vector<TokenSpan> spans;
    spans.clear();
    bool positionalNumbers = false;
    for (qsizetype i = 0; i < text.size();) {
        const TokenSpan span = scanToken(text, i);
        const QStringView t = text.mid(span.start, span.end - span.start);
        if (span.kind == K::Variable || (span.kind == K::Other && isMark(t[0]))
            || ((span.kind == K::String || span.kind == K::QuotedName) && !span.closed))
            return {};
        if (span.kind == K::Word && t.size() == 5
            && (t.compare(u"ORDER", Qt::CaseInsensitive) == 0 || t.compare(u"GROUP", Qt::CaseInsensitive) == 0))
            positionalNumbers = true;
        spans.push_back(span);
        i = span.end;
    }

    StatementShape shape;
    shape.key.reserve(text.size());
    qsizetype copied = 0;
    int sizeDepth = 0;      // inside the parentheses of a sized type
    bool afterType = false; // the last significant token was a sized type's name
    for (const TokenSpan& span : spans) {
        const QStringView t = text.mid(span.start, span.end - span.start);
        if (span.kind == K::Space || span.kind == K::Comment)
            continue;
        const bool wasAfterType = afterType;
        afterType = span.kind == K::Word && isSizedType(t);
        if (span.kind == K::Punct && t[0] == u'(') {
            if (sizeDepth > 0 || wasAfterType)
                ++sizeDepth;
            continue;
        }
        if (span.kind == K::Punct && t[0] == u')') {
            if (sizeDepth > 0)
                --sizeDepth;
            continue;
        }
        QChar mark;
        if (span.kind == K::String)
            mark = mayBeDateLiteral(t) ? DateMark : TextMark;
        else if (span.kind == K::Number && !positionalNumbers && sizeDepth == 0 && bindableNumber(text, span))
            mark = NumberMark;
        else
            continue;
        shape.key.append(text.mid(copied, span.start - copied));
        shape.key.append(mark);
        copied = span.end;
        shape.literals.push_back({span.start, span.end - span.start, span.kind});
    }
    shape.key.append(text.mid(copied));
    shape.cacheable = true;
    return shape;
}

} // namespace ado::detail
