/*
 * Splits a statement into masked text and a list of set-aside contents, and joins the two again.
 * The constructor scans once from left to right; placeholderFor stores each content and encodes
 * its list index, which literalAt decodes for restore. A placeholder has meaning only for the
 * object that made it, because the index points into that object's own list. The list only grows,
 * so earlier placeholders stay valid.
 */
#include "db/sql_literals.h"

namespace db {

namespace {

constexpr char16_t PlaceholderStart = 0xE000;
constexpr char16_t PlaceholderEnd = 0xE001;
constexpr char16_t DigitZero = 0xE010; // sixteen digits follow it

// A character that placeholders are made of.
bool isPlaceholderChar(QChar c)
{
    const char16_t u = c.unicode();
    return u == PlaceholderStart || u == PlaceholderEnd || (u >= DigitZero && u < DigitZero + 16);
}

// Writes the index in base 16, highest digit first: 26 becomes the digits 1 and 10. The loop body
// runs at least once because index 0 needs a digit too; literalAt rejects a placeholder without
// one.
QString placeholder(qsizetype index)
{
    QString digits;
    do {
        digits.prepend(QChar(char16_t(DigitZero + index % 16)));
        index /= 16;
    } while (index > 0);
    return QChar(PlaceholderStart) + digits + QChar(PlaceholderEnd);
}

} // namespace

MaskedSql::MaskedSql(const QString& sql)
{
    text.reserve(sql.size());
    qsizetype i = 0;
    while (i < sql.size()) {
        // Such a character in the statement itself is set aside like a literal, so the masked
        // text holds none but the placeholders' own and no text can pass for one.
        if (isPlaceholderChar(sql[i])) {
            text += placeholderFor(QString(sql[i++]));
            continue;
        }
        if (sql[i] != u'\'') {
            text += sql[i++];
            continue;
        }
        const qsizetype start = ++i;
        bool closed = false;
        while (i < sql.size()) {
            if (sql[i] == u'\'') {
                // A doubled quote is stored as written: 'a''b' is kept as a''b, so restore has
                // nothing to escape.
                if (i + 1 < sql.size() && sql[i + 1] == u'\'') {
                    i += 2;
                    continue;
                }
                closed = true;
                break;
            }
            ++i;
        }
        text += u'\'';
        if (i > start)
            text += placeholderFor(sql.mid(start, i - start));
        if (closed) {
            text += u'\'';
            ++i;
        } else {
            // No quote is added here, so restoring the text still gives back the statement exactly
            // as it came.
            unterminated_ = true;
        }
    }
}

QString MaskedSql::placeholderFor(const QString& content)
{
    contents_.append(content);
    return placeholder(contents_.size() - 1);
}

bool MaskedSql::literalAt(const QString& masked, qsizetype at, QString& content, qsizetype& length) const
{
    if (at >= masked.size() || masked[at] != PlaceholderStart)
        return false;
    qsizetype index = 0;
    qsizetype i = at + 1;
    while (i < masked.size() && masked[i].unicode() >= DigitZero && masked[i].unicode() < DigitZero + 16)
        index = index * 16 + (masked[i++].unicode() - DigitZero);
    // Rejects a start mark with no digits, no end mark or an index not in the list. The output
    // arguments are then left as they were, and restore copies the character unchanged.
    if (i == at + 1 || i >= masked.size() || masked[i] != PlaceholderEnd || index >= contents_.size())
        return false;
    content = contents_[index];
    length = i + 1 - at;
    return true;
}

QString MaskedSql::restore(const QString& masked) const
{
    QString out;
    out.reserve(masked.size());
    qsizetype i = 0;
    while (i < masked.size()) {
        QString content;
        qsizetype length = 0;
        if (literalAt(masked, i, content, length)) {
            // The content is not scanned again, so a private-use character set aside by the
            // constructor comes back as plain text.
            out += content;
            i += length;
        } else {
            out += masked[i++];
        }
    }
    return out;
}

bool isSqlNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'@' || c == u'#' || c == u'$';
}

} // namespace db
